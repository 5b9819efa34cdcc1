// The script of cvnsyn run: one render command per line as typed after
// cvnsyn ("simple --frequency 440 --length 0.5"), split into words as a shell
// splits them (blanks; '...' and "..." quote, a backslash escapes; no
// expansion, no shell is run), with # comments and blank lines, and blocks
// of lines repeated by "repeat N {" ... "}".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cli {

struct ScriptLine {
    int32_t number; // in the script, from 1 (a line continued by a backslash: its first)
    std::vector<std::string> words;
    // In a Script: the words in one piece, each after its length in 4 bytes
    // (LineWords reads them), so that a line costs little more than its text.
    std::string packed;
};

// The words of a Script's line.
std::vector<std::string> LineWords(const ScriptLine& line);

// Each step line once, and the order the steps render in: a block's lines
// are not copied for each repeat, only their indexes (4 bytes a step).
struct Script {
    std::vector<ScriptLine> lines; // in the order they stand, their words packed
    std::vector<int32_t> steps;    // the index in lines of each step, every block repeated
};

// The most steps a script may come to once its blocks are repeated.
constexpr int64_t kMaxScriptSteps = 1000000;

// Checks a step line as it is read, before any block is repeated; `first`:
// it makes the first step (no line before it renders, and it is in no block
// repeated 0 times). Throws CliError.
using ScriptLineCheck = std::function<void(const ScriptLine& line, bool first)>;

// The script's lines and steps, each line checked by `check` as it is read.
// A UTF-8 byte-order mark at its start is skipped; a backslash at the end of
// a line continues it on the next, as in a shell. Throws CliError ("line 3:
// ...") for a line that cannot be read, and what `check` throws.
Script ReadScript(const std::string& text, const ScriptLineCheck& check);

// What SplitScriptWords found at the end of the line.
enum class LineEnd {
    kComplete,
    kContinued, // an unquoted backslash ends it: the next line continues it
    kOpenQuote, // *error says which quote is not closed
};

// One line's words.
LineEnd SplitScriptWords(const std::string& line, std::vector<std::string>* words,
                         std::string* error);

} // namespace cli
