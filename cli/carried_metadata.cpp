/*
 * Translates between libsndfile's text field types, the ids of WAV INFO entries and the names
 * shown to the user, with one table that all three functions search.
 */
#include "cli/carried_metadata.h"

#include <sndfile.h>

namespace cli {

namespace {

// The INFO entries that libsndfile's text fields stand for.
const struct {
    int type;
    const char* id;
    const char* name;
} kInfoFields[] = {
    {SF_STR_TITLE, "INAM", "title"},       {SF_STR_COPYRIGHT, "ICOP", "copyright"},
    {SF_STR_SOFTWARE, "ISFT", "software"}, {SF_STR_ARTIST, "IART", "artist"},
    {SF_STR_COMMENT, "ICMT", "comment"},   {SF_STR_DATE, "ICRD", "date"},
    {SF_STR_ALBUM, "IPRD", "album"},       {SF_STR_TRACKNUMBER, "ITRK", "track number"},
    {SF_STR_GENRE, "IGNR", "genre"},
};

} // namespace

std::string InfoIdOf(int stringType) {
    for (const auto& field : kInfoFields) {
        if (field.type == stringType) {
            return field.id;
        }
    }
    return {};
}

int StringTypeOf(const std::string& infoId) {
    for (const auto& field : kInfoFields) {
        if (infoId == field.id) {
            return field.type;
        }
    }
    // 0 is none of libsndfile's string types, so it can stand for an id that the table lacks.
    return 0;
}

std::string StringTypeName(int stringType) {
    for (const auto& field : kInfoFields) {
        if (field.type == stringType) {
            return field.name;
        }
    }
    // A license has a name but no row in the table, so InfoIdOf returns an empty id for it.
    return stringType == SF_STR_LICENSE ? "license" : "text";
}

} // namespace cli
