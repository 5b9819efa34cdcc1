/*
 * Carries out cvnsyn run: the script is read and checked line by line, its steps are rendered into
 * one document, and that document goes to a file, a picture, the sound device or several of these.
 * script.steps holds indices into script.lines, and the vectors rendersAt, rendersAgain, prepared
 * and warned are indexed by line in the same way, so a repeated line shares one entry.
 * ReadStepLine serves both the first check and the later preparation of a step. Checks come before
 * the output is made, preparation before rendering, and presets are saved after the result is out.
 * Failures travel as CliError, and AtLine adds the script line to them.
 */
#include "cli/run_command.h"

#include "cli/audio_output.h"
#include "cli/cli_error.h"
#include "cli/command_line.h"
#include "audiofile/label_table.h"
#include "cli/labels.h"
#include "cli/labels_file.h"
#include "cli/frequency_axis_options.h"
#include "cli/plot_command.h"
#include "cli/document_stream.h"
#include "cli/plugin_host.h"
#include "cli/render_command.h"
#include "cli/run_script.h"
#include "cli/tool_commands.h"
#include "cli/file_failure.h"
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

const char kRunHelp[] =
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
    "Options:\n"
    "  --labels FILE        what each step put where, one row per step and per dial\n"
    "                       character: a label track (start, end, text; seconds)\n"
    "                       or JSON (FILE ending in .json, with frames); - prints it\n"
    "  --markers            the same rows as named markers in the result\n"
    "  --quiet              no progress bar and no summary\n"
    "  -o OUT               the result, as for the render commands (see cvnsyn\n"
    "                       simple --help)\n"
    "  --play               play the result through the sound device (after writing\n"
    "                       -o OUT, or instead of a file); Ctrl-C stops it\n"
    "  --device NAME        the output device --play uses (cvnsyn play --list-devices)\n"
    "  --plot PICTURE       draw the result (.png or .svg), as cvnsyn plot does, with\n"
    "                       --frequency-axis log|linear and --frequency-range LOW-HIGH\n"
    "\n"
    "Example:\n"
    "  simple --shape sine --frequency 1000 --amplitude -20 --length 1\n"
    "  simple --amplitude -96 --length 0.05    # a gap\n"
    "  repeat 3 {\n"
    "    dtmf --tone 0.1 --break 0.05 '555 1234'\n"
    "  }\n";

// The most bytes a script file may hold.
constexpr size_t kMaxScriptBytes = size_t{64} << 20;

// The options of the run command itself; a step's line takes none of them.
const std::vector<OptionName> kRunOptions = {
    {"--help", false},           {"-h", false},
    {"--labels", true},          {"--markers", false},
    {"--quiet", false},          {"-o", true},
    {"--play", false},           {"--plot", true},
    {"--device", true},          {"--frequency-axis", true},
    {"--frequency-range", true},
};

// Options that only the run command line takes, and those that only the
// first step's line takes (they make the document).
const char* const kRunOnlyOptions[] = {
    "-o",     "--labels", "--markers",        "--play",
    "--plot", "--device", "--frequency-axis", "--frequency-range"};
const char* const kFirstLineOptions[] = {"--into", "--rate", "--channels", "--convert"};

CliError AtLine(const ScriptLine& line, const CliError& error) {
    return CliError{"line " + std::to_string(line.number) + ": " + error.message, error.exitStatus};
}

// A step's command and options, checked without a document.
struct StepLine {
    // Points at the entry FindToolCommand returned; it is not owned here.
    const ToolCommand* tool;
    // The options after the command's name, with "--at end" added by ReadStepLine where a later
    // line gave no --at.
    CommandLine line;
};

// Turns one line's words into a tool and its parsed options, or throws a CliError without the
// line's number, which the callers add. The line needs at least one word, as front() is taken
// unchecked. `first` lets the options that make the document through and leaves a missing --at
// missing.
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
    for (const char* option : kRunOnlyOptions) {
        if (Given(step.line, option)) {
            throw CliError{std::string(option) + " goes on the command line of cvnsyn run"};
        }
    }
    // By the second line the document exists, with its rate and channels settled. The default
    // place is written into the options as if it had been typed: "simple --length 0.5" is read as
    // "simple --length 0.5 --at end", so the code after this needs no separate case for it.
    if (!first) {
        for (const char* option : kFirstLineOptions) {
            if (Given(step.line, option)) {
                throw CliError{std::string(option) +
                               " belongs on the first line, which makes the document"};
            }
        }
        if (!Given(step.line, "--at")) {
            step.line.options.push_back({"--at", "end"});
        }
    }
    // Comes after the default --at is added, so the line is checked in the form in which it will
    // render.
    CheckStepLine(*tool, step.line);
    return step;
}

} // namespace

// Returns kExitOk for help and for a finished run; every failure found here leaves as a CliError.
// The order of the steps matters: until OutputFile is made, a mistake on the command line or in
// the script costs nothing.
int RunScriptCommand(const std::vector<std::string>& words) {
    const CommandLine options = ParseCommandLine(words, kRunOptions);
    if (Given(options, "--help") || Given(options, "-h")) {
        std::fputs(kRunHelp, stdout);
        return kExitOk;
    }
    if (options.positional.size() != 1) {
        throw CliError{options.positional.empty()
                           ? "no script: give a file, or - for standard input (see --help)"
                           : "one script only; quote its name if it holds blanks"};
    }
    // For this and the other LastValue results, null means that the option was not given.
    const std::string* outPath = LastValue(options, "-o");
    const bool play = Given(options, "--play");
    const std::string* plotPath = LastValue(options, "--plot");
    // One of the three is enough. --labels alone is not, since it describes a result and is none
    // itself.
    if (outPath == nullptr && !play && plotPath == nullptr) {
        throw CliError{"no output: give -o OUT (a file, or - for standard output), --play or "
                       "--plot PICTURE"};
    }
    if (plotPath != nullptr && !plot::IsPlotPath(*plotPath)) {
        throw CliError{"--plot " + *plotPath + ": the picture's name ends in .png or .svg"};
    }
    // The axis values are read even without --plot, so a malformed value is reported before the
    // missing picture is.
    const plot::FrequencyAxis axis = ReadFrequencyAxis(options);
    if (plotPath == nullptr &&
        (Given(options, "--frequency-axis") || Given(options, "--frequency-range"))) {
        throw CliError{"--frequency-axis and --frequency-range describe the --plot picture; give "
                       "--plot PICTURE"};
    }
    const std::string* device = LastValue(options, "--device");
    if (!play && device != nullptr) {
        throw CliError{"--device names the device that --play plays on; give --play"};
    }
    const std::string* labelsPath = LastValue(options, "--labels");
    const bool markers = Given(options, "--markers");
    const bool quiet = Given(options, "--quiet");
    const std::string& scriptPath = options.positional.front();
    std::vector<outfile::NamedFile> beside; // written beside the result
    if (labelsPath != nullptr) {
        // The descriptor goes with the name "-": standard output for the labels and for -o,
        // standard input for the script, and -1 for a picture, which has no stream.
        beside.push_back({"--labels", *labelsPath, STDOUT_FILENO, true});
    }
    if (plotPath != nullptr) {
        beside.push_back({"--plot", *plotPath, -1, true});
    }
    std::vector<outfile::NamedFile> others = {{"the script", scriptPath, STDIN_FILENO}};
    if (outPath != nullptr) {
        others.push_back({"-o", *outPath, STDOUT_FILENO, true});
    }
    // Compares the names before the script is read and before an output exists, so a clash such as
    // --labels and -o naming one file stops the run early.
    ThrowIfFailed(outfile::CheckSeparateFiles(beside, others));
    if (labelsPath != nullptr) {
        CheckLabelsPath(*labelsPath);
    }

    // Every line read and checked once, as it is read, before any block is
    // repeated and before anything renders; a repeated line's steps are its
    // index. The first step's line, when it is repeated, goes --at end from
    // its second step on. What a line said is read again from its words where
    // it is needed: the script holds each line once, as words.
    std::string scriptText;
    ThrowIfFailed(outfile::ReadTextInput(
        scriptPath, kMaxScriptBytes, "the script on standard input is larger than 64 MiB",
        "cannot read the script from standard input", &scriptText));
    const Script script = ReadScript(scriptText, [](const ScriptLine& line, bool first) {
        try {
            // The parsed line is dropped; the call is made for the errors it throws.
            ReadStepLine(line, first);
        } catch (const CliError& error) {
            throw AtLine(line, error);
        }
    });
    // Swapping with an empty string gives the buffer back, which clear() need not do; the text may
    // be as large as 64 MiB and would otherwise stay through the rendering.
    std::string().swap(scriptText); // the script is kept as its words
    // Steps can be missing although lines were read, when each line stands in a block repeated 0
    // times. front() below needs at least one.
    if (script.steps.empty()) {
        throw CliError{"the script has no steps"};
    }
    // The line of the first step need not be lines[0]: lines in a leading block repeated 0 times
    // come before it.
    const size_t firstLine = static_cast<size_t>(script.steps.front());
    const StepLine first = ReadStepLine(
        {script.lines[firstLine].number, LineWords(script.lines[firstLine]), {}}, true);
    // Kept apart from first.line, which must stay as typed for the first step. With the first line
    // in a "repeat 3" block, step 1 uses the typed options and steps 2 and 3 use these. An --at
    // given on the line holds for all three.
    CommandLine firstLineLater = first.line;
    if (!Given(firstLineLater, "--at")) {
        firstLineLater.options.push_back({"--at", "end"});
    }

    // The --into name is known only now that the script is read, so it gets its own comparison.
    // Looking at the first line suffices, as ReadStepLine refuses --into on later ones.
    if (const std::string* into = LastValue(first.line, "--into")) {
        ThrowIfFailed(outfile::CheckSeparateFiles(beside, {{"--into", *into}}));
    }

    // Stays null when the run only plays or draws, so each later use tests it first. It is made
    // before the document because MakeStartDocument takes it.
    std::unique_ptr<OutputFile> output;
    if (outPath != nullptr) {
        output = std::make_unique<OutputFile>(*outPath);
    }
    DocumentPtr document;
    try {
        document = MakeStartDocument(first.line, output.get());
    } catch (const CliError& error) {
        throw AtLine(script.lines[firstLine], error);
    }
    // The rate and channels come from the document, so the output cannot be opened earlier.
    if (output != nullptr) {
        output->Open(document->context.sampleRate, document->context.channels);
    }
    document->policy.bytes = 1 << 20;
    document->policy.followAccess = true;

    std::vector<bool> rendersAt(script.lines.size(), false);
    std::vector<bool> rendersAgain(script.lines.size(), false);
    for (const int32_t line : script.steps) {
        const size_t i = static_cast<size_t>(line);
        rendersAgain[i] = rendersAt[i];
        rendersAt[i] = true;
    }
    // Every line that renders is prepared before the first step renders (its
    // preset found, its values read). A line that renders more than once, or
    // saves a preset, keeps its prepared step; one that renders once is
    // prepared again, from its words, when it renders.
    const auto prepare = [&](size_t i) {
        // Reads the line as the first one only for firstLine, so that line keeps its --into and
        // gets no default --at here.
        const StepLine read =
            ReadStepLine({script.lines[i].number, LineWords(script.lines[i]), {}}, i == firstLine);
        return std::make_unique<PreparedStep>(
            PrepareStep(*read.tool, FindToolEntry(*read.tool), read.line, document.get()));
    };
    std::vector<std::unique_ptr<PreparedStep>> prepared(script.lines.size());
    // Goes over lines, not steps, so a line repeated a thousand times is prepared once. For a line
    // that is not kept, this pass serves to find its errors before any sound is rendered.
    for (size_t i = 0; i < script.lines.size(); ++i) {
        if (!rendersAt[i]) {
            continue; // in a block repeated 0 times
        }
        try {
            std::unique_ptr<PreparedStep> step = prepare(i);
            if (rendersAgain[i] || Given(step->line, "--save-preset")) {
                prepared[i] = std::move(step);
            }
        } catch (const CliError& error) {
            throw AtLine(script.lines[i], error);
        }
    }

    // An --into file already has frames, which the summary must not count as inserted.
    const int32_t framesBefore = standin::FrameCount(document.get());
    const bool withLabels = labelsPath != nullptr || markers;
    LabelTable labels;                         // of the steps so far
    std::map<size_t, AcceptedRecord> accepted; // of the lines with --save-preset
    std::vector<bool> warned(script.lines.size(), false);
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const size_t line = static_cast<size_t>(script.steps[i]);
        std::unique_ptr<PreparedStep> once; // of a line that renders once
        RenderedStep rendered;
        // A repeated line's warnings are said once, at its first step.
        const std::string warnings =
            warned[line] ? kNoWarnings : "line " + std::to_string(script.lines[line].number) + ": ";
        warned[line] = true;
        try {
            // An empty entry means a line that renders once. `once` owns its step and frees it at
            // the end of this pass, so a long script does not hold all its prepared steps
            // together.
            if (prepared[line] == nullptr) {
                once = prepare(line);
            }
            const PreparedStep& step = once != nullptr ? *once : *prepared[line];
            // The cursor is set in the document as the earlier steps left it, which is why a
            // --cursor past the end can only be found here.
            SetCursor(step.line, document.get());
            rendered = RenderStep(step, document.get(), quiet, withLabels, warnings);
        } catch (const CliError& error) {
            throw AtLine(script.lines[line], error);
        }
        standin::ForgetUndoSteps(document.get()); // nothing is undone: a run holds no history
        PreparedStep& step = once != nullptr ? *once : *prepared[line];
        // Must wait until the first step has rendered with its typed options. Both copies of the
        // line are replaced, in the step and in its request, so that they agree when a kept step
        // renders again.
        if (i == 0) { // the first line's later steps, if it repeats
            step.line = firstLineLater;
            step.request.line = firstLineLater;
        }
        // Earlier rows and markers are moved first and the step's own rows added afterwards; the
        // other way round, the new rows would be shifted by their own insertion. When 500 frames
        // go in at 0, a row at 1000 belongs at 1500.
        if (rendered.hasInsertion) {
            if (output != nullptr) {
                output->MoveWithInsertion(rendered.insertStart, rendered.insertCount);
            }
            labels.MoveWithInsertion(rendered.insertStart, rendered.insertCount);
        }
        labels.Add(rendered.labels);
        // A repeated line overwrites its entry at each step, so the record of its last step is the
        // one saved.
        if (Given(step.line, "--save-preset")) {
            accepted[line] = std::move(rendered.accepted); // saved once the result is out
        }
    }

    // The labels as markers, where the insertions after each step moved them
    // (as they moved the document's own markers), written after the
    // document's own from the table itself.
    if (markers && output != nullptr) {
        output->AddMarkers(&labels);
    }

    // Doubles as a flag: while it is empty no file is out, which decides the wording of a picture
    // error and when presets are saved. With -o a.wav and --plot a.png it ends as "a.wav and
    // a.png".
    std::string written; // what was written, for the messages
    if (output != nullptr) {
        output->Write(*document);
        // Asked between Write and Commit, while a file can still be left unwritten. What has gone
        // to standard output cannot be taken back, so that case carries on.
        if (!output->ToStandardOutput() && standin::ProgressInterrupted()) {
            throw CliError{"cancelled; nothing written", kExitInterrupted};
        }
        output->Commit();
        written = output->ToStandardOutput() ? "standard output" : output->Path();
        if (!quiet) {
            // The summary goes to standard error, leaving standard output to a result or labels
            // sent there. An --into file of 48000 frames that ends at 72000 gives 24000 inserted,
            // and 1.500 s at 48000 Hz.
            const int32_t frames = standin::FrameCount(document.get());
            const uint32_t rate = document->context.sampleRate;
            std::fprintf(
                stderr,
                "cvnsyn: %s: %zu step%s, %d frames inserted; %d frames (%.3f s) at %u Hz, %s\n",
                written.c_str(), script.steps.size(), script.steps.size() == 1 ? "" : "s",
                frames - framesBefore, frames, static_cast<double>(frames) / rate, rate,
                document->context.channels == 1 ? "mono" : "stereo");
        }
    }
    // Drawn after the commit, so a failing picture leaves the result in place and the error says
    // that it was written.
    if (plotPath != nullptr) {
        plot::PlotOrigin origin;
        origin.title = "cvnsyn run " + scriptPath;
        try {
            DrawPicture(DocumentSamples(*document, written.empty() ? "run" : written), origin,
                        *plotPath, axis);
        } catch (const CliError& error) {
            throw CliError{written.empty()
                               ? error.message
                               : WasWritten(written) + ", but not the picture: " + error.message};
        }
        written += (written.empty() ? "" : " and ") + *plotPath;
    }
    // Comes after the picture, so `written` names both the result and the picture by now.
    if (labelsPath != nullptr) {
        WriteLabelsAfter(*labelsPath, labels, document->context.sampleRate, written);
    }
    // prepared[i] is not null here: an entry in `accepted` comes from a line with --save-preset,
    // and the preparation pass keeps those steps. Presets are saved in the order of the lines, not
    // of the steps.
    const auto savePresets = [&](const std::string& name) {
        for (size_t i = 0; i < script.lines.size(); ++i) {
            const auto found = accepted.find(i);
            if (rendersAt[i] && found != accepted.end()) {
                SaveStepPreset(prepared[i]->line, found->second, name);
            }
        }
    };
    if (!written.empty()) {
        savePresets(written);
    }
    // Without a file or picture, playing is what completes the run, so presets wait for it. A
    // false from PlayResult still ends with kExitOk but skips them.
    if (play) {
        const std::string name = output == nullptr ? "run" : written;
        if (!PlayResult(*document, name, !quiet, device != nullptr ? *device : "", written)) {
            return kExitOk;
        }
        if (written.empty()) {
            savePresets("");
        }
    }
    return kExitOk;
}

} // namespace cli
