/*
 * Maps libsndfile string types, INFO ids and readable names onto one another through one table,
 * and settles what becomes of chunks that hold positions in the audio. Such chunks wait in
 * `positioned` until MoveWithInsertion shifts their loops and hands them to `chunks`.
 * NotCarriedByAny reports those still waiting, so the move has to come before the report.
 */
#include "audiofile/carried_metadata.h"

#include "audiofile/chunk_bytes.h"

#include <sndfile.h>

namespace audiofile {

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

namespace {

// A smpl chunk: 36 bytes of sampler description, the loop count at 28, then
// 24 bytes a loop with its first and last frame at 8 and 12.
constexpr size_t kSamplerBytes = 36;
constexpr size_t kLoopBytes = 24;

// A frame at or after the insertion moves by its length, as a marker does.
uint32_t Moved(uint32_t frame, int64_t firstFrame, int64_t frames) {
    // The sum is taken in 64 bits so that a frame pushed past 32 bits stops at the largest value
    // instead of wrapping. With 500 frames inserted at 1000, a loop from 800 to 1200 becomes 800
    // to 1700.
    const int64_t moved = frame >= firstFrame ? int64_t{frame} + frames : int64_t{frame};
    return moved > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(moved);
}

} // namespace

void MoveWithInsertion(CarriedMetadata& metadata, int64_t firstFrame, int64_t frames) {
    for (RiffChunk& chunk : metadata.positioned) {
        if (chunk.id == "smpl" && chunk.data.size() >= kSamplerBytes) {
            const uint64_t count = LittleWord(chunk.data.data() + 28);
            // The count comes from the file, so it is bounded by the whole loops the bytes hold: a
            // 90-byte chunk has room for (90 - 36) / 24 = 2, whatever it claims.
            const uint64_t held = (chunk.data.size() - kSamplerBytes) / kLoopBytes;
            for (uint64_t i = 0; i < count && i < held; ++i) {
                unsigned char* loop = chunk.data.data() + kSamplerBytes + i * kLoopBytes;
                SetLittleWord(loop + 8, Moved(LittleWord(loop + 8), firstFrame, frames));
                SetLittleWord(loop + 12, Moved(LittleWord(loop + 12), firstFrame, frames));
            }
        }
        // A chunk with another id, or one too short for the sampler description, goes over
        // unchanged.
        metadata.chunks.push_back(std::move(chunk));
    }
    metadata.positioned.clear();
}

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
    return 0;
}

std::string StringTypeName(int stringType) {
    for (const auto& field : kInfoFields) {
        if (field.type == stringType) {
            return field.name;
        }
    }
    // A license has no INFO entry in the table, so its name is given here.
    return stringType == SF_STR_LICENSE ? "license" : "text";
}

std::vector<std::string> NotCarriedByAny(const CarriedMetadata& metadata) {
    std::vector<std::string> texts = metadata.dropped;
    for (const RiffChunk& chunk : metadata.positioned) {
        texts.push_back("the chunk '" + chunk.id +
                        "' (positions in the audio, which this run could not move)");
    }
    return texts;
}

} // namespace audiofile
