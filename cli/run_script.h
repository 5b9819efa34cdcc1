// The script of cvnsyn run: one render command per line as typed after
// cvnsyn ("simple --frequency 440 --length 0.5"), split into words as a shell
// splits them (blanks; '...' and "..." quote, a backslash escapes; no
// expansion, no shell is run), with # comments and blank lines, and blocks
// of lines repeated by "repeat N {" ... "}".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

struct ScriptLine {
    int32_t number; // in the script, from 1
    int32_t source; // which of the script's step lines it is (the same for each repeat)
    std::vector<std::string> words;
};

// The most steps a script may come to once its blocks are repeated.
constexpr int64_t kMaxScriptSteps = 1000000;

// The steps in the order they render, every block repeated. Throws CliError
// ("line 3: ...") for a line that cannot be read.
std::vector<ScriptLine> ReadScript(const std::string& text);

// One line's words; false with *error set for an unclosed quote.
bool SplitScriptWords(const std::string& line, std::vector<std::string>* words, std::string* error);

} // namespace cli
