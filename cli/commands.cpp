/*
 * One table maps a command word to its function and its help entry, and both lookups walk it from
 * the top. A word may fill several rows, for several help entries or for none. Dispatch uses the
 * first matching row, while the word list leaves out rows without an entry.
 */
#include "cli/commands.h"

#include "cli/info_commands.h"
#include "cli/presets/presets_command.h"
#include "cli/program_help.h"
#include "cli/render/play_command.h"
#include "cli/render/plot_command.h"
#include "cli/render/run_command.h"
#include "cli/tools/tool_commands.h"

namespace cli {

// Rows sharing a word must stand together and name the same function, since only the first is ever
// run.
const Command kCommands[] = {
    {"presets", RunPresetsCommand, "presets [TOOL]", "the built-in and saved presets of each tool"},
    {"presets", RunPresetsCommand, "presets export|import|delete|rename",
     "saved presets shared as files, removed, renamed"},
    {"tools", RunToolsCommand, "tools", "the tool table as the host sees it"},
    {"play", RunPlayCommand, "play FILE", "play an audio file through the sound device"},
    {"plot", RunPlotCommand, "plot FILE -o PICTURE",
     "draw an audio file: waveform, spectrogram (.png or .svg)"},
    {"run", RunScriptCommand, "run SCRIPT|-",
     "render a script of simple, fm and dtmf steps into one file"},
    {"--version", RunVersionCommand, "--version", "the plug-in's version"},
    {"--help", RunHelpCommand, "--help", "this text; cvnsyn COMMAND --help describes one command"},
    {"-h", RunHelpCommand, nullptr, nullptr},
    {"help", RunHelpCommand, nullptr, nullptr},
    {"--complete", RunCompleteCommand, nullptr, nullptr},
};
const size_t kCommandCount = sizeof kCommands / sizeof kCommands[0];

const Command* FindCommand(const std::string& word) {
    for (size_t i = 0; i < kCommandCount; ++i) {
        if (word == kCommands[i].word) {
            return &kCommands[i];
        }
    }
    return nullptr;
}

std::vector<std::string> CommandWords() {
    std::vector<std::string> words;
    for (size_t i = 0; i < kCommandCount; ++i) {
        // Comparing with the last word pushed drops repeats only because such rows are neighbours:
        // the two "presets" rows give one word.
        if (kCommands[i].entry != nullptr && (words.empty() || words.back() != kCommands[i].word)) {
            words.push_back(kCommands[i].word);
        }
    }
    for (const ToolCommand& tool : ToolCommands()) {
        words.push_back(tool.command);
    }
    return words;
}

} // namespace cli
