// The words after the command: options in the order given ("--name VALUE",
// "--name=VALUE", "-o OUT"), and the positional words ("--" ends the options).
#pragma once

#include <string>
#include <vector>

namespace cli {

struct OptionName {
    std::string name; // "--rate", "-o"
    bool takesValue;
};

struct OptionUse {
    std::string name;
    std::string value;
};

struct CommandLine {
    std::vector<OptionUse> options;
    std::vector<std::string> positional;
};

// Throws CliError for an unknown option, a missing value, or a value given to
// an option that takes none.
CommandLine ParseCommandLine(const std::vector<std::string>& words,
                             const std::vector<OptionName>& known);

// The last value given for `name`, or null.
const std::string* LastValue(const CommandLine& line, const std::string& name);
bool Given(const CommandLine& line, const std::string& name);

} // namespace cli
