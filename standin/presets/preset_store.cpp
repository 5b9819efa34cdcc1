/*
 * Keeps named presets as lines of one text file, each opened by a store key, a field format and a
 * name. A group is a key and format pair, and a preset is found by its group and name; where a
 * name occurs twice, the first line counts. Lookups read the file without a lock, while each
 * change goes through StoreUpdate, which locks, reads, and then replaces the whole file. Lines
 * that are not readable presets, such as comments, are carried over as they stand. Functions
 * return an empty string on success and the reason otherwise.
 */
#include "standin/presets/preset_store.h"

#include "standin/presets/preset_text.h"
#include "standin/presets/record_fields.h"
#include "outfile/file_content.h"
#include "outfile/file_lock.h"
#include "outfile/symbolic_links.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <tuple>

namespace standin {

namespace {

namespace fs = std::filesystem;

const char kFileName[] = "presets.txt";
const char kFileHeader[] = "# Saved presets: store key, field format, name, then the fields.";
// A preset file beyond this is not one the store wrote; it refuses to read it
// rather than hold it whole.
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;
// ParseHeader refuses a key or format beyond these limits, which makes its line no preset at all.
constexpr size_t kMaxKeyLength = 255;
constexpr size_t kMaxFormatLength = 1024;

// A static inside the function is built on first use, so it is ready even for a call made while
// other globals are being set up.
std::string& StoreDirectoryOverride() {
    static std::string directory;
    return directory;
}

// The first usable variable wins: XDG_CONFIG_HOME, then HOME, then APPDATA. A relative
// XDG_CONFIG_HOME is passed over, since it would make the store depend on the working directory.
// Empty when none is usable, which StoreFileOrError reports.
std::string DefaultStoreDirectory() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] != '\0' && fs::path(xdg).is_absolute()) {
        return (fs::path(xdg) / "cvnsyn").string();
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return (fs::path(home) / ".config" / "cvnsyn").string();
    }
    const char* appData = std::getenv("APPDATA");
    if (appData != nullptr && appData[0] != '\0') {
        return (fs::path(appData) / "cvnsyn").string();
    }
    return "";
}

std::string StoreDirectory() {
    return StoreDirectoryOverride().empty() ? DefaultStoreDirectory() : StoreDirectoryOverride();
}

// The three texts that open a preset line.
struct LineHeader {
    std::string key;
    std::string format;
    std::string name;
};

std::string ParseHeader(const std::vector<std::string>& tokens, LineHeader* header) {
    if (tokens.size() < 3) {
        return "the line is not a preset (store key, field format and name expected)";
    }
    // Filled aside and moved out at the end, so the caller's header is unchanged when any of the
    // three texts is refused.
    LineHeader parsed;
    std::string error = UnquoteText(tokens[0], kMaxKeyLength, &parsed.key);
    if (error.empty()) {
        error = UnquoteText(tokens[1], kMaxFormatLength, &parsed.format);
    }
    if (error.empty()) {
        error = UnquoteText(tokens[2], kMaxPresetNameLength, &parsed.name);
    }
    if (error.empty()) {
        error = CheckPresetName(parsed.name);
    }
    if (!error.empty()) {
        return "the line is not a preset: " + error;
    }
    *header = std::move(parsed);
    return "";
}

// Both parts must match: a tool that changes its field format no longer sees the presets saved
// under the old one, though their lines stay in the file.
bool InGroup(const LineHeader& header, const PresetGroup& group) {
    return header.key == group.storeKey && header.format == group.fieldFormat;
}

// A line of the file without the CR of its CRLF.
std::string WithoutCr(const std::string& line) {
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// The header of a line of the file, if it is a readable preset line.
bool ReadHeader(const std::string& fileLine, LineHeader* header) {
    const std::string line = WithoutCr(fileLine);
    return line.size() <= kMaxPresetLineLength && ParseHeader(SplitTokens(line), header).empty();
}

// The store's lines as the file has them: a line that ends in CRLF keeps its
// CR, so that a rewrite keeps every line's break as it was.
struct StoreLines {
    std::vector<std::string> lines;
    std::string newLineEnd; // "\r" when the file's first line ends in CRLF: new lines too
};

// Read from one open file, so that a save renaming a new file into place
// meanwhile gives this reader the old file or the new one.
std::string ReadStoreLines(const std::string& file, StoreLines* store) {
    store->lines.clear();
    store->newLineEnd.clear();
    std::string content;
    bool exists = false;
    const outfile::FileResult read =
        outfile::ReadFileContent(file, kMaxFileBytes, &content, &exists);
    // Going past the limit arrives as EFBIG and is told apart, so the message can name the cause.
    if (read.error == EFBIG) {
        return "the preset file " + file + " is too large to be a preset file";
    }
    if (!read.Ok()) {
        return "cannot read the preset file " + file + ": " + std::strerror(read.error);
    }
    size_t start = 0;
    // A break ends a line rather than starting one, so "a\nb" and "a\nb\n" both give two lines. An
    // empty file gives none, which the writers take as the sign to add the header.
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            end = content.size();
        }
        store->lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    // The first line decides for lines added later: with "a\r\nb\n" the stored lines are "a\r" and
    // "b", and new ones get a CR.
    if (!store->lines.empty() && store->lines.front() != WithoutCr(store->lines.front())) {
        store->newLineEnd = "\r";
    }
    return "";
}

std::string StoreFileOrError(std::string* file) {
    *file = PresetStoreFile();
    return file->empty() ? "no folder for the preset store (set HOME or XDG_CONFIG_HOME)" : "";
}

// Each line gets its break, the last one too, so a line added by the next save starts on its own.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) {
        content += line;
        content += '\n';
    }
    return content;
}

std::string TooLargeError(const std::string& file) {
    return "the preset file " + file + " would grow past " + std::to_string(kMaxFileBytes >> 20) +
           " MiB, the most the store reads; delete some presets first";
}

// A read-modify-write of the store: the file the store's path leads to (its
// links followed, so they stay), locked from reading to renaming.
class StoreUpdate {
  public:
    std::string Begin() {
        std::string error = StoreFileOrError(&file_);
        if (error.empty()) {
            // The lock file's name comes from the target, so two links to the same store share one
            // lock. The messages about size keep the path before its links were followed.
            error = outfile::FollowLinks(file_, &target_).message;
        }
        if (error.empty()) {
            const fs::path folder = fs::path(target_).parent_path();
            // The folder has to exist before the lock, whose file lies in it. The lines are read
            // after the lock is held; read earlier, they could miss another program's save, and
            // Write would then undo it.
            std::error_code ec;
            fs::create_directories(folder, ec);
            if (ec) {
                return "cannot create the preset folder " + folder.string() + ": " + ec.message();
            }
            error = lock_.Acquire(target_ + ".lock").message;
        }
        return error.empty() ? ReadStoreLines(target_, &store_) : error;
    }
    std::vector<std::string>& Lines() { return store_.lines; }
    const std::string& NewLineEnd() const { return store_.newLineEnd; }
    const std::string& File() const { return file_; }
    std::string Write(const std::vector<std::string>& lines) const {
        const std::string content = JoinLines(lines);
        // Checked before anything is replaced, so the old file stays when the new one would be too
        // large for the next read.
        if (content.size() > kMaxFileBytes) {
            return TooLargeError(file_);
        }
        return outfile::ReplaceFileContent(target_, content).message;
    }

  private:
    std::string file_;
    std::string target_;
    outfile::FileLock lock_;
    StoreLines store_;
};

// The store's file name and its lines (none when there is no file yet).
std::string ReadStore(std::string* file, StoreLines* store) {
    const std::string error = StoreFileOrError(file);
    return error.empty() ? ReadStoreLines(*file, store) : error;
}

} // namespace

// An empty directory brings back the default one.
void SetPresetStoreDirectory(const std::string& directory) {
    StoreDirectoryOverride() = directory;
}

PresetGroup PresetGroupOf(const PresetDialogRequest& request) {
    PresetGroup group;
    // A std::string must not be built from a null pointer, so a missing text becomes an empty one.
    group.storeKey = request.storeKey != nullptr ? request.storeKey : "";
    group.fieldFormat = request.fieldFormat != nullptr ? request.fieldFormat : "";
    group.recordSize = request.recordSize;
    return group;
}

std::string CheckPresetName(const std::string& name) {
    if (name.empty()) {
        return "a preset name cannot be empty";
    }
    if (name.size() > kMaxPresetNameLength) {
        return "a preset name has at most " + std::to_string(kMaxPresetNameLength) + " characters";
    }
    for (char c : name) {
        // Through unsigned char, bytes from 0x80 up pass, so UTF-8 names are accepted; as a signed
        // char the 0xC3 that opens "é" would be negative and count as below 0x20. The length limit
        // counts bytes too. A line break in a name would split its preset over two lines.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return "a preset name holds a control character";
        }
    }
    return "";
}

std::string PresetStoreFile() {
    const std::string directory = StoreDirectory();
    return directory.empty() ? "" : (fs::path(directory) / kFileName).string();
}

std::string ParsePresetLine(const std::string& line, const PresetGroup& group, std::string* name,
                            void* record) {
    if (line.size() > kMaxPresetLineLength) {
        return "the preset line is too long";
    }
    std::vector<RecordField> fields;
    std::string error = ParseFieldFormat(group.fieldFormat.c_str(), group.recordSize, &fields);
    if (!error.empty()) {
        return error;
    }
    std::vector<std::string> tokens = SplitTokens(line);
    LineHeader header;
    error = ParseHeader(tokens, &header);
    if (!error.empty()) {
        return error;
    }
    if (!InGroup(header, group)) {
        return "the preset belongs to another tool";
    }
    std::string values;
    // The first three tokens are the header. The rest are joined again with single spaces for the
    // field parser, so tokens 1 and 2 become "1 2 ".
    for (size_t i = 3; i < tokens.size(); ++i) {
        values += tokens[i];
        values += ' ';
    }
    error = ParseRecordFields(values, fields, record, group.recordSize);
    if (!error.empty()) {
        return "preset \"" + header.name + "\": " + error;
    }
    *name = header.name;
    return "";
}

// The line comes without a break or CR; callers add the line end of the store. *line changes on
// success alone.
std::string FormatPresetLine(const PresetGroup& group, const std::string& name, const void* record,
                             std::string* line) {
    std::string error = CheckPresetName(name);
    if (!error.empty()) {
        return error;
    }
    std::vector<RecordField> fields;
    error = ParseFieldFormat(group.fieldFormat.c_str(), group.recordSize, &fields);
    if (!error.empty()) {
        return error;
    }
    std::string text =
        QuoteText(group.storeKey) + ' ' + QuoteText(group.fieldFormat) + ' ' + QuoteText(name);
    // Without fields the line ends right after the name, with no trailing space.
    if (!fields.empty()) {
        text += ' ' + FormatRecordFields(fields, record);
    }
    // The same limit as in ReadHeader and ParsePresetLine: a longer line would be written but
    // never found again.
    if (text.size() > kMaxPresetLineLength) {
        return "the record is too large for the preset store";
    }
    *line = std::move(text);
    return "";
}

// Names come in the order of their first lines, each one once. The list is cleared first, so it is
// empty after an error.
std::string StoredPresetNames(const PresetGroup& group, std::vector<std::string>* names) {
    names->clear();
    std::string file;
    StoreLines store;
    const std::string error = ReadStore(&file, &store);
    if (!error.empty()) {
        return error;
    }
    for (const std::string& line : store.lines) {
        LineHeader header;
        if (!ReadHeader(line, &header) || !InGroup(header, group)) {
            continue;
        }
        bool seen = false;
        for (const std::string& known : *names) {
            seen = seen || known == header.name;
        }
        if (!seen) {
            names->push_back(header.name);
        }
    }
    return "";
}

std::string LoadStoredPreset(const PresetGroup& group, const std::string& name, void* record) {
    std::string file;
    StoreLines store;
    const std::string error = ReadStore(&file, &store);
    if (!error.empty()) {
        return error;
    }
    for (const std::string& line : store.lines) {
        LineHeader header;
        if (ReadHeader(line, &header) && InGroup(header, group) && header.name == name) {
            std::string found;
            // The first line of the name settles the result: if its fields cannot be read, the
            // error is returned and no later line is tried.
            return ParsePresetLine(WithoutCr(line), group, &found, record);
        }
    }
    return "no stored preset named \"" + name + "\"";
}

namespace {

// The store's lines with `line` as the preset `name` of the group: in the
// place of the first preset of that name (later ones go), else at the end.
std::vector<std::string> LinesWithPreset(std::vector<std::string> lines, const PresetGroup& group,
                                         const std::string& name, const std::string& line) {
    // An empty store also has an empty newLineEnd, so the header and the line added after it both
    // end in a plain break.
    if (lines.empty()) {
        lines.push_back(kFileHeader);
    }
    bool placed = false;
    std::vector<std::string> kept;
    // For a store of X, Y and a second X, saving X gives the new X and then Y: the first X is
    // replaced where it stood and the second is dropped.
    for (std::string& existing : lines) {
        LineHeader header;
        if (ReadHeader(existing, &header) && InGroup(header, group) && header.name == name) {
            if (!placed) {
                kept.push_back(line);
                placed = true;
            }
            continue;
        }
        kept.push_back(std::move(existing));
    }
    if (!placed) {
        kept.push_back(line);
    }
    return kept;
}

} // namespace

// A rehearsal of SaveStoredPreset: it builds the same lines and checks the same size but takes no
// lock, creates no folder and writes nothing. The save itself can still fail, for example when the
// folder cannot be written to.
std::string CheckPresetSave(const PresetGroup& group, const std::string& name, const void* record) {
    std::string line;
    std::string error = FormatPresetLine(group, name, record, &line);
    std::string file;
    StoreLines store;
    if (error.empty()) {
        error = ReadStore(&file, &store);
    }
    if (error.empty() &&
        JoinLines(LinesWithPreset(std::move(store.lines), group, name, line + store.newLineEnd))
                .size() > kMaxFileBytes) {
        error = TooLargeError(file);
    }
    return error;
}

std::string SaveStoredPreset(const PresetGroup& group, const std::string& name,
                             const void* record) {
    std::string line;
    std::string error = FormatPresetLine(group, name, record, &line);
    StoreUpdate update;
    // The preset is formatted before Begin, so a bad name or an oversized record fails without
    // creating the folder or the lock.
    if (error.empty()) {
        error = update.Begin();
    }
    if (!error.empty()) {
        return error;
    }
    return update.Write(
        LinesWithPreset(std::move(update.Lines()), group, name, line + update.NewLineEnd()));
}

std::string DeleteStoredPreset(const PresetGroup& group, const std::string& name) {
    StoreUpdate update;
    const std::string error = update.Begin();
    if (!error.empty()) {
        return error;
    }
    std::vector<std::string> kept;
    for (std::string& existing : update.Lines()) {
        LineHeader header;
        if (ReadHeader(existing, &header) && InGroup(header, group) && header.name == name) {
            // Each line of the name goes, not just the first; otherwise an older duplicate would
            // come to light as the preset.
            continue;
        }
        kept.push_back(std::move(existing));
    }
    // Moving the strings out does not shorten the list, so equal sizes mean that no line was left
    // out.
    if (kept.size() == update.Lines().size()) {
        return "no stored preset named \"" + name + "\"";
    }
    return update.Write(kept);
}

// Reads the record from the old line and formats it under the new name, in the same place. An
// early return leaves the file as it was, since the lines changed so far are only the copy in
// memory.
std::string RenameStoredPreset(const PresetGroup& group, const std::string& from,
                               const std::string& to) {
    std::string error = CheckPresetName(to);
    StoreUpdate update;
    if (error.empty()) {
        error = update.Begin();
    }
    if (!error.empty()) {
        return error;
    }
    std::vector<std::string> kept;
    bool found = false;
    for (std::string& existing : update.Lines()) {
        LineHeader header;
        if (!ReadHeader(existing, &header) || !InGroup(header, group)) {
            kept.push_back(std::move(existing));
        } else if (header.name == to && to != from) {
            return "a preset named \"" + to + "\" is stored already";
        } else if (header.name != from) {
            kept.push_back(std::move(existing));
        } else if (!found) { // a later line of the name is dropped, as a save drops it
            std::vector<unsigned char> record(group.recordSize);
            std::string name;
            error = ParsePresetLine(WithoutCr(existing), group, &name, record.data());
            std::string line;
            if (error.empty()) {
                error = FormatPresetLine(group, to, record.data(), &line);
            }
            if (!error.empty()) {
                return "\"" + from + "\": " + error;
            }
            // The line keeps its own break, whatever the first line of the file has.
            kept.push_back(line + (existing != WithoutCr(existing) ? "\r" : ""));
            found = true;
        }
    }
    if (!found) {
        return "no stored preset named \"" + from + "\"";
    }
    return update.Write(kept);
}

// Saves several presets in one rewrite. Without replace, presets already stored stay as they are,
// and their indexes go into *kept in rising order: with A, B and C given and B stored, *kept is
// {1}, and A and C are added at the end.
std::string SaveStoredPresets(const std::vector<PresetSave>& presets, bool replace,
                              std::vector<size_t>* kept) {
    kept->clear();
    std::vector<std::string> lines(presets.size());
    // Each preset by its group and name, for one walk over the store's lines.
    std::map<std::tuple<std::string, std::string, std::string>, size_t> wanted;
    // All lines are formatted before the store is opened, so one bad preset stops the whole save
    // with nothing written.
    for (size_t i = 0; i < presets.size(); ++i) {
        const PresetSave& save = presets[i];
        const std::string error = FormatPresetLine(*save.group, save.name, save.record, &lines[i]);
        if (!error.empty()) {
            return "\"" + save.name + "\": " + error;
        }
        wanted[{save.group->storeKey, save.group->fieldFormat, save.name}] = i;
    }
    StoreUpdate update;
    const std::string error = update.Begin();
    if (!error.empty()) {
        return error;
    }
    std::vector<bool> placed(presets.size(), false);
    std::vector<bool> stored(presets.size(), false); // kept as the store has it
    std::vector<std::string> store;
    for (std::string& existing : update.Lines()) {
        LineHeader header;
        const auto found = ReadHeader(existing, &header)
                               ? wanted.find({header.key, header.format, header.name})
                               : wanted.end();
        if (found == wanted.end()) {
            store.push_back(std::move(existing));
            continue;
        }
        const size_t i = found->second;
        if (!replace) {
            stored[i] = placed[i] = true; // as it is, and each later line of the name
            // With replace, a second line of the same name reaches neither branch and so drops out
            // of the file.
            store.push_back(std::move(existing));
        } else if (!placed[i]) { // in the place of the first line of the name
            store.push_back(lines[i] + update.NewLineEnd());
            placed[i] = true;
        }
    }
    for (size_t i = 0; i < presets.size(); ++i) {
        if (stored[i]) {
            kept->push_back(i);
        }
    }
    // The header goes in only when the file had no lines and at least one preset is about to be
    // added.
    if (store.empty() && kept->size() < presets.size()) {
        store.push_back(kFileHeader);
    }
    for (size_t i = 0; i < presets.size(); ++i) {
        // Whatever found no line in the store goes to the end, in the order given.
        if (!placed[i]) {
            store.push_back(lines[i] + update.NewLineEnd());
        }
    }
    // When each preset was kept, or none was given, the file would not change, so it is not
    // rewritten.
    return kept->size() == presets.size() ? "" : update.Write(store);
}

} // namespace standin
