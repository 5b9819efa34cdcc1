// cvnsyn as a Debian user meets it: --version from the plug-in's version
// block, cmake --install putting the program, its man page and its bash
// completion in their places, a man page that names every option of --help,
// and the completion offering what the commands take.
#include "cli/cli_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using cli_tests::Result;
using cli_tests::Scratch;

// Does no escaping, so a word must not contain an apostrophe. Double quotes and backslashes reach
// the program or script unchanged.
std::string Quoted(const std::string& word) {
    return "'" + word + "'";
}

// Gathers long options only; a short one such as -o is not collected and so is not compared. The
// match stops at the first character that is neither a lower-case letter nor a hyphen, so
// --rate=8000 counts as --rate, and repeated mentions collapse in the set.
std::set<std::string> OptionWords(const std::string& text) {
    std::set<std::string> words;
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it) {
        words.insert(it->str());
    }
    return words;
}

// "FILEVERSION 4, 5, 0, 329" of the resource script, as "4.5.0.329".
std::string ScriptVersion() {
    std::ifstream in(std::string(CVN_SOURCE_DIR) + "/resources/version.rc");
    std::string line;
    std::smatch match;
    const std::regex fileVersion("^FILEVERSION (\\d+), (\\d+), (\\d+), (\\d+)");
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, fileVersion)) {
            return match[1].str() + "." + match[2].str() + "." + match[3].str() + "." +
                   match[4].str();
        }
    }
    // An unreadable script and one with no FILEVERSION line both end here, which the caller has to
    // tell from a real version.
    return "";
}

TEST(CvnsynInstall, VersionComesFromTheVersionBlock) {
    Scratch scratch;
    const Result run = scratch.Run({"--version"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Stops the test when no version was found, so that the next comparison never runs against a
    // bare program name.
    ASSERT_FALSE(ScriptVersion().empty());
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "cvnsyn " + ScriptVersion());
    EXPECT_NE(run.out.find("\nCopyright (c) "), std::string::npos) << run.out;
    // A further word after --version is a usage error, not something to ignore.
    EXPECT_EQ(scratch.Run({"--version", "x"}).status, 2);
}

TEST(CvnsynInstall, InstallsTheProgramItsManPageAndItsCompletion) {
    Scratch scratch;
    const std::string prefix = scratch.Path("usr");
    // The prefix lies in the scratch folder, so the system's own directories stay untouched and
    // the installed files go away with the Scratch. The build folder must already be built, since
    // the install step only copies.
    const Result install =
        scratch.Shell("cmake --install " + Quoted(CVN_BINARY_DIR) + " --prefix " + Quoted(prefix));
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    // Starts the installed copy rather than the one in the build folder, to show that it runs from
    // its new place.
    EXPECT_EQ(scratch.Shell(Quoted(prefix + "/bin/cvnsyn") + " --version").status, 0);
    EXPECT_TRUE(fs::is_regular_file(prefix + "/share/bash-completion/completions/cvnsyn"));
    // The man page is optional in a build, so the installed state is compared with the build
    // folder: a page that was made must be installed, and one that was not made must not appear.
    const bool madeManPage = fs::exists(std::string(CVN_BINARY_DIR) + "/cli/cvnsyn.1");
    EXPECT_EQ(fs::is_regular_file(prefix + "/share/man/man1/cvnsyn.1"), madeManPage);
}

// Every option that --help or a command's --help names is in the man page.
TEST(CvnsynInstall, TheManPageNamesEveryOptionOfTheHelp) {
    const std::string page = cli_tests::ReadBytes(std::string(CVN_BINARY_DIR) + "/cli/cvnsyn.1");
    if (page.empty()) {
        GTEST_SKIP() << "no man page: help2man is not installed";
    }
    // Without roff's font changes (\fB, \fR, ...), and "\-" as "-".
    std::string text = std::regex_replace(page, std::regex("\\\\f[BIRP]"), "");
    // A hyphen in roff source can be written with a backslash, which would hide options from
    // OptionWords. After both replacements \fB\-\-rate\fR reads --rate.
    text = std::regex_replace(text, std::regex("\\\\-"), "-");
    const std::set<std::string> inPage = OptionWords(text);
    Scratch scratch;
    // The command is left unquoted so that the shell splits "simple --help" into two words.
    for (const char* command : {"--help", "simple --help", "dtmf --help", "fm --help"}) {
        SCOPED_TRACE(command);
        const Result help = scratch.Shell(Quoted(CVNSYN_PROGRAM) + " " + command);
        ASSERT_EQ(help.status, 0);
        // Checks one direction only: an option that the page names but the help does not passes.
        for (const std::string& option : OptionWords(help.out)) {
            EXPECT_TRUE(inPage.count(option) == 1) << option;
        }
    }
    // Each command's options under a heading of their own, each key of
    // --operator a tagged paragraph (its name alone on the line after .TP),
    // the configurations with their arrows, and the examples.
    for (const char* line :
         {"\n.SS \"Options of cvnsyn fm:\"\n.TP\n", "\n.TP\nshape=SHAPE\n",
          "\n.TP\nfeedback=PERCENT\n", "\n.TP\nenvelope=POS:LEVEL/POS:LEVEL/...\n",
          "\n.SH EXAMPLES\n", "(2 + 3) → 1", "2 and 3 summed modulate 1; 4 added"}) {
        // The expected lines are matched against the text without font changes, so they must be
        // written without them too. Their leading and trailing newlines make a heading or key
        // match only as a whole line.
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST(CvnsynInstall, CompletesCommandsOptionsAndValues) {
    const struct {
        std::vector<std::string> words; // after the program; the last is completed
        std::string offered;
    } kCases[] = {
        {{""}, "--help --version dtmf fm play plot presets run simple tools"},
        {{"pl"}, "play plot"},
        {{"run", "--m"}, "--markers"},
        {{"simple", "--la"}, "--labels"},
        {{"pre"}, "presets"},
        {{"presets", "d"}, "delete dtmf"},
        {{"simple", "--fr"}, "--frequency --frequency-axis --frequency-range"},
        {{"dtmf", "--pa"}, "--pause --pause-character"},
        {{"dtmf", "--sa"}, "--save-preset"},
        {{"dtmf", "--style", ""}, "dtmf mf"},
        {{"simple", "--shape", "s"}, "saw sine square"},
        {{"simple", "--at", ""}, "cursor end start"},
        // Rows and names, built-in and saved, quoted for the shell.
        {{"simple", "--preset", "1"}, "1 1\\ kHz\\ sync\\ tone\\ \\(5\\ seconds\\)"},
        // Inside a quote the user opened, as typed there.
        {{"simple", "--preset", "\"Mid"}, "Middle C reference (3 seconds)"},
        {{"simple", "--preset", "Middle\\ C\\ r"}, "Middle\\ C\\ reference\\ \\(3\\ seconds\\)"},
        {{"simple", "--preset", "my"}, "my\\ tone\\'s"},
        {{"presets", "simple", "my"}, "my\\ tone\\'s"},
        {{"presets", "fm", "d"}, ""},
        {{"presets", "fm", "Ra"}, "Raygun"},
        {{"presets", "fm", "--"}, "--configurations"},
        {{"fm", "--operator", ""}, "1: 2: 3: 4:"},
        // Each reply from the last : or = on, the part readline replaces.
        {{"fm", "--operator", "2:fr"}, "frequency="},
        {{"fm", "--operator", "2:"}, "amplitude= envelope= feedback= frequency= ratio= shape="},
        {{"fm", "--operator", "1:frequency=200,am"}, "200,amplitude="},
        {{"fm", "--operator", "3:shape=s"}, "saw sine square"},
        {{"presets", "export", "simple", "my"}, "my\\ tone\\'s"},
        {{"plot", "x.wav", "--frequency-axis", "l"}, "linear log"},
        {{"simple", "--pl"}, "--play --plot"},
        {{"simple", "--length", ""}, ""},
        // No options for the value of one that takes a value, a tool's or a common one.
        {{"simple", "--amplitude", "-"}, ""},
        {{"dtmf", "--fade-in", "-"}, ""},
        {{"fm", "--quiet", "--q"}, "--quiet"},
    };
    const std::string completion = std::string(CVN_SOURCE_DIR) + "/cli/cvnsyn-completion.bash";
    Scratch scratch;
    ASSERT_EQ(scratch
                  .Run({"simple", "--length", "0.1", "--quiet", "--save-preset", "my tone's", "-o",
                        "x.wav"})
                  .status,
              0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.offered);
        // The line as typed (each word as the user wrote it), with the cursor
        // at its end; COMP_WORDS gives only the program.
        std::string typed = CVNSYN_PROGRAM;
        for (const std::string& word : c.words) {
            typed += " " + word;
        }
        const std::string script = "export XDG_CONFIG_HOME=" + Quoted(scratch.Path(".config")) +
                                   "; source " + Quoted(completion) + "; COMP_WORDS=(" +
                                   Quoted(CVNSYN_PROGRAM) + "); COMP_LINE=" + Quoted(typed) +
                                   "; COMP_POINT=${#COMP_LINE}; _cvnsyn; printf '%s\\n' "
                                   "\"${COMPREPLY[@]}\" | sort | paste -sd ' '";
        std::ofstream(scratch.Path("complete.sh")) << script << "\n";
        const Result run = scratch.Shell("bash complete.sh");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.offered + "\n");
    }
}

} // namespace
