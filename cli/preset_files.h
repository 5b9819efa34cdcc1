// cvnsyn presets export|import|delete|rename: saved presets shared as files
// and managed from the command line. A presets file is the store's own text
// (standin/presets/preset_store.h): one preset a line, its store key, field format
// and name as quoted texts and then its record's fields, with '#' comments and
// blank lines beside them, so that the stand-in host's store (the DLL's own,
// under wine) reads an exported file as it is.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Whether `word` after "presets" names one of these commands.
bool IsPresetFileCommand(const std::string& word);

// The words after "presets" (the command first). Returns the exit status;
// throws CliError.
int RunPresetFileCommand(const std::vector<std::string>& words);

extern const char kPresetFileUsage[];

} // namespace cli
