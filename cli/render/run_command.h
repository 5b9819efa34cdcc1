// cvnsyn run SCRIPT|-: the steps of a script (cli/render/run_script.h), each the
// options of one simple, fm or dtmf command, rendered in order into one
// document and written once, as the chain of separate renders it stands for
// (each later one --into the result, --at end unless it says otherwise).
#pragma once

#include <string>
#include <vector>

namespace cli {

// The words after "run". Returns the exit status; throws CliError.
int RunScriptCommand(const std::vector<std::string>& words);

} // namespace cli
