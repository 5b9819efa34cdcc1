/*
 * Turns saved presets into lines of a shared text and reads such a text back. Export loads the
 * record from the store and formats it again, so a preset that cannot be read is never exported.
 * Import tries each line against the groups in order and collects records without touching the
 * store.
 */
#include "standin/presets/preset_file.h"

#include <algorithm>

namespace standin {

std::string StoredPresetLine(const PresetGroup& group, const std::string& name, std::string* line) {
    std::vector<unsigned char> record(group.recordSize);
    const std::string error = LoadStoredPreset(group, name, record.data());
    if (!error.empty()) {
        return error;
    }
    const std::string refused = FormatPresetLine(group, name, record.data(), line);
    return refused.empty() ? "" : "\"" + name + "\": " + refused;
}

size_t ReadPresetFile(const std::string& text, const std::vector<PresetGroup>& groups,
                      std::vector<FilePreset>* presets, std::string* why) {
    size_t number = 0;
    for (size_t start = 0; start < text.size();) {
        // find returns npos, the largest size_t, on a last line without a break, and min turns
        // that into the text's end.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string row = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!row.empty() && row.back() == '\r') {
            row.pop_back();
        }
        const size_t first = row.find_first_not_of(" \t");
        if (first == std::string::npos || row[first] == '#') {
            continue;
        }
        bool read = false;
        why->clear();
        for (size_t g = 0; g < groups.size() && !read; ++g) {
            FilePreset preset{number, g, {}, std::vector<unsigned char>(groups[g].recordSize)};
            const std::string error =
                ParsePresetLine(row, groups[g], &preset.name, preset.record.data());
            if (error.empty()) {
                presets->push_back(std::move(preset));
                // The preset was moved into the list, and the flag ends the search, so later
                // groups never see the line.
                read = true;
            } else if (why->empty()) {
                *why = error;
            }
        }
        if (!read) {
            return number;
        }
    }
    why->clear();
    return 0;
}

} // namespace standin
