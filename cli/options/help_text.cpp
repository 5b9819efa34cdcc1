/*
 * Lays out help text: entries with an indented help column, lists wrapped at a width, and
 * templates with {name} filled in. Widths are counted in bytes, so the columns line up for ASCII
 * text.
 */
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
        // At least two spaces part name and help. With column 23, a name of 10 gets 13 spaces,
        // while one of 30 gets two and its first help line starts further right.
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
        // The first item stays beside the prefix even if it is too wide. A break replaces the
        // separator, so no line ends with one.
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

std::string FilledHelp(const std::string& help,
                       const std::function<std::string(const std::string& name)>& value) {
    std::string text;
    size_t at = 0;
    // The search goes on after the closing brace, so braces inside a filled-in value are not
    // expanded again.
    for (size_t open = help.find('{'); open != std::string::npos; open = help.find('{', at)) {
        const size_t close = help.find('}', open);
        if (close == std::string::npos) {
            break;
        }
        text += help.substr(at, open - at) + value(help.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    // Copies what follows the last placeholder, including a "{" that is never closed.
    return text + help.substr(at);
}

} // namespace cli
