// cvnsyn simple|dtmf|fm: one tool rendered into a new document or into an
// existing file's audio, written to a file or to standard output, played or
// drawn: one step (cli/render/render_step.h) and its result put out.
#pragma once

#include "cli/tools/tool_commands.h"

#include <string>
#include <vector>

namespace cli {

// The words after the command. Returns the exit status; throws CliError.
int RunRenderCommand(const ToolCommand& tool, const std::vector<std::string>& words);

// The help of every render command below its tool's own: the common
// options, how values are read, the exit status.
std::string RenderCommandsHelp();

} // namespace cli
