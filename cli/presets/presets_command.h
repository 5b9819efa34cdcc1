// cvnsyn presets: the built-in presets of each tool (asked of its own
// dialog) and the saved ones, one preset's values, FM's configurations; and
// its commands on saved presets (cli/presets/preset_files.h).
#pragma once

#include <string>
#include <vector>

namespace cli {

// The words after "presets". Returns the exit status; throws CliError.
int RunPresetsCommand(const std::vector<std::string>& words);

// For the bash completion: the words that may follow "presets" (`after`
// empty: the tools, the commands on saved presets and --help), or follow
// "presets `after`" (after export, delete or rename: the tools).
std::vector<std::string> PresetsCommandWords(const std::string& after);

} // namespace cli
