// cvnsyn presets TOOL NAME|ROW: one preset's values as the command line that
// gives them (to copy and edit), and for FM the configuration's structure in
// words and the operators in use.
#pragma once

#include "cli/tools/tool_commands.h"
#include "host/plugin_descriptor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// Prints the preset of `tool` named `wanted` (a built-in row or name, or a
// saved name); throws CliError when there is none.
void PrintPresetDetails(const ToolEntry& tool, const ToolCommand& command,
                        const std::string& wanted);

} // namespace cli
