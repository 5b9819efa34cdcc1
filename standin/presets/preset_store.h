// The stand-in host's preset store: the user's named presets of every tool,
// kept as text in one file, "presets.txt", in the configuration directory
// (SetPresetStoreDirectory). One line per preset:
//
//   "cvnsyn" "%u%u%lu%d%lu" "Quiet\x20tone" 1 0 5000 -120 44000
//
// the store key, the record's field-format string and the preset's name as
// quoted texts (standin/presets/preset_text.h), then the record's fields
// (standin/presets/record_fields.h). Presets are grouped by store key and field
// format. Lines that are not presets (comments, blank or unreadable lines) are
// kept as they are when the file is rewritten. Every function returns "" on
// success, otherwise a message saying why nothing was done.
#pragma once

#include "host/preset_dialog_request.h"

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

struct PresetGroup {
    std::string storeKey;    // "cvnsyn"
    std::string fieldFormat; // the record's field-format string
    uint32_t recordSize = 0; // bytes; the format's fields must add up to it
};

// The group of a preset dialog request (store key, field format, record size).
PresetGroup PresetGroupOf(const PresetDialogRequest& request);

// Names: 1 to 80 bytes, printable (no control bytes, so no line breaks).
constexpr size_t kMaxPresetNameLength = 80;
// Longest line the store reads or writes, without its line break.
constexpr size_t kMaxPresetLineLength = 4096;

std::string CheckPresetName(const std::string& name);

// Where the store keeps its file ("presets.txt" inside this folder). Default,
// and after an empty directory: $XDG_CONFIG_HOME/cvnsyn (when absolute) or
// ~/.config/cvnsyn.
void SetPresetStoreDirectory(const std::string& directory);

// The file the store reads and writes, or "" when no directory is known.
std::string PresetStoreFile();

// The names stored in the group, in file order.
std::string StoredPresetNames(const PresetGroup& group, std::vector<std::string>* names);
// Fills `record` (group.recordSize bytes) from the preset `name`; on any
// failure the record is untouched.
std::string LoadStoredPreset(const PresetGroup& group, const std::string& name, void* record);
// Stores the record under `name`, replacing a preset of that name. Saves and
// deletions of several processes follow each other (outfile/file_lock.h, outfile/file_content.h):
// each holds the lock on "presets.txt.lock" beside the file from reading it to
// renaming the rewritten file into place, so no save is lost and a failed one
// leaves the file as it was. A symbolic link at the file's place stays: its
// target is rewritten. A save that would grow the file past the size the store
// reads (8 MiB) is refused.
std::string SaveStoredPreset(const PresetGroup& group, const std::string& name, const void* record);
std::string DeleteStoredPreset(const PresetGroup& group, const std::string& name);
// A preset saved with others in one edit (SaveStoredPresets).
struct PresetSave {
    const PresetGroup* group;
    std::string name;
    const void* record; // group->recordSize bytes
};
// Saves every preset of `presets` (no two of one group and name) in one
// read-modify-write under the lock: all of them, or on any failure none. One
// whose name its group holds already is replaced when `replace`, else kept
// as it is and its index put in *kept.
std::string SaveStoredPresets(const std::vector<PresetSave>& presets, bool replace,
                              std::vector<size_t>* kept);
// Gives the stored preset `from` the name `to`, in its place, in one
// read-modify-write under the lock: a save of `from` by another process comes
// before the rename or after it, never between. Refused when `to` is not a
// name the store takes or names another stored preset.
std::string RenameStoredPreset(const PresetGroup& group, const std::string& from,
                               const std::string& to);
// What SaveStoredPreset would refuse as the store stands now, without saving:
// the name, the record, a store that cannot be read or would grow too large.
std::string CheckPresetSave(const PresetGroup& group, const std::string& name, const void* record);

// One preset line of the group: the fields of `line` into `record` after its
// three texts have matched the group; *name receives the preset's name.
// Exposed for the tests and for tools that check a line before storing it.
std::string ParsePresetLine(const std::string& line, const PresetGroup& group, std::string* name,
                            void* record);
// The line that SaveStoredPreset writes for the record.
std::string FormatPresetLine(const PresetGroup& group, const std::string& name, const void* record,
                             std::string* line);

} // namespace standin
