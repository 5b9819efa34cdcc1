// What cvnsyn says of itself: the overview it prints without a command,
// --help (every command and its options) and --version.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Each tool's synopsis, the other commands and the common options in short.
std::string ProgramUsage();

// cvnsyn --help, -h, help (the words after it are not read).
int RunHelpCommand(const std::vector<std::string>& words);

// cvnsyn --version: the plug-in's, as its version block gives it.
int RunVersionCommand(const std::vector<std::string>& words);

} // namespace cli
