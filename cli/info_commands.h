// cvnsyn tools and cvnsyn presets: what the plug-in offers, as the host sees
// it; and the words the bash completion offers.
#pragma once

#include <string>
#include <vector>

namespace cli {

// The descriptor and the tool table. Returns the exit status; throws CliError.
int RunToolsCommand(const std::vector<std::string>& words);
// The built-in presets of each tool (from its own dialog) and the saved ones.
int RunPresetsCommand(const std::vector<std::string>& words);
// For the bash completion: cvnsyn --complete TOOL OPTION prints the words that
// OPTION of TOOL takes, one a line, when they are a fixed set (the choices of
// its field in the tool's field table, the insert positions of --at); nothing
// for any other option. cvnsyn --complete TOOL prints the options of TOOL that
// take a value, one a line.
int RunCompleteCommand(const std::vector<std::string>& words);

} // namespace cli
