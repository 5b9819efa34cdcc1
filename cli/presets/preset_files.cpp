/*
 * Exports, imports, deletes and renames saved presets. RunPresetFileCommand answers help, looks
 * the command up in a table and passes it the words after it. Each command then reads the built-in
 * and saved presets of the tools concerned through ReadToolGroup and makes its own checks before
 * it asks for a file or the store to be changed, refusing by throwing CliError. Import is the
 * longest path: it reads the whole file, checks all its presets against the tools, and hands them
 * to the store in one call. Built-in presets are consulted throughout, because they share the
 * space of names with saved ones but cannot be changed.
 */
#include "cli/presets/preset_files.h"

#include "cli/cli_error.h"
#include "cli/host/file_failure.h"
#include "cli/host/plugin_host.h"
#include "cli/options/command_line.h"
#include "cli/options/common_options.h"
#include "cli/render/render_step.h"
#include "cli/tools/tool_commands.h"
#include "outfile/content_output.h"
#include "outfile/text_input.h"
#include "standin/kernel/documents.h"
#include "standin/presets/preset_file.h"
#include "standin/presets/preset_store.h"

#include <cstdio>

namespace cli {

const char kPresetFileUsage[] =
    "usage: cvnsyn presets export simple|fm|dtmf [NAME]... FILE\n"
    "       cvnsyn presets import [--replace] FILE\n"
    "       cvnsyn presets delete simple|fm|dtmf NAME\n"
    "       cvnsyn presets rename simple|fm|dtmf NAME NEW-NAME\n"
    "\n"
    "export writes the saved presets named (every saved preset of the tool when\n"
    "none is named) into FILE (- for standard output), replaced only when complete.\n"
    "import saves the presets of FILE (- for standard input) into the store: a\n"
    "name that a built-in preset answers to is refused, and nothing is imported;\n"
    "a saved preset of the same name is kept (and named) unless --replace; all\n"
    "are saved in one edit of the store, or none.\n"
    "delete removes a saved preset; rename gives it another name (not one a\n"
    "built-in or another saved preset has).\n"
    "\n"
    "A presets file is the store's own text: one preset a line, its store key,\n"
    "field format and name as quoted texts (\"...\", with \\xHH for a blank, a\n"
    "quote, a backslash and any byte outside printable ASCII) and then the\n"
    "record's fields as numbers, for instance\n"
    "  \"cvnsyn\" \"%u%u%lu%d%lu\" \"Quiet\\x20tone\" 1 0 5000 -120 44000\n"
    "Lines beginning with # and blank lines are comments. The stand-in host's\n"
    "store (presets.txt, and the DLL's under wine) reads such a file as it is.\n";

namespace {

// The presets file names no more than the store reads.
constexpr size_t kMaxFileBytes = 8u << 20;

// The command is pointed to, not owned, so the entry given to ReadToolGroup has to outlive the
// group.
struct ToolGroup {
    const ToolCommand* command;
    PresetListing listing;
};

// The tool's built-in and saved presets, as its dialog and the store give them.
ToolGroup ReadToolGroup(const ToolCommand& command) {
    // The dialog needs a document to run on, even though nothing is rendered into it.
    DocumentPtr document(standin::CreateDocument(kDefaultDocumentRate, 1));
    ToolGroup group{&command, ListBuiltInPresets(FindToolEntry(command), document.get())};
    if (!group.listing.dialogRan) {
        throw CliError{"the tool \"" + command.itemText + "\" is not available yet"};
    }
    // A store that cannot be read stops the command here, because all that follows relies on
    // storedNames being complete.
    if (!group.listing.storeError.empty()) {
        throw CliError{"presets: " + group.listing.storeError};
    }
    return group;
}

// Names are compared byte for byte, so a difference in case makes another name.
bool IsSaved(const ToolGroup& group, const std::string& name) {
    for (const std::string& saved : group.listing.storedNames) {
        if (saved == name) {
            return true;
        }
    }
    return false;
}

// The saved preset `name`, or a refusal that says what there is.
void CheckSaved(const ToolGroup& group, const std::string& name) {
    // Saved names are looked at first, so a saved preset stays reachable even when a built-in
    // preset answers to the same name. The built-in lookup below only chooses the message.
    if (IsSaved(group, name)) {
        return;
    }
    const int row = BuiltInRowAnswering(group.listing, name);
    if (row >= 0) {
        throw CliError{"presets: \"" + name + "\" is the built-in preset in row " +
                       std::to_string(row) + " of cvnsyn " + group.command->command +
                       "; only saved presets can be changed or exported"};
    }
    // An empty result means that no saved name comes near, and the suggestion is then left out.
    const std::string nearest = NearestWord(group.listing.storedNames, name);
    throw CliError{"presets: cvnsyn " + group.command->command + " has no saved preset \"" + name +
                   "\"" + (nearest.empty() ? "" : "; did you mean \"" + nearest + "\"?") +
                   " (see cvnsyn presets " + group.command->command + ")"};
}

// A name a preset may be saved under in the group: a name the store takes
// that no built-in preset answers to.
void CheckNewName(const ToolGroup& group, const std::string& name) {
    // The store's own rules come first; a name that passes them can still be taken by a built-in
    // preset. Whether another saved preset has it is left to the caller, as Rename does.
    const std::string error = standin::CheckPresetName(name);
    if (!error.empty()) {
        throw CliError{"presets: " + error};
    }
    const int row = BuiltInRowAnswering(group.listing, name);
    if (row >= 0) {
        throw CliError{"presets: \"" + name + "\" already names the built-in preset in row " +
                       std::to_string(row) + " of cvnsyn " + group.command->command +
                       "; choose another name"};
    }
}

// By the rules of -o: a FIFO or device streamed into, a read-only file
// refused, a hard-linked one written in place, a symbolic link's target
// replaced; "-" is standard output.
void WriteFile(const std::string& path, const std::string& content) {
    if (path == "-") {
        std::fwrite(content.data(), 1, content.size(), stdout);
        return;
    }
    // The content is complete in memory by now, so the callback hands it over as a single piece
    // and passes on the writer's result.
    ThrowIfFailed(outfile::WriteContentOutput(
        path, ".cvnsyn-", [&content](const outfile::PieceWriter& write) { return write(content); },
        nullptr));
}

int Export(const std::vector<std::string>& words) {
    // Two words are the least that keep the range of names below valid: with one word its start
    // would lie past its end.
    if (words.size() < 2) {
        throw CliError{"presets export: give the tool and the FILE (see cvnsyn presets --help)"};
    }
    const ToolGroup group = ReadToolGroup(NamedTool(words[0]));
    // The first word is the tool and the last the FILE; what lies between are names. "fm Bell Pad
    // out.txt" exports Bell and Pad, "fm out.txt" leaves no names and so takes all saved ones.
    std::vector<std::string> names(words.begin() + 1, words.end() - 1);
    if (names.empty()) {
        names = group.listing.storedNames;
        if (names.empty()) {
            throw CliError{"presets export: cvnsyn " + group.command->command +
                           " has no saved presets; nothing written"};
        }
    }
    // The heading begins with '#', so it counts as a comment when the file is imported again.
    std::string content =
        "# saved presets of cvnsyn " + group.command->command + " (cvnsyn presets import FILE)\n";
    for (const std::string& name : names) {
        // The file is written only after this loop has gone through all the names, so one unknown
        // name leaves an existing FILE as it was.
        CheckSaved(group, name);
        std::string line;
        const std::string error = standin::StoredPresetLine(group.listing.group, name, &line);
        if (!error.empty()) {
            throw CliError{"presets: " + error};
        }
        content += line + "\n";
    }
    WriteFile(words.back(), content);
    return kExitOk;
}

// Every preset of the file checked before anything is saved (`unread`: the
// first line not read, 0 for none, `why` says why); the first line refused
// is named, whether it is read or not.
void CheckImport(const std::string& path, const std::vector<ToolGroup>& groups,
                 const std::vector<standin::FilePreset>& presets, size_t unread,
                 const std::string& why) {
    const auto where = [&path](size_t line) {
        return path + ", line " + std::to_string(line) + ": ";
    };
    // Each preset's group is an index into groups, which is why groups has to be in the order of
    // the stores the file was read with.
    for (size_t i = 0; i < presets.size(); ++i) {
        const standin::FilePreset& preset = presets[i];
        const ToolGroup& group = groups[preset.group];
        const int row = BuiltInRowAnswering(group.listing, preset.name);
        if (row >= 0) {
            throw CliError{where(preset.line) + "\"" + preset.name +
                           "\" names the built-in preset in row " + std::to_string(row) +
                           " of cvnsyn " + group.command->command + "; nothing imported"};
        }
        // Compared with the earlier presets only, so the second of two equals is the one named.
        // The same name under two tools is no duplicate: "Bell" of fm and "Bell" of simple both
        // pass.
        for (size_t j = 0; j < i; ++j) {
            if (presets[j].group == preset.group && presets[j].name == preset.name) {
                throw CliError{where(preset.line) + "\"" + preset.name +
                               "\" is in the file twice; nothing imported"};
            }
        }
        const std::string error =
            standin::CheckPresetSave(group.listing.group, preset.name, preset.record.data());
        if (!error.empty()) {
            throw CliError{where(preset.line) + error + "; nothing imported"};
        }
    }
    // Tested after the loop, so a preset refused there is reported ahead of the line that could
    // not be read.
    if (unread != 0) {
        throw CliError{where(unread) + "not a preset of simple, fm or dtmf (" + why +
                       "); nothing imported"};
    }
    // A file of nothing but comments and blank lines reads without error, so it is refused here
    // instead of passing for a finished import.
    if (presets.empty()) {
        throw CliError{"presets import: " + path + " holds no presets"};
    }
}

// Every checked preset saved in one edit of the store, or none; one already
// saved kept unless `replace`.
void SaveImport(const std::vector<ToolGroup>& groups,
                const std::vector<standin::FilePreset>& presets, bool replace) {
    // The saves hold pointers into groups and presets, so neither may change until the store has
    // been written. They are built in the order of presets, which lets an index into one serve for
    // the other.
    std::vector<standin::PresetSave> saves;
    for (const standin::FilePreset& preset : presets) {
        saves.push_back({&groups[preset.group].listing.group, preset.name, preset.record.data()});
    }
    std::vector<size_t> kept;
    const std::string error = standin::SaveStoredPresets(saves, replace, &kept);
    if (!error.empty()) {
        throw CliError{"presets import: " + error + "; nothing imported"};
    }
    // Walks the kept indexes alongside the presets, which needs them in rising order. With three
    // presets and kept holding 1, the first and third are printed as saved and the second gets the
    // warning.
    size_t next = 0;
    for (size_t i = 0; i < presets.size(); ++i) {
        const standin::FilePreset& preset = presets[i];
        const std::string tool = "cvnsyn " + groups[preset.group].command->command;
        if (next < kept.size() && kept[next] == i) {
            ++next;
            // Warnings go to standard error, so standard output lists just the presets that were
            // saved.
            std::fprintf(stderr,
                         "cvnsyn: warning: kept the saved preset \"%s\" of %s (--replace "
                         "replaces it)\n",
                         preset.name.c_str(), tool.c_str());
        } else {
            std::printf("saved \"%s\" of %s\n", preset.name.c_str(), tool.c_str());
        }
    }
}

int Import(const std::vector<std::string>& words) {
    const CommandLine line = ParseCommandLine(words, {{"--replace", false}});
    if (line.positional.size() != 1) {
        throw CliError{"presets import: give one FILE (see cvnsyn presets --help)"};
    }
    const std::string& path = line.positional.front();
    std::string text;
    // The size limit bounds what is held in memory, since the whole text is read before any of it
    // is parsed.
    ThrowIfFailed(outfile::ReadTextInput(
        path, kMaxFileBytes, "presets: the presets on standard input pass 8 MiB",
        "presets: cannot read the presets from standard input", &text));
    std::vector<ToolGroup> groups;
    // The lines of a file may belong to different tools, so the presets of all tools are read, not
    // those of one.
    for (const ToolCommand& command : ToolCommands()) {
        groups.push_back(ReadToolGroup(command));
    }
    // Built in the same order as groups, so that the group index ReadPresetFile gives a preset
    // fits both vectors.
    std::vector<standin::PresetGroup> stores;
    for (const ToolGroup& group : groups) {
        stores.push_back(group.listing.group);
    }
    std::vector<standin::FilePreset> presets;
    std::string why;
    const size_t unread = standin::ReadPresetFile(text, stores, &presets, &why);
    // Nothing is saved before this returns; it throws on the first refusal, so a faulty file
    // leaves the store untouched.
    CheckImport(path, groups, presets, unread, why);
    SaveImport(groups, presets, Given(line, "--replace"));
    return kExitOk;
}

int Delete(const std::vector<std::string>& words) {
    if (words.size() != 2) {
        throw CliError{"presets delete: give the tool and one NAME (see cvnsyn presets --help)"};
    }
    const ToolGroup group = ReadToolGroup(NamedTool(words[0]));
    // Tells an unknown name from a built-in one, so the user learns why there is nothing to
    // delete.
    CheckSaved(group, words[1]);
    const std::string error = standin::DeleteStoredPreset(group.listing.group, words[1]);
    if (!error.empty()) {
        throw CliError{"presets: " + error};
    }
    return kExitOk;
}

int Rename(const std::vector<std::string>& words) {
    if (words.size() != 3) {
        throw CliError{"presets rename: give the tool, the NAME and the NEW-NAME (see cvnsyn "
                       "presets --help)"};
    }
    const ToolGroup group = ReadToolGroup(NamedTool(words[0]));
    const std::string& from = words[1];
    const std::string& to = words[2];
    CheckSaved(group, from);
    CheckNewName(group, to);
    // Renaming to the same name succeeds without an edit. This has to come before the next check,
    // which would find the preset itself and refuse it as a name already in use.
    if (from == to) {
        return kExitOk;
    }
    if (IsSaved(group, to)) {
        throw CliError{"presets: cvnsyn " + group.command->command + " has a saved preset \"" + to +
                       "\" already; delete it first, or choose another name"};
    }
    const std::string error = standin::RenameStoredPreset(group.listing.group, from, to);
    if (!error.empty()) {
        throw CliError{"presets: " + error};
    }
    return kExitOk;
}

} // namespace

// An unknown word is refused here, so callers can use the reference without a null test.
const ToolCommand& NamedTool(const std::string& word) {
    const ToolCommand* tool = FindToolCommand(word);
    if (tool == nullptr) {
        throw CliError{"presets: '" + word + "' is not a tool (simple, fm or dtmf)"};
    }
    return *tool;
}

namespace {

// The commands on saved presets, by their words.
const struct {
    const char* word;
    // The words after it: its positional words, or all of them where it
    // reads options of its own.
    int (*run)(const std::vector<std::string>& words);
    // When set, the command gets its words unparsed, as Import needs for --replace. Otherwise
    // RunPresetFileCommand parses them with an empty option list and passes on the positional
    // words.
    bool ownOptions;
    // Read by PresetFileCommandWords; import is the exception, as its file names the tool on each
    // preset's line.
    bool takesTool; // its first word names a tool
} kPresetFileCommands[] = {
    {"export", Export, false, true},
    {"import", Import, true, false},
    {"delete", Delete, false, true},
    {"rename", Rename, false, true},
};

} // namespace

bool IsPresetFileCommand(const std::string& word) {
    for (const auto& command : kPresetFileCommands) {
        if (word == command.word) {
            return true;
        }
    }
    return false;
}

// With takingTool the result is export, delete and rename; without it, import is listed too, in
// the table's order.
std::vector<std::string> PresetFileCommandWords(bool takingTool) {
    std::vector<std::string> words;
    for (const auto& command : kPresetFileCommands) {
        if (command.takesTool || !takingTool) {
            words.push_back(command.word);
        }
    }
    return words;
}

int RunPresetFileCommand(const std::vector<std::string>& words) {
    // The command itself has to be the first word: with an empty vector both this range and
    // front() below would be invalid.
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    // Help is looked for in all the words before any command runs, so "delete fm Bell --help"
    // prints the usage and deletes nothing.
    for (const std::string& word : rest) {
        if (word == "--help" || word == "-h") {
            std::printf("%s", kPresetFileUsage);
            return kExitOk;
        }
    }
    for (const auto& command : kPresetFileCommands) {
        if (words.front() == command.word) {
            return command.run(command.ownOptions ? rest : ParseCommandLine(rest, {}).positional);
        }
    }
    // Reached when the word is not in the table, which IsPresetFileCommand lets a caller find out
    // beforehand.
    throw CliError{"presets: '" + words.front() + "' is no command on saved presets"};
}

} // namespace cli
