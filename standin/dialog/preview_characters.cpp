// The characters a preview skipped (standin/dialog/preview_characters.h).
#include "standin/dialog/preview_characters.h"

#include <cstring>

namespace standin {

namespace {

// Works out from the logged host calls which characters of a text produced nothing, and words that
// as one sentence. SkippedCharactersNote finds where the render begins in the log, gathers a
// position and a level flag for each progress report, then pairs report k with character k of the
// text field whose length fits. TextOf measures the fields and Listed joins the result.
constexpr char kGroupingCharacters[] = " -().";

// The text of a text field, up to its NUL (or its whole width).
std::string TextOf(const RecordField& field, const void* record) {
    const char* at = static_cast<const char*>(record) + field.offset;
    size_t length = 0;
    while (length < field.size && at[length] != '\0') {
        ++length;
    }
    return std::string(at, length);
}

std::string Listed(const std::string& characters) {
    std::string text;
    for (size_t i = 0; i < characters.size(); ++i) {
        text += i == 0 ? "" : (i + 1 == characters.size() ? " and " : ", ");
        text += characters[i];
    }
    return text;
}

} // namespace

std::string SkippedCharactersNote(const std::vector<HostCall>& calls, const char* title,
                                  const std::vector<RecordField>& fields, const void* record,
                                  int64_t renderedFrames) {
    if (title == nullptr) {
        return "";
    }
    size_t render = calls.size();
    // The search runs to the end so that the last match wins; without a match, render stays at
    // calls.size(), no reports are gathered and the note is empty.
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].function == "ProgressInitEx" && calls[i].text == title) {
            render = i;
        }
    }
    // Each report's position, and whether a level was asked before the next.
    std::vector<int64_t> positions;
    std::vector<bool> toned;
    for (size_t i = render; i < calls.size(); ++i) {
        if (calls[i].function == "ProgressUpdateEx" && calls[i].args.size() >= 2) {
            positions.push_back(calls[i].args[1]);
            toned.push_back(false);
        } else if (calls[i].function == "CvGetPercentFromdB" && !toned.empty()) {
            toned.back() = true;
        }
    }
    if (positions.empty()) {
        return "";
    }
    std::string text;
    int matching = 0;
    for (const RecordField& field : fields) {
        if (field.kind == FieldKind::Text && TextOf(field, record).size() == positions.size()) {
            text = TextOf(field, record);
            ++matching;
        }
    }
    if (matching != 1) {
        return "";
    }
    std::string skipped;
    for (size_t k = 0; k < positions.size(); ++k) {
        // A character's frames end at the next report, the last one's at renderedFrames. With text
        // "1K2", positions 0, 800, 800 and 1600 frames, K spans 800 to 800 and, if no level was
        // asked, is named.
        const int64_t next = k + 1 < positions.size() ? positions[k + 1] : renderedFrames;
        const char c = text[k];
        if (toned[k] || next > positions[k] || std::strchr(kGroupingCharacters, c) != nullptr ||
            skipped.find(c) != std::string::npos) {
            continue;
        }
        skipped += c;
    }
    return skipped.empty() ? "" : "No tone for " + Listed(skipped) + ".";
}

} // namespace standin
