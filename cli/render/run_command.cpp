#include "cli/render/run_command.h"

#include "audiofile/label_table.h"
#include "cli/cli_error.h"
#include "cli/host/audio_output.h"
#include "cli/host/file_failure.h"
#include "cli/host/plugin_host.h"
#include "cli/options/command_line.h"
#include "cli/options/common_options.h"
#include "cli/render/labels.h"
#include "cli/render/render_step.h"
#include "cli/render/result_options.h"
#include "cli/render/run_script.h"
#include "cli/tools/tool_commands.h"
#include "outfile/separate_files.h"
#include "outfile/text_input.h"
#include "standin/kernel/documents.h"
#include "standin/progress/progress_display.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cli {

namespace {

const char kRunUsage[] =
    "usage: cvnsyn run SCRIPT|- [--labels FILE] [--markers] [--quiet] [-o OUT]\n"
    "                  [--play [--device NAME]] [--plot PICTURE]\n"
    "\n"
    "Renders the steps of a script into one document and writes it once, to OUT.\n"
    "Each line of SCRIPT (- reads standard input) is one simple, fm or dtmf command\n"
    "as typed after cvnsyn, with its presets and options, less -o: the first line's\n"
    "--rate and --channels (or its --into file) make the document, and each later\n"
    "step goes where its --at says (default: the end). Words are split and quoted\n"
    "as a shell does ('a b', \"a b\", a\\ b; a \\ at the end of a line continues it\n"
    "on the next); no shell is run. # begins a comment;\n"
    "blank lines are skipped. Lines between \"repeat N {\" and \"}\" are rendered N\n"
    "times. Every line is checked before anything renders (only a --cursor past the\n"
    "end of the document as the earlier steps leave it is found at its step); the\n"
    "result is the one the separate commands would give, each after the first\n"
    "--into the result.\n"
    "\n"
    "Options:\n";

// The options of the run command's help, in its order.
const char* const kRunHelpOptions[] = {"--labels", "--markers", "--quiet", "-o",
                                       "--play",   "--device",  "--plot"};

const char kRunExample[] = "\n"
                           "Example:\n"
                           "  simple --shape sine --frequency 1000 --amplitude -20 --length 1\n"
                           "  simple --amplitude -96 --length 0.05    # a gap\n"
                           "  repeat 3 {\n"
                           "    dtmf --tone 0.1 --break 0.05 '555 1234'\n"
                           "  }\n";

// The most bytes a script file may hold.
constexpr size_t kMaxScriptBytes = size_t{64} << 20;

std::string RunHelp() {
    std::string text = kRunUsage;
    for (const char* name : kRunHelpOptions) {
        text += RunOptionHelp(name);
    }
    return text + kRunExample;
}

CliError AtLine(const ScriptLine& line, const CliError& error) {
    return CliError{"line " + std::to_string(line.number) + ": " + error.message, error.exitStatus};
}

// The first option given on `line` of those with `use`; null if none.
const OptionUse* FirstGivenOf(const CommandLine& line, CommonOptionUse use) {
    for (const OptionUse& given : line.options) {
        const CommonOption* option = FindCommonOption(given.name);
        if (option != nullptr && (option->uses & use) != 0) {
            return &given;
        }
    }
    return nullptr;
}

// `line` going --at end unless it says where its step goes.
CommandLine GoingAtEnd(CommandLine line) {
    if (!Given(line, "--at")) {
        line.options.push_back({"--at", "end"});
    }
    return line;
}

// A step's command and options, checked without a document.
struct StepLine {
    const ToolCommand* tool;
    CommandLine line;
};

StepLine ReadStepLine(const ScriptLine& script, bool first) {
    const std::string& command = script.words.front();
    const ToolCommand* tool = FindToolCommand(command);
    if (tool == nullptr) {
        std::string tools;
        for (const ToolCommand& each : ToolCommands()) {
            tools += (tools.empty() ? "" : ", ") + each.command;
        }
        throw CliError{QuotedWord(command) + " is no render command (a line is one of " + tools +
                       " with its options)"};
    }
    const std::vector<std::string> words(script.words.begin() + 1, script.words.end());
    StepLine step{tool, ParseCommandLine(words, RenderOptions(*tool))};
    if (Given(step.line, "--help") || Given(step.line, "-h")) {
        throw CliError{"--help is no step (cvnsyn " + command + " --help describes the options)"};
    }
    if (const OptionUse* misplaced = FirstGivenOf(step.line, kRunLineOnly)) {
        throw CliError{misplaced->name + " goes on the command line of cvnsyn run"};
    }
    if (!first) {
        if (const OptionUse* misplaced = FirstGivenOf(step.line, kFirstLineOnly)) {
            throw CliError{misplaced->name +
                           " belongs on the first line, which makes the document"};
        }
        step.line = GoingAtEnd(std::move(step.line));
    }
    CheckStepLine(*tool, step.line);
    return step;
}

StepLine ReadStepLineAt(const Script& script, size_t i, size_t firstLine) {
    return ReadStepLine({script.lines[i].number, LineWords(script.lines[i]), {}}, i == firstLine);
}

// Every line read and checked once, as it is read, before any block is
// repeated and before anything renders; a repeated line's steps are its
// index. What a line said is read again from its words where it is needed:
// the script holds each line once, as words.
Script ReadCheckedScript(const std::string& path) {
    std::string text;
    ThrowIfFailed(outfile::ReadTextInput(path, kMaxScriptBytes,
                                         "the script on standard input is larger than 64 MiB",
                                         "cannot read the script from standard input", &text));
    Script script = ReadScript(text, [](const ScriptLine& line, bool first) {
        try {
            ReadStepLine(line, first);
        } catch (const CliError& error) {
            throw AtLine(line, error);
        }
    });
    if (script.steps.empty()) {
        throw CliError{"the script has no steps"};
    }
    return script;
}

// Whether a step's tool passes over its samples more than once.
bool RereadsSamples(const Script& script) {
    for (const ScriptLine& line : script.lines) {
        const std::vector<std::string> words = LineWords(line);
        const ToolCommand* tool = words.empty() ? nullptr : FindToolCommand(words.front());
        if (tool != nullptr && tool->hooks.rereadsSamples) {
            return true;
        }
    }
    return false;
}

// The document the first step's line makes, ready for the steps: `output`
// opened for it.
DocumentPtr StartDocument(const Script& script, size_t firstLine, const CommandLine& line,
                          OutputFile* output) {
    DocumentPtr document;
    try {
        document = MakeStartDocument(line, output);
    } catch (const CliError& error) {
        throw AtLine(script.lines[firstLine], error);
    }
    OpenForRenders(document.get(), output);
    if (output != nullptr) {
        // As a render command's: the samples written once, into the output's
        // own file, and held in memory between the passes of a tool that
        // passes over them more than once. Steps that move samples written
        // before (--at start, --at cursor) leave them out of order, and the
        // file is then written whole (OutputFile::Write).
        output->HoldSamplesOf(document.get(), RereadsSamples(script));
    }
    return document;
}

// The steps of a script as it renders them. Every line that renders is
// prepared before the first step renders (its preset found, its values
// read). A line that renders more than once, or saves a preset, keeps its
// prepared step; one that renders once is prepared again, from its words,
// when it renders.
class ScriptSteps {
  public:
    ScriptSteps(const Script& script, size_t firstLine, standin::Document* document)
        : script_(script), firstLine_(firstLine), document_(document),
          rendersAt_(script.lines.size(), false), rendersAgain_(script.lines.size(), false),
          kept_(script.lines.size()) {
        for (const int32_t line : script.steps) {
            const size_t i = static_cast<size_t>(line);
            rendersAgain_[i] = rendersAt_[i];
            rendersAt_[i] = true;
        }
        for (size_t i = 0; i < script.lines.size(); ++i) {
            if (!rendersAt_[i]) {
                continue; // in a block repeated 0 times
            }
            try {
                std::unique_ptr<PreparedStep> step = Prepare(i);
                if (rendersAgain_[i] || Given(step->line, "--save-preset")) {
                    kept_[i] = std::move(step);
                }
            } catch (const CliError& error) {
                throw AtLine(script.lines[i], error);
            }
        }
    }

    // The step of line `i` ready to render: its kept one, else `*once`
    // prepared for it.
    PreparedStep& Step(size_t i, std::unique_ptr<PreparedStep>* once) {
        if (kept_[i] == nullptr) {
            *once = Prepare(i);
            return **once;
        }
        return *kept_[i];
    }

    // The line of `i` whose preset is saved once the result is out, with
    // what its step accepted; null where none is.
    const PreparedStep* Saving(size_t i) const { return rendersAt_[i] ? kept_[i].get() : nullptr; }

  private:
    std::unique_ptr<PreparedStep> Prepare(size_t i) {
        const StepLine read = ReadStepLineAt(script_, i, firstLine_);
        return std::make_unique<PreparedStep>(
            PrepareStep(*read.tool, FindToolEntry(*read.tool), read.line, document_));
    }

    const Script& script_;
    size_t firstLine_;
    standin::Document* document_;
    std::vector<bool> rendersAt_;
    std::vector<bool> rendersAgain_;
    std::vector<std::unique_ptr<PreparedStep>> kept_;
};

// What the steps rendered: the labels of them all, where the later
// insertions moved them, and the records of the lines that save a preset.
struct RenderedScript {
    LabelTable labels;
    std::map<size_t, AcceptedRecord> accepted;
};

RenderedScript RenderSteps(const Script& script, ScriptSteps* steps,
                           const CommandLine& firstLineLater, const ResultOptions& result,
                           standin::Document* document, OutputFile* output) {
    RenderedScript done;
    const bool withLabels = result.labelsPath != nullptr || result.markers;
    std::vector<bool> warned(script.lines.size(), false);
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const size_t line = static_cast<size_t>(script.steps[i]);
        std::unique_ptr<PreparedStep> once; // of a line that renders once
        PreparedStep* step = nullptr;
        RenderedStep rendered;
        // A repeated line's warnings are said once, at its first step.
        const std::string warnings =
            warned[line] ? kNoWarnings : "line " + std::to_string(script.lines[line].number) + ": ";
        warned[line] = true;
        try {
            step = &steps->Step(line, &once);
            SetCursor(step->line, document);
            rendered = RenderStep(*step, document, result.quiet, withLabels, warnings);
        } catch (const CliError& error) {
            throw AtLine(script.lines[line], error);
        }
        standin::ForgetUndoSteps(document); // nothing is undone: a run holds no history
        if (i == 0) {                       // the first line's later steps, if it repeats
            step->line = firstLineLater;
            step->request.line = firstLineLater;
        }
        if (rendered.hasInsertion) {
            if (output != nullptr) {
                output->MoveWithInsertion(rendered.insertStart, rendered.insertCount);
            }
            done.labels.MoveWithInsertion(rendered.insertStart, rendered.insertCount);
        }
        done.labels.Add(rendered.labels);
        if (Given(step->line, "--save-preset")) {
            done.accepted[line] = std::move(rendered.accepted); // saved once the result is out
        }
    }
    return done;
}

// How the run puts out its result: as "run", summed up with its steps,
// drawn under the script's name, each line's preset saved; its playing
// messages name all that was written ("a.wav and a.png").
ResultEnding RunEnding(const std::string& scriptPath, const Script& script,
                       const ScriptSteps& steps, const RenderedScript& rendered,
                       int32_t framesBefore) {
    ResultEnding ending;
    ending.name = "run";
    const size_t count = script.steps.size();
    ending.summaryHead = std::to_string(count) + " step" + (count == 1 ? "" : "s") + ", ";
    ending.framesBefore = framesBefore;
    ending.origin = [&scriptPath] {
        plot::PlotOrigin origin;
        origin.title = "cvnsyn run " + scriptPath;
        return origin;
    };
    ending.labels = &rendered.labels;
    ending.savePresets = [&steps, &rendered](const std::string& written) {
        for (const auto& [line, accepted] : rendered.accepted) {
            if (const PreparedStep* step = steps.Saving(line)) {
                SaveStepPreset(step->line, accepted, written);
            }
        }
    };
    ending.playsAsWritten = true;
    return ending;
}

} // namespace

int RunScriptCommand(const std::vector<std::string>& words) {
    const CommandLine options = ParseCommandLine(words, CommonOptionNames(kRunUse));
    if (Given(options, "--help") || Given(options, "-h")) {
        std::fputs(RunHelp().c_str(), stdout);
        return kExitOk;
    }
    if (options.positional.size() != 1) {
        throw CliError{options.positional.empty()
                           ? "no script: give a file, or - for standard input (see --help)"
                           : "one script only; quote its name if it holds blanks"};
    }
    const ResultOptions result = ReadResultOptions(options);
    const std::string& scriptPath = options.positional.front();
    CheckResultFiles(result, {{"the script", scriptPath, STDIN_FILENO}}, {});

    const Script script = ReadCheckedScript(scriptPath);
    // The first step's line, when it is repeated, goes --at end from its
    // second step on.
    const size_t firstLine = static_cast<size_t>(script.steps.front());
    const StepLine first = ReadStepLineAt(script, firstLine, firstLine);
    const CommandLine firstLineLater = GoingAtEnd(first.line);
    if (const std::string* into = LastValue(first.line, "--into")) {
        ThrowIfFailed(outfile::CheckSeparateFiles(BesideFiles(result), {{"--into", *into}}));
    }

    std::unique_ptr<OutputFile> output;
    if (result.outPath != nullptr) {
        output = std::make_unique<OutputFile>(*result.outPath);
    }
    DocumentPtr document = StartDocument(script, firstLine, first.line, output.get());
    ScriptSteps steps(script, firstLine, document.get());
    const int32_t framesBefore = standin::FrameCount(document.get());
    RenderedScript rendered =
        RenderSteps(script, &steps, firstLineLater, result, document.get(), output.get());

    // The labels as markers, where the insertions after each step moved them
    // (as they moved the document's own markers), written after the
    // document's own from the table itself.
    if (result.markers && output != nullptr) {
        output->AddMarkers(&rendered.labels);
    }
    PutOutResult(result, *document, output.get(),
                 RunEnding(scriptPath, script, steps, rendered, framesBefore));
    return kExitOk;
}

} // namespace cli
