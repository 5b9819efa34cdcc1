// What the dialog made of the values given on the command line, told to the
// user: a value that its validation changed (clamped into range, a length
// beyond the longest), with the value used, and what the tool will skip (its
// hooks). Read from the record as the dialog's validation stored it, field by
// field through the record's field format, as a host reads it.
#pragma once

#include "cli/tools/tool_commands.h"
#include "standin/presets/preset_store.h"

#include <string>
#include <vector>

namespace cli {

// One line for each change, without the "cvnsyn: warning: " in front.
std::vector<std::string> DialogChanges(const ToolCommand& tool, const ToolRequest& request,
                                       const standin::PresetGroup& group,
                                       const std::vector<unsigned char>& validated);

// Why the record renders nothing (a dial string with no key of its style and
// no pause character), or "" when it renders something.
std::string NothingToRender(const ToolCommand& tool, const standin::PresetGroup& group,
                            const std::vector<unsigned char>& validated);

} // namespace cli
