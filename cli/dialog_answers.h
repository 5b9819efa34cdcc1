// The user cvnsyn plays in a tool's dialog: the preset to load, then each value
// given, in the order given (typed into edits, picked from combo boxes, dragged
// on the fader, clicked), the insert position, and OK as the last action. A
// preset to save is saved by cvnsyn itself, once the result is written.
#pragma once

#include "cli/command_line.h"
#include "cli/tool_commands.h"
#include "standin/ui/preset_dialog_script.h"

#include <string>

namespace cli {

struct PresetChoice {
    enum Kind { None, BuiltIn, Stored } kind = None;
    int row = 0;
    std::string name;
};

// Throws CliError for a value the dialog could not take as given.
standin::DialogScript DialogAnswers(const ToolCommand& tool, const CommandLine& line,
                                    const PresetChoice& preset);

// The insert-position entry named by --at ("start", "end", "cursor"); throws
// CliError for any other word.
std::string InsertPositionEntry(const std::string& word);

} // namespace cli
