// The layout of cvnsyn's help: an option's entry, its name in the first
// column and its lines of help beside it, and a list of items wrapped at a
// width under a heading.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace cli {

// The column where the help of an option begins.
inline constexpr size_t kHelpColumn = 23;

// `name` (with its leading blanks) and `help` beside it from column
// `column`, each further line of `help` ("\n" between them) indented to it:
// two blanks after a name that reaches the column, a line of its own for a
// name wider than kOwnLineName.
std::string HelpEntry(const std::string& name, const std::string& help,
                      size_t column = kHelpColumn);

// `help` with each {name} replaced by value(name).
std::string FilledHelp(const std::string& help,
                       const std::function<std::string(const std::string& name)>& value);

// The items after `prefix`, `separator` between them, a new line (indented
// under the first item) before an item that would pass column `width`.
std::string WrappedItems(const std::string& prefix, const std::vector<std::string>& items,
                         const std::string& separator, size_t width);

} // namespace cli
