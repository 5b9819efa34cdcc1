#include "cli/info_commands.h"

#include "cli/cli_error.h"
#include "cli/commands.h"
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

constexpr UINT kPlugInNameString = 5;

bool WantsHelp(const std::vector<std::string>& words, const char* usage) {
    const CommandLine line = ParseCommandLine(words, {{"--help", false}, {"-h", false}});
    if (Given(line, "--help") || Given(line, "-h")) {
        std::printf("%s", usage);
        return true;
    }
    return false;
}

void PrintPresets(const ToolEntry& tool, const ToolCommand* command) {
    std::printf("%s", tool.itemText);
    if (command != nullptr) {
        std::printf(" (cvnsyn %s)", command->command.c_str());
    }
    std::printf("\n");
    standin::Document* document = standin::CreateDocument(kDefaultDocumentRate, 1);
    const PresetListing listing = ListBuiltInPresets(tool, document);
    standin::DestroyDocument(document);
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

int RunToolsCommand(const std::vector<std::string>& words) {
    if (WantsHelp(words, "usage: cvnsyn tools\n\nThe plug-in's descriptor and tool table, as "
                         "the host reads them.\n")) {
        return kExitOk;
    }
    const CommandLine line = ParseCommandLine(words, {});
    if (!line.positional.empty()) {
        throw CliError{"tools: unexpected '" + line.positional.front() + "'"};
    }
    const PlugIn& plugIn = LoadPlugIn();
    const PlugInDescriptor& descriptor = *plugIn.descriptor;
    std::printf("%s %u.%u build %u\n", PlugInString(plugIn, kPlugInNameString).c_str(),
                descriptor.version >> 24, (descriptor.version >> 16) & 0xFFu,
                descriptor.version & 0xFFFFu);
    std::printf("%-4s %-8s %-30s %-7s %s\n", "row", "command", "menu", "tool id", "description");
    for (uint32_t row = 0; row < descriptor.toolCount; ++row) {
        const ToolEntry& tool = descriptor.tools[row];
        const ToolCommand* command = ToolCommandForItem(tool.itemText);
        const std::string menu = std::string(tool.groupText) + " > " + tool.itemText;
        std::printf("%-4u %-8s %-30s %-7u %s\n", row,
                    command != nullptr ? command->command.c_str() : "-", menu.c_str(), tool.toolId,
                    PlugInString(plugIn, tool.descriptionId).c_str());
    }
    return kExitOk;
}

int RunPresetsCommand(const std::vector<std::string>& words) {
    if (!words.empty() && IsPresetFileCommand(words.front())) {
        return RunPresetFileCommand(words);
    }
    if (std::find(words.begin(), words.end(), "--configurations") != words.end()) {
        const CommandLine line = ParseCommandLine(words, {{"--configurations", false}});
        if (line.positional != std::vector<std::string>{"fm"}) {
            throw CliError{"presets: --configurations are the FM tool's: cvnsyn presets fm "
                           "--configurations"};
        }
        std::printf("%s", FmConfigurationsHelp().c_str());
        return kExitOk;
    }
    if (WantsHelp(words, "usage: cvnsyn presets [simple|fm|dtmf]\n"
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

int RunCompleteCommand(const std::vector<std::string>& words) {
    if (words.size() > 3) {
        throw CliError{"--complete takes a tool, one of its options and a key of its value"};
    }
    if (words.empty()) {
        for (const std::string& word : CommandWords()) {
            std::printf("%s\n", word.c_str());
        }
        return kExitOk;
    }
    const ToolCommand* tool = FindToolCommand(words[0]);
    if (tool == nullptr) {
        return kExitOk;
    }
    if (words.size() == 1) {
        for (const OptionName& option : RenderOptions(*tool)) {
            if (option.takesValue) {
                std::printf("%s\n", option.name.c_str());
            }
        }
        return kExitOk;
    }
    if (words[1] == "--at" && words.size() == 2) {
        for (const FieldChoice& choice : kInsertChoices) {
            std::printf("%s\n", choice.word);
        }
    }
    const ToolOption* option = FindToolOption(*tool, words[1]);
    const ToolField* field = option != nullptr ? option->field : nullptr;
    if (field != nullptr && field->control == FieldControl::Operator) {
        if (words.size() == 2) {
            for (const std::string& key : FmOperatorKeyNames()) {
                std::printf("%s=\n", key.c_str());
            }
            return kExitOk;
        }
        field = FindFmOperatorKey(words[2]);
    } else if (words.size() == 3) {
        field = nullptr;
    }
    for (uint32_t i = 0; field != nullptr && i < field->choiceCount; ++i) {
        std::printf("%s\n", field->choices[i].word);
    }
    return kExitOk;
}

} // namespace cli
