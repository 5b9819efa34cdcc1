// cvnsyn tools: what the plug-in offers, as the host sees it; and the words
// the bash completion offers.
#pragma once

#include <string>
#include <vector>

namespace cli {

// The descriptor and the tool table. Returns the exit status; throws CliError.
int RunToolsCommand(const std::vector<std::string>& words);
// For the bash completion: cvnsyn --complete prints the command words, one
// a line. cvnsyn --complete TOOL prints the options of TOOL that take a
// value; cvnsyn --complete TOOL OPTION the words that OPTION takes when they
// are a fixed set (the choices of its field in the tool's field table, the
// insert positions of --at; for FM's --operator its keys, each with its =);
// cvnsyn --complete fm --operator KEY the words of that key. cvnsyn
// --complete presets [WORD] prints the words after presets [WORD]. Nothing
// for any other option or key.
int RunCompleteCommand(const std::vector<std::string>& words);

} // namespace cli
