// cvnsyn tools and cvnsyn presets: what the plug-in offers, as the host sees it.
#pragma once

#include <string>
#include <vector>

namespace cli {

// The descriptor and the tool table. Returns the exit status; throws CliError.
int RunToolsCommand(const std::vector<std::string>& words);
// The built-in presets of each tool (from its own dialog) and the saved ones.
int RunPresetsCommand(const std::vector<std::string>& words);

} // namespace cli
