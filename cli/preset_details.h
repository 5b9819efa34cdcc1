// cvnsyn presets TOOL NAME|ROW: one preset's values as the command line that
// gives them (to copy and edit), and for FM the configuration's structure in
// words and the operators in use.
#pragma once

#include "cli/tool_commands.h"
#include "host/plugin_descriptor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// Prints the preset of `tool` named `wanted` (a built-in row or name, or a
// saved name); throws CliError when there is none.
void PrintPresetDetails(const ToolEntry& tool, const ToolCommand& command,
                        const std::string& wanted);

// `value` in units of 10^-decimals as the shortest decimal text, as a user
// would type it (26163 with 2 decimals: "261.63"); the dialogs read every such
// text back as `value`.
std::string TypedDecimal(uint32_t value, int decimals);
// The decimals of a field's scale: 3 for 1000 (milliseconds as seconds).
int DecimalsOfScale(int32_t scale);
// Tenths as "-12.5" and "0.0"; tenths of a dB the same way, "-inf" at the
// host's floor and below.
std::string TenthsText(int32_t tenths);
std::string DecibelsText(int32_t tenths);

} // namespace cli
