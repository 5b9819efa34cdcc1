// The user cvnsyn plays in a tool's dialog: the preset to load, then each value
// of the tool's fields, in the order given (typed into edits, picked from combo
// boxes, dragged on the fader, clicked), then each group of fields (an FM
// --operator) in the order given, the insert position, and OK as the last
// action. A preset to save is saved by cvnsyn itself, once the result is
// written.
#pragma once

#include "cli/host/plugin_host.h"
#include "cli/options/command_line.h"
#include "cli/tools/tool_commands.h"
#include "standin/dialog/preset_dialog_script.h"

#include <string>

namespace cli {

// The run's request, each option's value read once: throws CliError for the
// first --operator the dialog could not take; the first other value it could
// not take is kept in `refused`, for ThrowRefusedValue. `start` is the record
// the run starts from, when it was read (an FM ratio= needs operator 1's
// frequency).
ToolRequest ReadToolRequest(const ToolCommand& tool, const CommandLine& line,
                            const RecordView& start);
// Throws the first value of the request that the dialog could not take.
void ThrowRefusedValue(const ToolRequest& request);

// The dialog's script for the request, starting from `preset`.
standin::DialogScript DialogAnswers(const ToolCommand& tool, const ToolRequest& request,
                                    const PresetChoice& preset);

// The insert-position entry named by --at ("start", "end", "cursor"); throws
// CliError for any other word.
std::string InsertPositionEntry(const std::string& word);

} // namespace cli
