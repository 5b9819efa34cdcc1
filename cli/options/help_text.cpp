#include "cli/options/help_text.h"

namespace cli {

namespace {

// A name this wide leaves too little of the line for its help.
constexpr size_t kOwnLineName = 32;

} // namespace

std::string HelpEntry(const std::string& name, const std::string& help, size_t column) {
    std::string text = name;
    if (name.size() > kOwnLineName) {
        text += "\n" + std::string(column, ' ');
    } else {
        text += name.size() + 2 <= column ? std::string(column - name.size(), ' ') : "  ";
    }
    for (const char c : help) {
        text += c;
        if (c == '\n') {
            text += std::string(column, ' ');
        }
    }
    return text + "\n";
}

std::string WrappedItems(const std::string& prefix, const std::vector<std::string>& items,
                         const std::string& separator, size_t width) {
    std::string text = prefix;
    size_t column = prefix.size();
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && column + separator.size() + items[i].size() > width) {
            text += "\n" + std::string(prefix.size(), ' ');
            column = prefix.size();
        } else if (i > 0) {
            text += separator;
            column += separator.size();
        }
        text += items[i];
        column += items[i].size();
    }
    return text;
}

} // namespace cli
