// cvnsyn: the plug-in's tools outside the editor. It hosts CVNSYN32.DLL on the
// stand-in host, answers the tool's dialog as a user who sets the given values
// and presses OK, and writes the result. See cvnsyn --help.
//
// For tests only: CVNSYN_TEST_CANCEL_AT_UPDATE=n makes the n-th progress
// report answer "cancel", as Ctrl-C does; CVNSYN_TEST_TEMP_SPACE_BYTES=n
// limits the stand-in's temporary space to n bytes.
#include "audiofile/file_error.h"
#include "cli/cli_error.h"
#include "cli/command_line.h"
#include "cli/common_options.h"
#include "cli/info_commands.h"
#include "cli/play_command.h"
#include "cli/plot_command.h"
#include "cli/render_command.h"
#include "cli/run_command.h"
#include "cli/tool_commands.h"
#include "cli/version_block.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

// Below each tool's synopsis.
const char kOtherCommands[] =
    "  cvnsyn presets [simple|fm|dtmf]   built-in and saved presets of each tool\n"
    "  cvnsyn presets simple|fm|dtmf NAME|ROW   one preset as the options that give it\n"
    "  cvnsyn presets export|import|delete|rename ...   saved presets as files\n"
    "  cvnsyn tools                      the tool table as the host sees it\n"
    "  cvnsyn play [--device NAME] FILE  play an audio file through the sound device\n"
    "  cvnsyn play --list-devices        the output devices\n"
    "  cvnsyn plot FILE -o PICTURE       draw it: waveform and spectrogram (.png, .svg)\n"
    "  cvnsyn run SCRIPT|- -o OUT        render a script of steps into one file\n"
    "\n";

// Below the overview of the common options.
const char kMoreHelp[] =
    "\n"
    "cvnsyn COMMAND --help describes each command; cvnsyn --version gives the\n"
    "plug-in's version.\n";

// Below the tools' lines of --help.
const char kOtherSynopses[] =
    "  or:  cvnsyn presets [simple|fm|dtmf] [NAME|ROW]\n"
    "  or:  cvnsyn tools\n"
    "  or:  cvnsyn play [--device NAME] FILE\n"
    "  or:  cvnsyn plot FILE -o PICTURE\n"
    "  or:  cvnsyn run SCRIPT|- [--labels FILE] [--markers] [-o OUT] [--play]\n"
    "                          [--plot PICTURE]\n"
    "  or:  cvnsyn --version\n";

// The width of the overview of every command, and of the common options in it.
constexpr size_t kUsageWidth = 90;
constexpr size_t kCommonOptionsWidth = 84;

// What runs without a command: each tool's synopsis, then the other commands.
std::string Usage() {
    std::string text = "usage: cvnsyn COMMAND [options]\n\n";
    for (const cli::ToolCommand& tool : cli::ToolCommands()) {
        text += cli::ToolSynopsis(tool, "  cvnsyn " + tool.command + " ", kUsageWidth);
    }
    return text + kOtherCommands + cli::CommonOptionsOverview(kCommonOptionsWidth) + kMoreHelp;
}

// The first lines of --help: each tool's command in short, then the others.
std::string Synopsis() {
    std::string text;
    for (const cli::ToolCommand& tool : cli::ToolCommands()) {
        text += (text.empty() ? "Usage: " : "  or:  ") + std::string("cvnsyn ") + tool.command +
                " [" + tool.command + " options] [common options]" +
                (tool.positional != nullptr ? " [" + std::string(tool.positional->valueName) + "]"
                                            : "") +
                " -o OUT\n";
    }
    return text + kOtherSynopses;
}

const char kAbout[] =
    "\n"
    "Renders a tool of the Corvane synthesis plug-in (CVNSYN32.DLL) into an audio\n"
    "file, or into an existing one: cvnsyn hosts the plug-in, answers the tool's\n"
    "own dialog as a user who sets the values given and presses OK, and writes the\n"
    "result.\n"
    "\n"
    "Commands:\n"
    "  simple               one basic waveform (the Simple tool)\n"
    "  dtmf                 telephone dial tones (the DTMF/MF tool)\n"
    "  fm                   four-operator FM synthesis (the FM tool)\n"
    "  presets [TOOL]       the built-in and saved presets of each tool\n"
    "  presets export|import|delete|rename\n"
    "                       saved presets shared as files, removed, renamed\n"
    "  tools                the tool table as the host sees it\n"
    "  play FILE            play an audio file through the sound device\n"
    "  plot FILE -o PICTURE  draw an audio file: waveform, spectrogram (.png or .svg)\n"
    "  run SCRIPT|-         render a script of simple, fm and dtmf steps into one file\n"
    "  --version            the plug-in's version\n"
    "  --help               this text; cvnsyn COMMAND --help describes one command\n";

// One example a paragraph, so that the man page keeps each on a line of its own.
const char kExamples[] =
    "\n"
    "Examples:\n"
    "  cvnsyn simple --frequency 440 --length 2 -o a440.wav\n"
    "\n"
    "  cvnsyn simple --shape square --frequency 1000 --length 0.5 --amplitude -6 --play\n"
    "\n"
    "  cvnsyn dtmf --tone 0.1 --break 0.05 \"555-0147\" -o dial.wav --plot dial.png\n"
    "\n"
    "  cvnsyn fm --preset \"FM bass\" --length 2 -o bass.wav\n"
    "\n"
    "  cvnsyn presets fm --configurations\n"
    "\n"
    "  cvnsyn plot bass.wav -o bass.png\n";

// The script syntax of cvnsyn run, as paragraphs (the man page keeps them so).
const char kScripts[] =
    "\n"
    "Scripts:\n"
    "  A script of cvnsyn run holds one simple, fm or dtmf command a line, as typed\n"
    "  after cvnsyn, with its presets and options (--fade-in and --fade-out too) but\n"
    "  without -o and the run's own options (--labels, --markers, --play, --plot),\n"
    "  which go on the command line of cvnsyn run.\n"
    "\n"
    "  Words are split and quoted as a shell does: 'a b', \"a b\" and a\\ b are one\n"
    "  word; no shell is run, so $, * and ~ are plain characters. A \\ at the end of\n"
    "  a line continues it on the next. # begins a comment (outside quotes) and\n"
    "  blank lines are skipped; a UTF-8 byte-order mark at the start is no part of\n"
    "  the first word.\n"
    "\n"
    "  The first step's line may carry --rate and --channels, or --into FILE and\n"
    "  --convert: they make the document. Later lines may not; each later step goes\n"
    "  where its --at says (default: the end; --cursor for --at cursor).\n"
    "\n"
    "  The lines between \"repeat N {\" and \"}\", each alone on its line, are\n"
    "  rendered N times; blocks nest. Every line is read and checked once, before\n"
    "  any block is repeated and before anything renders: a bad one is refused with\n"
    "  its line number (only a --cursor past the end of the document as the earlier\n"
    "  steps leave it is found at its step).\n";

const char kFiles[] = "\n"
                      "Files:\n"
                      "  $XDG_CONFIG_HOME/cvnsyn/presets.txt (or ~/.config/cvnsyn/presets.txt)\n"
                      "                       the saved presets; presets.txt.lock beside it\n";

// The options of one tool, from its own help: from its first option line
// (past its synopsis and its description, however many lines that takes).
std::string ToolOptionsHelp(const cli::ToolCommand& tool) {
    const size_t synopsisEnd = tool.usage.find("\n\n");
    if (synopsisEnd == std::string::npos) {
        return "";
    }
    const size_t options = tool.usage.find("\n  ", synopsisEnd + 1);
    if (options == std::string::npos) {
        return "";
    }
    return "\nOptions of cvnsyn " + tool.command + ":\n" + tool.usage.substr(options + 1);
}

void PrintHelp() {
    std::string text = Synopsis();
    text += kAbout;
    for (const cli::ToolCommand& tool : cli::ToolCommands()) {
        text += ToolOptionsHelp(tool);
    }
    text += cli::RenderCommandsHelp();
    text += kExamples;
    text += kScripts;
    text += kFiles;
    std::fputs(text.c_str(), stdout);
}

// The plug-in's version, as its version block gives it.
void PrintVersion() {
    const cli::VersionBlock block = cli::PlugInVersionBlock();
    std::printf("cvnsyn %u.%u.%u.%u\n", block.fileVersion[0], block.fileVersion[1],
                block.fileVersion[2], block.fileVersion[3]);
    const auto text = [&block](const char* key) {
        const auto found = block.texts.find(key);
        return found != block.texts.end() ? found->second : std::string();
    };
    std::printf("%s %s, %s\n", text("FileDescription").c_str(), text("FileVersion").c_str(),
                text("OriginalFilename").c_str());
    std::printf("\n%s\n", text("LegalCopyright").c_str());
}

int Run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        std::fputs(Usage().c_str(), stderr);
        return cli::kExitBadInput;
    }
    const std::string& command = arguments.front();
    const std::vector<std::string> words(arguments.begin() + 1, arguments.end());
    if (command == "--help" || command == "-h" || command == "help") {
        PrintHelp();
        return cli::kExitOk;
    }
    if (command == "--version") {
        if (words.size() > 0) {
            throw cli::CliError{"--version takes nothing after it"};
        }
        PrintVersion();
        return cli::kExitOk;
    }
    if (command == "tools") {
        return cli::RunToolsCommand(words);
    }
    if (command == "--complete") {
        return cli::RunCompleteCommand(words);
    }
    if (command == "presets") {
        return cli::RunPresetsCommand(words);
    }
    if (command == "play") {
        return cli::RunPlayCommand(words);
    }
    if (command == "plot") {
        return cli::RunPlotCommand(words);
    }
    if (command == "run") {
        return cli::RunScriptCommand(words);
    }
    if (const cli::ToolCommand* tool = cli::FindToolCommand(command)) {
        return cli::RunRenderCommand(*tool, words);
    }
    std::vector<std::string> commands = {"presets", "tools",  "play",     "plot",
                                         "run",     "--help", "--version"};
    for (const cli::ToolCommand& tool : cli::ToolCommands()) {
        commands.push_back(tool.command);
    }
    const std::string nearest = cli::NearestWord(commands, command);
    throw cli::CliError{"unknown command " + cli::QuotedWord(command) +
                        (nearest.empty() ? "" : "; did you mean '" + nearest + "'?") +
                        " (see cvnsyn --help)"};
}

// What was printed on standard output reached it: a listing cut short by a
// full disk or a closed pipe is a failure, not a success.
int FinishStandardOutput(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "cvnsyn: cannot write to standard output: %s\n", std::strerror(errno));
        return status == cli::kExitOk ? cli::kExitBadInput : status;
    }
    return status;
}

// CVN_THREADS, when set, names the threads of the sine pool (1 to 16, as
// generators/sine_pool.h takes it); any other value is replaced by the
// default there, which is said here.
void WarnOfThreadSetting() {
    constexpr long kMostThreads = 16;
    const char* text = std::getenv("CVN_THREADS");
    if (text == nullptr) {
        return;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (*text != '\0' && *end == '\0' && errno == 0 && value >= 1 && value <= kMostThreads) {
        return;
    }
    std::fprintf(stderr,
                 "cvnsyn: warning: CVN_THREADS=%s is no thread count from 1 to %ld; the "
                 "default is used\n",
                 cli::QuotedWord(text).c_str(), kMostThreads);
}

} // namespace

int main(int argc, char** argv) {
    try {
        WarnOfThreadSetting();
        return FinishStandardOutput(Run(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const cli::CliError& error) {
        std::fprintf(stderr, "cvnsyn: %s\n", error.message.c_str());
        return error.exitStatus;
    } catch (const audiofile::FileError& error) {
        std::fprintf(stderr, "cvnsyn: %s\n", error.message.c_str());
        return cli::kExitBadInput;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "cvnsyn: out of memory\n");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "cvnsyn: %s\n", failure.what());
    }
    return cli::kExitBadInput;
}
