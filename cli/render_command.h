// cvnsyn simple|dtmf|fm: one tool rendered into a new document or into an
// existing file's audio, written to a file or to standard output.
#pragma once

#include "cli/tool_commands.h"

#include <string>
#include <vector>

namespace cli {

// The words after the command. Returns the exit status; throws CliError.
int RunRenderCommand(const ToolCommand& tool, const std::vector<std::string>& words);

// The options every render command takes, for --help.
extern const char kCommonOptionsHelp[];

} // namespace cli
