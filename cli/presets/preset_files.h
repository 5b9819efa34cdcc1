// cvnsyn presets export|import|delete|rename: saved presets shared as files
// (standin/presets/preset_file.h: the store's own text) and managed from the
// command line: the command's words, and what only cvnsyn knows of a preset
// (the tool it belongs to, the built-in presets its name must not take).
#pragma once

#include "cli/tools/tool_commands.h"

#include <string>
#include <vector>

namespace cli {

// The tool `word` names after "presets"; throws CliError for a word that names none.
const ToolCommand& NamedTool(const std::string& word);

// Whether `word` after "presets" names one of these commands; their words
// (`takingTool`: of those whose first word names a tool).
bool IsPresetFileCommand(const std::string& word);
std::vector<std::string> PresetFileCommandWords(bool takingTool = false);

// The words after "presets" (the command first). Returns the exit status;
// throws CliError.
int RunPresetFileCommand(const std::vector<std::string>& words);

extern const char kPresetFileUsage[];

} // namespace cli
