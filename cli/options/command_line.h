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

// The known word nearest to `word`, for a suggestion: one that `word` begins
// (from three characters on), else the closest within a third of its length
// (at least two edits: insertions, deletions, changes, swaps); "" when none is
// near.
std::string NearestWord(const std::vector<std::string>& known, const std::string& word);

// A word the user gave, quoted for a message: 'word', or its first 40 bytes
// and its length when it is longer ("'--aaaa...' (2000000 bytes)").
std::string QuotedWord(const std::string& word);

// The last value given for `name`, or null.
const std::string* LastValue(const CommandLine& line, const std::string& name);
bool Given(const CommandLine& line, const std::string& name);

// For a command whose only options are --help and -h: prints `usage` and
// returns true when `words` give one of them; throws CliError for any other
// option.
bool PrintsHelp(const std::vector<std::string>& words, const char* usage);

} // namespace cli
