#include "cli/render/render_command.h"

#include "audiofile/label_table.h"
#include "cli/cli_error.h"
#include "cli/host/audio_output.h"
#include "cli/host/plugin_host.h"
#include "cli/options/command_line.h"
#include "cli/options/common_options.h"
#include "cli/render/plot_origin.h"
#include "cli/render/render_step.h"
#include "cli/render/result_options.h"
#include "standin/kernel/documents.h"

#include <cstdio>
#include <memory>

namespace cli {

namespace {

// Below the common options in the help of the render commands.
const char kRenderNotes[] =
    "\n"
    "Values are given as they are typed into the tool's dialog, and pass through its\n"
    "own reading and validation: out-of-range values are clamped as the dialog does,\n"
    "with a warning that gives the value used.\n"
    "\n"
    "A square, saw, triangle or absolute sine (and in FM every periodic shape of a\n"
    "modulated operator or one with feedback, the sine included) counts its cycle in\n"
    "whole samples, the period rate / frequency truncated: at 44100 Hz, 1000 Hz plays\n"
    "at 1002.27 Hz (44 samples), 3000 Hz at 3150 Hz (14). A warning gives the\n"
    "frequency played whenever it lies more than 0.1 % from the one asked.\n"
    "\n"
    "Exit status:\n"
    "  0                    done\n"
    "  2                    bad input or failure: nothing written, unless the message\n"
    "                       says that only the preset or the --plot picture could not\n"
    "                       be saved\n"
    "  130                  interrupted (Ctrl-C): nothing written, or a stream (-o -, a\n"
    "                       FIFO) stopped where the message says; during --play the\n"
    "                       file stays written\n"
    "A sound device that cannot be opened fails a run that only plays (2); with -o\n"
    "the file is written and a warning says that nothing was played.\n";

// The command as the user gave it, for the picture's title.
std::string CommandTitle(const ToolCommand& tool, const std::vector<std::string>& words) {
    std::string title = "cvnsyn " + tool.command;
    for (const std::string& word : words) {
        const bool plain = !word.empty() && word.find_first_of(" \t'\"\\$*?#") == std::string::npos;
        title += " " + (plain ? word : "\"" + word + "\"");
    }
    return title;
}

// The document of a render command's line, made ready for the render:
// `output` opened for it.
DocumentPtr StartDocument(const ToolCommand& tool, const CommandLine& line, OutputFile* output) {
    DocumentPtr document = MakeStartDocument(line, output);
    OpenForRenders(document.get(), output);
    if (output != nullptr) {
        // A tool that passes over its samples more than once (FM, once per
        // operator) has them held in memory between the passes (as far as
        // that holds them). The others write each sample once, straight
        // into the output's file.
        output->HoldSamplesOf(document.get(), tool.hooks.rereadsSamples);
    }
    SetCursor(line, document.get());
    return document;
}

// What made the picture of a render command's result.
plot::PlotOrigin PictureOrigin(const ToolCommand& tool, const std::vector<std::string>& words,
                               const RenderedStep& rendered, const standin::Document& document) {
    const AcceptedRecord& accepted = rendered.accepted;
    const bool inserted = rendered.hasInsertion;
    plot::PlotOrigin origin =
        accepted.read
            ? RenderOrigin(LoadPlugIn(), tool, accepted.validated, accepted.group.fieldFormat,
                           inserted ? rendered.insertStart : 0, inserted ? rendered.insertCount : 0,
                           document.context.sampleRate)
            : plot::PlotOrigin{};
    origin.title = CommandTitle(tool, words);
    return origin;
}

} // namespace

std::string RenderCommandsHelp() {
    return CommonOptionsHelp() + kRenderNotes;
}

int RunRenderCommand(const ToolCommand& tool, const std::vector<std::string>& words) {
    const CommandLine line = ParseCommandLine(words, RenderOptions(tool));
    if (Given(line, "--help") || Given(line, "-h")) {
        std::printf("%s%s", tool.usage.c_str(), RenderCommandsHelp().c_str());
        return kExitOk;
    }
    CheckStepLine(tool, line);
    const ResultOptions result = ReadResultOptions(line);
    std::vector<outfile::NamedFile> read;
    if (const std::string* into = LastValue(line, "--into")) {
        read.push_back({"--into", *into});
    }
    CheckResultFiles(result, {}, read);

    std::unique_ptr<OutputFile> output;
    if (result.outPath != nullptr) {
        output = std::make_unique<OutputFile>(*result.outPath);
    }
    const ToolEntry& entry = FindToolEntry(tool);
    DocumentPtr document = StartDocument(tool, line, output.get());
    const PreparedStep prepared = PrepareStep(tool, entry, line, document.get());
    const int32_t framesBefore = standin::FrameCount(document.get());
    const RenderedStep rendered = RenderStep(prepared, document.get(), result.quiet,
                                             result.labelsPath != nullptr || result.markers);
    if (result.markers) {
        AddLabelMarkers(rendered.labels, document.get());
    }

    // The insertion, as the host recorded it for undo, moves what the --into
    // file holds at positions in its audio (sampler loops).
    if (output != nullptr && rendered.hasInsertion) {
        output->MoveWithInsertion(rendered.insertStart, rendered.insertCount);
    }
    const LabelTable labels(rendered.labels);
    ResultEnding ending;
    ending.name = tool.command;
    ending.framesBefore = framesBefore;
    ending.origin = [&] { return PictureOrigin(tool, words, rendered, *document); };
    ending.labels = &labels;
    ending.savePresets = [&](const std::string& written) {
        SaveStepPreset(line, rendered.accepted, written);
    };
    PutOutResult(result, *document, output.get(), ending);
    return kExitOk;
}

} // namespace cli
