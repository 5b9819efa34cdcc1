/*
 * Lists the built-in and saved presets of the plug-in's tools, prints one preset's values, or
 * prints the FM configurations. RunPresetsCommand settles the request in a fixed order: commands
 * on saved presets are handed on first, then --configurations and help are answered, and only then
 * is the plug-in loaded. A listing walks the plug-in's own tool table and gives each entry to
 * PrintPresets, which asks for the presets through a short-lived document. PresetsCommandWords
 * serves shell completion and prints nothing.
 */
#include "cli/presets/presets_command.h"

#include "cli/cli_error.h"
#include "cli/host/plugin_host.h"
#include "cli/options/command_line.h"
#include "cli/options/common_options.h"
#include "cli/presets/preset_details.h"
#include "cli/presets/preset_files.h"
#include "cli/render/render_step.h"
#include "cli/tools/fm_configurations_help.h"
#include "cli/tools/tool_commands.h"
#include "standin/kernel/documents.h"

#include <algorithm>
#include <cstdio>

namespace cli {

namespace {

// A null command means the plug-in's entry has no cvnsyn command of its own; it is still listed,
// just without the command in brackets.
void PrintPresets(const ToolEntry& tool, const ToolCommand* command) {
    std::printf("%s", tool.itemText);
    if (command != nullptr) {
        std::printf(" (cvnsyn %s)", command->command.c_str());
    }
    std::printf("\n");
    // The document exists only for the query and is destroyed before anything of the listing is
    // printed, so the listing must not depend on it.
    standin::Document* document = standin::CreateDocument(kDefaultDocumentRate, 1);
    const PresetListing listing = ListBuiltInPresets(tool, document);
    standin::DestroyDocument(document);
    // Returning here leaves out the saved presets too, not only the built-in ones.
    if (!listing.dialogRan) {
        std::printf("  not available yet\n");
        return;
    }
    std::printf("  built-in:\n");
    for (const BuiltInPreset& preset : listing.presets) {
        std::printf("    %-3d %s\n", preset.row,
                    preset.name.empty() ? "(default)" : preset.name.c_str());
    }
    std::printf("  saved:\n");
    // An unreadable store and an empty one are told apart, so that a failure does not pass for
    // "(none)".
    if (!listing.storeError.empty()) {
        std::printf("    (%s)\n", listing.storeError.c_str());
    } else if (listing.storedNames.empty()) {
        std::printf("    (none)\n");
    }
    for (const std::string& name : listing.storedNames) {
        std::printf("    %s\n", name.c_str());
    }
}

} // namespace

int RunPresetsCommand(const std::vector<std::string>& words) {
    // This must come before the help check, so that "presets export --help" reaches the export
    // command's own help.
    if (!words.empty() && IsPresetFileCommand(words.front())) {
        return RunPresetFileCommand(words);
    }
    if (std::find(words.begin(), words.end(), "--configurations") != words.end()) {
        const CommandLine line = ParseCommandLine(words, {{"--configurations", false}});
        // Exactly the one word fm is accepted: no tool, another tool or an extra word is refused.
        if (line.positional != std::vector<std::string>{"fm"}) {
            throw CliError{"presets: --configurations are the FM tool's: cvnsyn presets fm "
                           "--configurations"};
        }
        std::printf("%s", FmConfigurationsHelp().c_str());
        return kExitOk;
    }
    if (PrintsHelp(words,
                   "usage: cvnsyn presets [simple|fm|dtmf]\n"
                   "       cvnsyn presets simple|fm|dtmf NAME|ROW\n"
                   "       cvnsyn presets fm --configurations\n"
                   "       cvnsyn presets export|import|delete|rename ... (cvnsyn presets "
                   "export --help)\n\n"
                   "The built-in presets of each tool (by row and name) and the saved ones;\n"
                   "with a preset, its values as the command line that gives them; the FM\n"
                   "tool's 13 configurations, each as its structure and in words.\n")) {
        return kExitOk;
    }
    const CommandLine line = ParseCommandLine(words, {});
    if (line.positional.size() > 2) {
        throw CliError{"presets: a tool and one preset at most (quote a name with blanks)"};
    }
    const PlugIn& plugIn = LoadPlugIn();
    // Null stands for every tool; an unknown tool name throws here, after the plug-in has loaded.
    const ToolCommand* only =
        line.positional.empty() ? nullptr : &NamedTool(line.positional.front());
    if (line.positional.size() == 2) {
        PrintPresetDetails(FindToolEntry(*only), *only, line.positional[1]);
        return kExitOk;
    }
    bool first = true;
    for (uint32_t row = 0; row < plugIn.descriptor->toolCount; ++row) {
        const ToolEntry& tool = plugIn.descriptor->tools[row];
        const ToolCommand* command = ToolCommandForItem(tool.itemText);
        // Compared by address, so NamedTool and ToolCommandForItem have to hand out entries of the
        // same table.
        if (only != nullptr && command != only) {
            continue;
        }
        if (!first) {
            std::printf("\n");
        }
        first = false;
        PrintPresets(tool, command);
    }
    return kExitOk;
}

std::vector<std::string> PresetsCommandWords(const std::string& after) {
    std::vector<std::string> words;
    const std::vector<std::string> takingTool = PresetFileCommandWords(true);
    // A word that is neither empty nor in takingTool falls through both tests and yields an empty
    // list.
    if (after.empty() ||
        std::find(takingTool.begin(), takingTool.end(), after) != takingTool.end()) {
        for (const ToolCommand& tool : ToolCommands()) {
            words.push_back(tool.command);
        }
    }
    if (after.empty()) {
        const std::vector<std::string> commands = PresetFileCommandWords();
        words.insert(words.end(), commands.begin(), commands.end());
        words.push_back("--help");
    }
    return words;
}

} // namespace cli
