// cvnsyn's commands other than the tools' (cli/tools/tool_commands.h), one row
// each: the word that runs it, what runs it, and its entry in --help's list
// of commands; read to dispatch, to list them and to complete them.
#pragma once

#include <string>
#include <vector>

namespace cli {

struct Command {
    const char* word; // "presets", "--version"
    // The words after it; returns the exit status, throws CliError.
    int (*run)(const std::vector<std::string>& words);
    // Its entry in --help's list of commands: the command with what it
    // takes, and what it does in one line; null where it is not listed
    // (another word for a listed command, or one for the bash completion).
    // A command listed twice has a row for each entry.
    const char* entry;
    const char* summary;
};

// In the order of --help's list, below the tools.
extern const Command kCommands[];
extern const size_t kCommandCount;

// The first row of `word`; null for a word that names none.
const Command* FindCommand(const std::string& word);

// The listed commands' words, each once, then the tools'.
std::vector<std::string> CommandWords();

} // namespace cli
