/*
 * Builds the texts that cvnsyn prints about itself: the short usage, the full help and the
 * version. The usage and the help join fixed paragraphs with parts generated from the tool and
 * command tables, so a new table entry shows up without an edit to the generated parts, while the
 * fixed synopses here are kept by hand. ProgramUsage only returns its text; RunHelpCommand and
 * RunVersionCommand write to standard output and return the exit status. The paragraphs carry
 * their own blank lines and headings, so the order in which they are joined matters.
 */
#include "cli/program_help.h"

#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/host/version_block.h"
#include "cli/options/common_options.h"
#include "cli/options/help_text.h"
#include "cli/render/render_command.h"
#include "cli/tools/tool_commands.h"

#include <cstdio>

namespace cli {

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
// Passed to CommonOptionsOverview alone; the tool synopses above it are laid out to kUsageWidth.
constexpr size_t kCommonOptionsWidth = 84;

// The first lines of --help: each tool's command in short, then the others.
std::string Synopsis() {
    // An empty text marks the first tool, which gets "Usage: "; later ones get "  or:  ", equally
    // wide so that the commands line up. A tool without a positional value leaves its bracket out:
    // for a command named simple the line reads "Usage: cvnsyn simple [simple options] [common
    // options] -o OUT".
    std::string text;
    for (const ToolCommand& tool : ToolCommands()) {
        text += (text.empty() ? "Usage: " : "  or:  ") + std::string("cvnsyn ") + tool.command +
                " [" + tool.command + " options] [common options]" +
                (tool.positional != nullptr ? " [" + std::string(tool.positional->valueName) + "]"
                                            : "") +
                " -o OUT\n";
    }
    return text + kOtherSynopses;
}

// Above the list of commands.
const char kAbout[] =
    "\n"
    "Renders a tool of the Corvane synthesis plug-in (CVNSYN32.DLL) into an audio\n"
    "file, or into an existing one: cvnsyn hosts the plug-in, answers the tool's\n"
    "own dialog as a user who sets the values given and presses OK, and writes the\n"
    "result.\n"
    "\n"
    "Commands:\n";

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

// The variable and the ~ are printed as they stand; nothing here looks up the current user's path.
const char kFiles[] = "\n"
                      "Files:\n"
                      "  $XDG_CONFIG_HOME/cvnsyn/presets.txt (or ~/.config/cvnsyn/presets.txt)\n"
                      "                       the saved presets; presets.txt.lock beside it\n";

// The options of one tool, from its own help: from its first option line
// (past its synopsis and its description, however many lines that takes).
std::string ToolOptionsHelp(const ToolCommand& tool) {
    // The first blank line ends the synopsis. Without one there is no telling where the options
    // begin, so the tool adds nothing to the help.
    const size_t synopsisEnd = tool.usage.find("\n\n");
    if (synopsisEnd == std::string::npos) {
        return "";
    }
    // Options are recognised by their indent of two blanks, so a tool's description must not be
    // indented that far or it would be taken for an option. Starting at the second newline of the
    // blank line lets an option that follows directly match too.
    const size_t options = tool.usage.find("\n  ", synopsisEnd + 1);
    if (options == std::string::npos) {
        return "";
    }
    // The + 1 drops the newline that was matched but keeps the indent: for "U\n\nD\n  --x\n" the
    // blank line is found at 1 and the option at 4, and the text from 5 on is "  --x\n".
    return "\nOptions of cvnsyn " + tool.command + ":\n" + tool.usage.substr(options + 1);
}

// Each tool's command and each listed other one, with what it does.
std::string CommandList() {
    std::string text;
    for (const ToolCommand& tool : ToolCommands()) {
        text += HelpEntry("  " + tool.command, tool.summary);
    }
    for (size_t i = 0; i < kCommandCount; ++i) {
        // A null entry keeps a command out of the list; it is a marker and must be tested before
        // the string is built, since std::string cannot be made from a null pointer.
        if (kCommands[i].entry != nullptr) {
            text += HelpEntry("  " + std::string(kCommands[i].entry), kCommands[i].summary);
        }
    }
    return text;
}

} // namespace

std::string ProgramUsage() {
    std::string text = "usage: cvnsyn COMMAND [options]\n\n";
    for (const ToolCommand& tool : ToolCommands()) {
        text += ToolSynopsis(tool, "  cvnsyn " + tool.command + " ", kUsageWidth);
    }
    // kOtherCommands ends with a blank line and kMoreHelp begins with one, which sets the common
    // options apart from both without further newlines.
    return text + kOtherCommands + CommonOptionsOverview(kCommonOptionsWidth) + kMoreHelp;
}

int RunHelpCommand(const std::vector<std::string>&) {
    std::string text = Synopsis();
    text += kAbout;
    // The list has to follow kAbout directly, because that text ends with the heading "Commands:".
    text += CommandList();
    for (const ToolCommand& tool : ToolCommands()) {
        text += ToolOptionsHelp(tool);
    }
    text += RenderCommandsHelp();
    text += kExamples;
    text += kScripts;
    text += kFiles;
    // Written with fputs, not as a printf format, so a percent sign in any of the help texts is
    // printed unchanged.
    std::fputs(text.c_str(), stdout);
    return kExitOk;
}

int RunVersionCommand(const std::vector<std::string>& words) {
    // Unlike help, which ignores the words after it, --version refuses them, before the version
    // block is read.
    if (!words.empty()) {
        throw CliError{"--version takes nothing after it"};
    }
    const VersionBlock block = PlugInVersionBlock();
    std::printf("cvnsyn %u.%u.%u.%u\n", block.fileVersion[0], block.fileVersion[1],
                block.fileVersion[2], block.fileVersion[3]);
    // A key that the block lacks gives an empty string, so the line is printed with a gap where
    // the text would be and the command still succeeds.
    const auto text = [&block](const char* key) {
        const auto found = block.texts.find(key);
        return found != block.texts.end() ? found->second : std::string();
    };
    // The strings returned by the lambda are temporaries; they live until the printf call is
    // complete, so the c_str pointers are valid here but must not be kept beyond it.
    std::printf("%s %s, %s\n", text("FileDescription").c_str(), text("FileVersion").c_str(),
                text("OriginalFilename").c_str());
    std::printf("\n%s\n", text("LegalCopyright").c_str());
    return kExitOk;
}

} // namespace cli
