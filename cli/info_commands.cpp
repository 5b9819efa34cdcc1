#include "cli/info_commands.h"

#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/host/plugin_host.h"
#include "cli/options/command_line.h"
#include "cli/presets/presets_command.h"
#include "cli/render/render_step.h"
#include "cli/tools/tool_commands.h"

#include <cstdio>

namespace cli {

namespace {

// The string id under which PlugInString finds the name that heads the tools listing.
constexpr UINT kPlugInNameString = 5;

} // namespace

int RunToolsCommand(const std::vector<std::string>& words) {
    if (PrintsHelp(words, "usage: cvnsyn tools\n\nThe plug-in's descriptor and tool table, as "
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
    if (words[0] == "presets") {
        for (const std::string& word : PresetsCommandWords(words.size() == 2 ? words[1] : "")) {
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
