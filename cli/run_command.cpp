#include "cli/run_command.h"

#include "cli/audio_output.h"
#include "cli/cli_error.h"
#include "cli/command_line.h"
#include "cli/labels.h"
#include "cli/labels_file.h"
#include "cli/plugin_host.h"
#include "cli/render_command.h"
#include "cli/run_script.h"
#include "cli/separate_files.h"
#include "cli/tool_commands.h"
#include "outfile/file_content.h"
#include "standin/kernel/documents.h"
#include "standin/ui/progress_display.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace cli {

namespace {

const char kRunHelp[] =
    "usage: cvnsyn run SCRIPT|- [--labels FILE] [--markers] [--quiet] -o OUT\n"
    "\n"
    "Renders the steps of a script into one document and writes it once, to OUT.\n"
    "Each line of SCRIPT (- reads standard input) is one simple, fm or dtmf command\n"
    "as typed after cvnsyn, with its presets and options, less -o: the first line's\n"
    "--rate and --channels (or its --into file) make the document, and each later\n"
    "step goes where its --at says (default: the end). Words are split and quoted\n"
    "as a shell does ('a b', \"a b\", a\\ b); no shell is run. # begins a comment;\n"
    "blank lines are skipped. Lines between \"repeat N {\" and \"}\" are rendered N\n"
    "times. Every line is checked before anything renders; the result is the one\n"
    "the separate commands would give, each after the first --into the result.\n"
    "\n"
    "Options:\n"
    "  --labels FILE        what each step put where, one row per step and per dial\n"
    "                       character: a label track (start, end, text; seconds)\n"
    "                       or JSON (FILE ending in .json, with frames); - prints it\n"
    "  --markers            the same rows as named markers in the result\n"
    "  --quiet              no progress bar and no summary\n"
    "  -o OUT               the result, as for the render commands (see cvnsyn\n"
    "                       simple --help)\n"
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
    {"--help", false},    {"-h", false},      {"--labels", true},
    {"--markers", false}, {"--quiet", false}, {"-o", true},
};

// Options that only the run command line takes, and those that only the
// first step's line takes (they make the document).
const char* const kRunOnlyOptions[] = {"-o", "--labels", "--markers", "--play"};
const char* const kFirstLineOptions[] = {"--into", "--rate", "--channels", "--convert"};

std::string ReadScriptText(const std::string& path) {
    std::string text;
    if (path == "-") {
        char buffer[65536];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
            text.append(buffer, got);
            if (text.size() > kMaxScriptBytes) {
                throw CliError{"the script on standard input is larger than 64 MiB"};
            }
        }
        if (std::ferror(stdin) != 0) {
            throw CliError{"cannot read the script from standard input"};
        }
        return text;
    }
    bool exists = false;
    const outfile::FileResult read =
        outfile::ReadFileContent(path, kMaxScriptBytes, &text, &exists);
    if (!read.Ok()) {
        throw CliError{read.message};
    }
    if (!exists) {
        throw CliError{"cannot read " + path + ": No such file or directory"};
    }
    return text;
}

CliError AtLine(const ScriptLine& line, const CliError& error) {
    return CliError{"line " + std::to_string(line.number) + ": " + error.message, error.exitStatus};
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
        throw CliError{"'" + command + "' is no render command (a line is one of " + tools +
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
    CheckStepLine(*tool, step.line);
    return step;
}

// Labels of earlier steps move with a later insertion as the host moves
// markers: from the insertion's first frame on.
void MoveLabels(std::vector<Label>* labels, int64_t insertStart, int64_t insertCount) {
    for (Label& label : *labels) {
        if (label.first >= insertStart) {
            label.first += insertCount;
        }
        if (label.last >= insertStart) {
            label.last += insertCount;
        }
    }
}

} // namespace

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
    const std::string* outPath = LastValue(options, "-o");
    if (outPath == nullptr) {
        throw CliError{"no output: give -o OUT (a file, or - for standard output)"};
    }
    const std::string* labelsPath = LastValue(options, "--labels");
    const bool markers = Given(options, "--markers");
    const bool quiet = Given(options, "--quiet");
    const std::string& scriptPath = options.positional.front();
    if (labelsPath != nullptr) {
        CheckSeparateFiles(
            {{"--labels", *labelsPath, STDOUT_FILENO, true}},
            {{"-o", *outPath, STDOUT_FILENO, true}, {"the script", scriptPath, STDIN_FILENO}});
        CheckLabelsPath(*labelsPath);
    }

    const std::vector<ScriptLine> script = ReadScript(ReadScriptText(scriptPath));
    if (script.empty()) {
        throw CliError{"the script has no steps"};
    }
    // Every line read and checked before anything renders.
    std::vector<StepLine> lines;
    lines.reserve(script.size());
    std::vector<int32_t> firstOfSource; // the step where each source line first comes
    for (size_t i = 0; i < script.size(); ++i) {
        const ScriptLine& each = script[i];
        if (static_cast<size_t>(each.source) < firstOfSource.size()) {
            lines.push_back(lines[static_cast<size_t>(firstOfSource[each.source])]);
            if (i > 0 && !Given(lines.back().line, "--at")) {
                lines.back().line.options.push_back({"--at", "end"});
            }
            continue;
        }
        try {
            lines.push_back(ReadStepLine(each, i == 0));
        } catch (const CliError& error) {
            throw AtLine(each, error);
        }
        firstOfSource.push_back(static_cast<int32_t>(i));
    }

    if (const std::string* into = LastValue(lines.front().line, "--into");
        into != nullptr && labelsPath != nullptr) {
        CheckSeparateFiles({{"--labels", *labelsPath, STDOUT_FILENO, true}}, {{"--into", *into}});
    }

    OutputFile output(*outPath);
    DocumentPtr document;
    try {
        document = MakeStartDocument(lines.front().line, &output);
    } catch (const CliError& error) {
        throw AtLine(script.front(), error);
    }
    output.Open(document->context.sampleRate, document->context.channels);
    document->policy.bytes = 1 << 20;
    document->policy.followAccess = true;

    std::vector<PreparedStep> prepared(firstOfSource.size(),
                                       PreparedStep{nullptr, nullptr, {}, {}, {}});
    for (size_t source = 0; source < firstOfSource.size(); ++source) {
        const size_t i = static_cast<size_t>(firstOfSource[source]);
        try {
            prepared[source] = PrepareStep(*lines[i].tool, FindToolEntry(*lines[i].tool),
                                           lines[i].line, document.get());
        } catch (const CliError& error) {
            throw AtLine(script[i], error);
        }
    }

    const int32_t framesBefore = standin::FrameCount(document.get());
    const bool withLabels = labelsPath != nullptr || markers;
    std::vector<Label> labels;
    std::vector<AcceptedRecord> accepted(prepared.size());
    for (size_t i = 0; i < script.size(); ++i) {
        const size_t source = static_cast<size_t>(script[i].source);
        PreparedStep& step = prepared[source];
        step.line = lines[i].line; // the --at a repeat's later steps take
        step.request.line = lines[i].line;
        RenderedStep rendered;
        // A repeated line's warnings are said once, at its first step.
        const bool firstTime = firstOfSource[source] == static_cast<int32_t>(i);
        const std::string warnings =
            firstTime ? "line " + std::to_string(script[i].number) + ": " : kNoWarnings;
        try {
            SetCursor(step.line, document.get());
            rendered = RenderStep(step, document.get(), quiet, withLabels, warnings);
        } catch (const CliError& error) {
            throw AtLine(script[i], error);
        }
        if (rendered.hasInsertion) {
            output.MoveWithInsertion(rendered.insertStart, rendered.insertCount);
            MoveLabels(&labels, rendered.insertStart, rendered.insertCount);
        }
        if (markers) {
            AddLabelMarkers(rendered.labels, document.get());
        }
        labels.insert(labels.end(), rendered.labels.begin(), rendered.labels.end());
        accepted[source] = std::move(rendered.accepted);
    }

    output.Write(*document);
    if (!output.ToStandardOutput() && standin::ProgressInterrupted()) {
        throw CliError{"cancelled; nothing written", kExitInterrupted};
    }
    output.Commit();
    const std::string written = output.ToStandardOutput() ? "standard output" : output.Path();
    if (!quiet) {
        const int32_t frames = standin::FrameCount(document.get());
        const uint32_t rate = document->context.sampleRate;
        std::fprintf(
            stderr, "cvnsyn: %s: %zu step%s, %d frames inserted; %d frames (%.3f s) at %u Hz, %s\n",
            written.c_str(), script.size(), script.size() == 1 ? "" : "s", frames - framesBefore,
            frames, static_cast<double>(frames) / rate, rate,
            document->context.channels == 1 ? "mono" : "stereo");
    }
    if (labelsPath != nullptr) {
        WriteLabelsAfter(*labelsPath, labels, document->context.sampleRate, written);
    }
    for (size_t source = 0; source < prepared.size(); ++source) {
        SaveStepPreset(prepared[source].line, accepted[source], written);
    }
    return kExitOk;
}

} // namespace cli
