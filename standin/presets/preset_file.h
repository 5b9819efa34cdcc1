// A presets file: saved presets shared as the store's own text, so that the
// store (the DLL's own under wine too) reads an exported file as it is. One
// preset a line as the store writes it (preset_store.h); lines that begin
// with '#' after any blanks, and blank lines, are comments; a CR before a
// line break is not part of the line.
#pragma once

#include "standin/presets/preset_store.h"

#include <cstddef>
#include <string>
#include <vector>

namespace standin {

// The line of the group's saved preset `name` in a presets file. "" or why.
std::string StoredPresetLine(const PresetGroup& group, const std::string& name, std::string* line);

struct FilePreset {
    size_t line;  // of the file, from 1
    size_t group; // the index of its group in those read against
    std::string name;
    std::vector<unsigned char> record; // its group's recordSize bytes
};

// The presets of `text` in the order of their lines, each read as one of the
// first of `groups` that takes its line, into *presets. Reading stops at a
// line that is neither a comment nor a preset of any of them: returns its
// number, with why the first group refused it in *why (the presets before it
// are read); 0 when every line was read.
size_t ReadPresetFile(const std::string& text, const std::vector<PresetGroup>& groups,
                      std::vector<FilePreset>* presets, std::string* why);

} // namespace standin
