/*
 * Writes a step's command and words as one line of text, quoted where needed, and adds labels to a
 * document as markers.
 */
#include "cli/render/labels.h"

namespace cli {

std::string StepText(const std::string& command, const std::vector<std::string>& words) {
    std::string text = command;
    for (const std::string& word : words) {
        const bool plain = !word.empty() && word.find_first_of(" \t'\"\\#") == std::string::npos;
        text += " ";
        if (plain) {
            text += word;
            continue;
        }
        text += "'";
        for (const char c : word) {
            // A quote cannot stand inside single quotes, so it closes them, adds \' and reopens:
            // it's becomes 'it'\''s'.
            text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        text += "'";
    }
    return text;
}

void AddLabelMarkers(const std::vector<Label>& labels, standin::Document* document) {
    for (const Label& label : labels) {
        document->markers.push_back({static_cast<int32_t>(label.first), label.text, 0});
    }
}

} // namespace cli
