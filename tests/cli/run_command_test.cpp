// cvnsyn run end to end: a script gives the file its chain of separate
// renders gives, byte for byte; a bad line is refused with its number before
// anything renders.
#include "cli/cli_harness.h"
#include "cli/options/common_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using cli_tests::ReadBytes;
using cli_tests::Scratch;

// Compares scripts given to cvnsyn run with the same work done by single commands. A test writes a
// script, runs it in a scratch directory, and either builds the reference file step by step with
// --into or looks for the message of a refusal. This function turns a step's words into a script
// line by quoting each one, so a single list serves both the script and the chain. MeasuredRun
// adds the peak memory of a run, which the later tests compare with the peak of a simpler run
// instead of a fixed figure.
std::string ScriptLineOf(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        std::string quoted = "'";
        for (const char c : word) {
            // A quote cannot stand inside single quotes, so it closes them, adds an escaped quote
            // and opens them again: it's becomes 'it'\''s'.
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        line += (line.empty() ? "" : " ") + quoted + "'";
    }
    return line;
}

// Binary mode keeps carriage returns and the byte-order mark as the test wrote them. The file is
// replaced if it exists, and is closed before the function returns, so a command can read it at
// once.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Each step as its words; the chain runs them one by one, each after the first
// --into the result and --at end unless it says otherwise.
struct ChainCase {
    const char* what;
    std::vector<std::vector<std::string>> steps;
    bool intoStart; // the first step starts from start.wav (stereo, two markers)
};

TEST(CvnsynRun, GivesTheFileOfItsChainOfRenders) {
    // The dial string 12,# also shows that a # inside quotes starts no comment, and the one with
    // blanks that quoted words stay whole.
    const std::vector<ChainCase> cases = {
        {"every tool and every --at, mono",
         {{"simple", "--rate", "8000", "--frequency", "440", "--length", "0.1"},
          {"dtmf", "--tone", "0.04", "--break", "0.02", "12,#"},
          {"fm", "--at", "start"},
          {"simple", "--shape", "square", "--at", "cursor", "--cursor", "123", "--length", "0.01"},
          {"simple", "--shape", "noise", "--seed", "77", "--length", "0.02", "--at", "end"},
          {"dtmf", "--preset", "0", "--at", "start"}},
         false},
        {"stereo, a preset by name, a dial string with blanks",
         {{"simple", "--rate", "22050", "--channels", "2", "--amplitude", "-6", "--length", "0.05"},
          {"dtmf", "--style", "mf", "--amplitude", "-20", "1 2 3"},
          {"fm", "--preset", "1", "--at", "cursor", "--cursor", "5"},
          {"simple", "--amplitude", "-96", "--length", "0.05"}},
         false},
        {"into a file with markers",
         {{"simple", "--into", "start.wav", "--at", "cursor", "--cursor", "100", "--length",
           "0.01"},
          {"dtmf", "--at", "start", "9"},
          {"simple", "--length", "0.02"}},
         true},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        if (c.intoStart) {
            std::vector<int16_t> samples(2 * 1000);
            for (size_t i = 0; i < samples.size(); ++i) {
                // The values run from -1000 to 999. As 37 and 2000 share no factor, the 2000
                // samples are all different, so one that is lost or moved shows up in the
                // comparison. The subtraction wraps in size_t, and the cast brings it back to a
                // negative number: i = 0 gives -1000, i = 1 gives -963.
                samples[i] = static_cast<int16_t>(i * 37 % 2000 - 1000);
            }
            // The first step inserts at frame 100, between the two markers, so one has to stay
            // where it is and the other has to move.
            ASSERT_TRUE(cli_tests::WriteAudio(scratch.Path("start.wav"), 0x010002, 16000, 2,
                                              samples, {10, 600}));
        }
        std::string script = "# the steps\n\n";
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // The script gets the step's words unchanged, without --into or a default --at:
            // supplying those is the run's own task, while the chain below has to spell them out.
            script += ScriptLineOf(c.steps[i]) + (i == 1 ? "   # a comment\n" : "\n");
            std::vector<std::string> words = c.steps[i];
            if (i > 0) {
                words.insert(words.begin() + 1, {"--into", "chain.wav"});
                bool at = false;
                for (const std::string& word : words) {
                    at = at || word == "--at";
                }
                if (!at) {
                    // The last word of a dtmf step without --at is its dial string, so the option
                    // goes in front of it; for the other tools it goes at the end.
                    words.insert(words.end() - (words[0] == "dtmf" ? 1 : 0), {"--at", "end"});
                }
            }
            // From the second step on chain.wav is both input and output, so the steps have to run
            // in order and a failed one ends the test.
            words.insert(words.end(), {"--quiet", "-o", "chain.wav"});
            const cli_tests::Result step = scratch.Run(words);
            ASSERT_EQ(step.status, 0) << "step " << i << ": " << step.err;
        }
        WriteText(scratch.Path("script.txt"), script);
        const cli_tests::Result run =
            scratch.Run({"run", "script.txt", "--quiet", "-o", "run.wav"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadBytes(scratch.Path("run.wav")), ReadBytes(scratch.Path("chain.wav")));

        // The same from standard input.
        const cli_tests::Result piped = scratch.Shell("('" + std::string(CVNSYN_PROGRAM) +
                                                      "' run - --quiet -o piped.wav < script.txt)");
        ASSERT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(ReadBytes(scratch.Path("piped.wav")), ReadBytes(scratch.Path("chain.wav")));
    }
}

TEST(CvnsynRun, RepeatsBlocks) {
    Scratch scratch;
    // Unrolled, this is 1 + 3 * (1 + 2) = 10 steps. The fm in the block repeated 0 times must
    // leave no trace in the file.
    WriteText(scratch.Path("script.txt"), "simple --rate 8000 --length 0.01\n"
                                          "repeat 3 {\n"
                                          "  dtmf 1p\n"
                                          "  repeat 2 {\n"
                                          "    simple --shape square --length 0.01 --at start\n"
                                          "  }\n"
                                          "}\n"
                                          "repeat 0 {\n"
                                          "  fm\n"
                                          "}\n");
    const cli_tests::Result run = scratch.Run({"run", "script.txt", "--quiet", "-o", "run.wav"});
    ASSERT_EQ(run.status, 0) << run.err;
    // A repeated line's warning is said once, with its line.
    EXPECT_EQ(run.err, "cvnsyn: warning: line 3: the dtmf style skips P of the dial string (it "
                       "dials 1234567890ABCD*# and pauses at ,)\n"
                       "cvnsyn: warning: line 5: square at 60 Hz plays at 60.61 Hz: a cycle is a "
                       "whole number of samples, 132 at 8,000 Hz\n");
    ASSERT_EQ(
        scratch.Run({"simple", "--rate", "8000", "--length", "0.01", "--quiet", "-o", "c.wav"})
            .status,
        0);
    // The loops follow the nesting of the script's blocks. The order matters, because each square
    // goes to the start and pushes everything before it further back.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(
            scratch.Run({"dtmf", "--into", "c.wav", "--at", "end", "--quiet", "1p", "-o", "c.wav"})
                .status,
            0);
        for (int j = 0; j < 2; ++j) {
            ASSERT_EQ(scratch
                          .Run({"simple", "--into", "c.wav", "--shape", "square", "--length",
                                "0.01", "--at", "start", "--quiet", "-o", "c.wav"})
                          .status,
                      0);
        }
    }
    EXPECT_EQ(ReadBytes(scratch.Path("run.wav")), ReadBytes(scratch.Path("c.wav")));
}

// The first line's later repeats go to the end, where the first one goes
// where its saved preset says.
TEST(CvnsynRun, PutsTheFirstLinesRepeatsAtTheEnd) {
    Scratch scratch;
    // The preset carries --at start, so a later step that took its place from the preset would
    // land at the wrong end and change the file.
    ASSERT_EQ(scratch
                  .Run({"simple", "--rate", "8000", "--length", "0.01", "--at", "start",
                        "--save-preset", "first", "--quiet", "-o", "p.wav"})
                  .status,
              0);
    WriteText(scratch.Path("script.txt"), "repeat 2 {\n"
                                          "  simple --rate 8000 --preset first --shape square\n"
                                          "  simple --preset first --frequency 100\n"
                                          "}\n");
    const cli_tests::Result run = scratch.Run({"run", "script.txt", "--quiet", "-o", "run.wav"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::vector<std::string>> chain = {
        {"simple", "--rate", "8000", "--preset", "first", "--shape", "square"},
        {"simple", "--into", "c.wav", "--at", "end", "--preset", "first", "--frequency", "100"},
        {"simple", "--into", "c.wav", "--at", "end", "--preset", "first", "--shape", "square"},
        {"simple", "--into", "c.wav", "--at", "end", "--preset", "first", "--frequency", "100"},
    };
    for (std::vector<std::string> words : chain) {
        words.insert(words.end(), {"--quiet", "-o", "c.wav"});
        ASSERT_EQ(scratch.Run(words).status, 0);
    }
    EXPECT_EQ(ReadBytes(scratch.Path("run.wav")), ReadBytes(scratch.Path("c.wav")));
}

// Each common option that only cvnsyn run's line takes is refused in a step,
// and each that makes the document is refused after the first line.
TEST(CvnsynRun, RefusesACommonOptionOnALineThatDoesNotTakeIt) {
    Scratch scratch;
    // Walking the program's own table means that an option added there with one of these two uses
    // is tested without a change here.
    for (size_t i = 0; i < cli::kCommonOptionCount; ++i) {
        const cli::CommonOption& option = cli::kCommonOptions[i];
        // The x is only a filler and need not be a valid value: the message expected is about
        // where the option stands, not about what it was given.
        const std::string given =
            std::string(option.name) + (option.valueName[0] != '\0' ? " x" : "");
        std::string script;
        std::string message;
        if ((option.uses & cli::kRunLineOnly) != 0) {
            script = "simple " + given + "\n";
            message =
                "line 1: " + std::string(option.name) + " goes on the command line of cvnsyn run";
        } else if ((option.uses & cli::kFirstLineOnly) != 0) {
            script = "simple\nsimple " + given + "\n";
            message = "line 2: " + std::string(option.name) + " belongs on the first line";
        } else {
            continue;
        }
        SCOPED_TRACE(script);
        WriteText(scratch.Path("script.txt"), script);
        const cli_tests::Result run = scratch.Run({"run", "script.txt", "-o", "out.wav"});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
}

TEST(CvnsynRun, RefusesABadLineBeforeAnythingRenders) {
    const struct {
        const char* what;
        const char* script;
        const char* message;
    } kCases[] = {
        {"an unknown command", "simple\nsimpel --length 1\n",
         "line 2: 'simpel' is no render command"},
        {"an unknown option, the command's own message", "simple\n\n# x\nfm --frequncy 3\n",
         "line 4: unknown option '--frequncy'"},
        {"a value the dialog cannot take", "simple\ndtmf --tone abc 1\n", "line 2: --tone"},
        {"-o in a step", "simple -o x.wav\n", "line 1: -o goes on the command line of cvnsyn run"},
        {"--rate on a later line", "simple\nsimple --rate 8000\n",
         "line 2: --rate belongs on the first line"},
        {"a bad --at", "simple\nsimple --at middle\n", "line 2: --at"},
        {"a preset that is not there", "simple\nsimple --preset nothing-of-the-kind\n",
         "line 2: --preset: no built-in or saved preset named \"nothing-of-the-kind\""},
        {"an unclosed quote", "simple\ndtmf '12\n", "line 2: no closing ' for the quote"},
        {"an unclosed block", "simple\nrepeat 2 {\nsimple\n",
         "line 2: the repeat block has no closing }"},
        {"a stray }", "simple\n}\n", "line 2: } closes no repeat block"},
        {"a bad count", "repeat many {\nsimple\n}\n", "line 1: a repeated block begins"},
        {"a cursor past the end, found at its step",
         "simple --length 0.01\nsimple --at cursor --cursor 99999\n",
         "line 2: --cursor: frame 99999 is beyond the end of the document"},
        {"no steps", "# nothing\n\n", "the script has no steps"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        WriteText(scratch.Path("script.txt"), c.script);
        // An earlier result under the output's name shows that a refused script neither empties
        // nor replaces it.
        WriteText(scratch.Path("out.wav"), "the old file");
        const cli_tests::Result run =
            scratch.Run({"run", "script.txt", "--labels", "out.txt", "-o", "out.wav"});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(scratch.Path("out.wav")), "the old file");
        EXPECT_FALSE(std::ifstream(scratch.Path("out.txt")).good());
        // The two files are script.txt and the old out.wav.
        EXPECT_EQ(scratch.Files().size(), 2u) << "a temporary file stayed";
    }
}

} // namespace

// The peak of a run of `script` with the options, in KiB. A sanitizer's
// quarantine, which keeps what is freed, is turned off for it.
cli_tests::Result MeasuredRun(const std::string& script, const std::vector<std::string>& options) {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // Copied because the pointer from getenv may not outlive the setenv that follows; afterwards
    // the pointer is only compared with null.
    const std::string before = sanitizer != nullptr ? sanitizer : "";
    // The setting is added after those already there, with a colon between them: a=1 becomes
    // a=1:quarantine_size_mb=0. It has to be in place before Start, since the new process takes
    // its environment from this one.
    setenv("ASAN_OPTIONS", (before + (before.empty() ? "" : ":") + "quarantine_size_mb=0").c_str(),
           1);
    Scratch scratch;
    WriteText(scratch.Path("script.txt"), script);
    std::vector<std::string> words = {"run", "script.txt", "--quiet", "-o", "out.wav"};
    words.insert(words.end(), options.begin(), options.end());
    Scratch::Started started = scratch.Start(words);
    cli_tests::Result run = scratch.Finish(started);
    // A variable that was not set is removed again instead of being left empty, so later tests
    // find the environment as it was.
    if (sanitizer != nullptr) {
        setenv("ASAN_OPTIONS", before.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
    return run;
}

// What a run holds stays within its 64 MiB bound however many steps, markers
// and bytes of a word its script has: each case peaks well below it, at no
// more than 16 MiB above a run of one short step.
TEST(CvnsynRun, StaysWithinItsMemoryBound) {
    // The peak of the smallest run stands for what the program takes on its own, in whatever way
    // it was built. The cases are judged by what they add to it.
    const cli_tests::Result small = MeasuredRun("simple --length 0.01\n", {});
    ASSERT_EQ(small.status, 0) << small.err;
    const std::string longWord(2000000, 'a');
    // With its 3,013 characters this line would take about 3 GB if a million repeats were written
    // out, so a run that expands blocks before checking them goes far past the bound. The nested
    // blocks reach the same million as 1000 * 1000.
    const std::string longLine = "simple --bad " + std::string(3000, 'x');
    const struct {
        const char* what;
        std::string script;
        std::vector<std::string> options;
        int status;
        const char* message;
    } kCases[] = {
        {"3,000 steps with a marker each (each undo step copied every marker)",
         "simple --rate 8000 --length 0.001\nrepeat 2999 {\nsimple --length 0.001\n}\n",
         {"--markers"},
         0,
         ""},
        {"60,000 steps and their labels (each step kept its undo record, each label its text, "
         "and the labels file was made whole)",
         "simple --rate 8000 --length 0.001\nrepeat 59999 {\nsimple --length 0.001\n}\n",
         {"--labels", "-"},
         0,
         ""},
        {"a bad line repeated a million times (expanded before it was checked)",
         "repeat 1000000 {\n" + longLine + "\n}\n",
         {},
         2,
         "line 2: unknown option '--bad'"},
        {"blocks nested around a bad line",
         "repeat 1000 {\nrepeat 1000 {\n" + longLine + "\n}\n}\n",
         {},
         2,
         "line 3: unknown option '--bad'"},
        {"an unknown option of 2 MB (compared with every option, quoted whole)",
         "simple\nsimple --" + longWord + "\n",
         {},
         2,
         "line 2: unknown option '--aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...' (2000002 bytes) "
         "(see --help)\n"},
        {"a command of 2 MB",
         "simple\n" + longWord + "\n",
         {},
         2,
         "line 2: 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...' (2000000 bytes) is no render "
         "command"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const cli_tests::Result run = MeasuredRun(c.script, c.options);
        EXPECT_EQ(run.status, c.status) << run.err.substr(0, 400);
        // The cases that succeed have an empty message, which find meets at position 0, so this
        // check holds for them by itself.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err.substr(0, 400);
        // A word of two million bytes has to be cut short in the message; its size is given
        // instead, where 2000002 counts the two dashes as well.
        EXPECT_LT(run.err.size(), 400u);
        EXPECT_LT(run.peakKiB, small.peakKiB + 16 * 1024) << "KiB at its peak";
        // Picks out the case that writes its labels to standard output. Its 1 + 59999 steps give
        // one row each, hence the 60,000 line ends.
        if (c.options.size() == 2 && c.options[0] == "--labels") {
            // Every row, written in pieces.
            EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 60000);
            // The 32 characters are the tab, 30 of text and the line end. The label includes --at
            // end, which the script left out, so it shows the step as it was carried out.
            EXPECT_EQ(run.out.substr(run.out.size() - 32), "\tsimple --length 0.001 --at end\n");
        }
    }
}

// A run's labels given as markers cost next to nothing beside the labels
// themselves: 20,000 markers peak within 4 MiB of the same run without them
// (each marker held its own name, and the result's cue and adtl chunks were
// built whole, at about 380 bytes a marker).
TEST(CvnsynRun, WritesItsMarkersWithoutCopies) {
    const std::string script =
        "simple --rate 8000 --length 0.001\nrepeat 19999 {\nsimple --length 0.001\n}\n";
    // The same script without --markers, so the renders cost the same and the difference between
    // the two peaks comes from the markers alone.
    const cli_tests::Result plain = MeasuredRun(script, {});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const cli_tests::Result marked = MeasuredRun(script, {"--markers"});
    ASSERT_EQ(marked.status, 0) << marked.err;
    // At 380 bytes each, 20,000 markers would add 7,600,000 bytes, about 7.2 MiB, and so fail the
    // limit of 4 MiB.
    EXPECT_LT(marked.peakKiB, plain.peakKiB + 4 * 1024) << "KiB at its peak";
}

// A script of many different lines holds each about as its text: 20,000
// different lines peak within 8 MiB of one line repeated as often (each
// line's prepared step held its command line twice and its dialog's actions,
// about 0.9 KB a line).
TEST(CvnsynRun, HoldsManyDifferentLinesAsTheirText) {
    std::string different = "simple --rate 8000 --length 0.001\n";
    for (int i = 1; i < 20000; ++i) {
        // Runs from 100.1 for i = 1 to 299.99 for i = 19999. The part after the point is not
        // padded, so 100.1 and 100.10 (i = 10) are one frequency but two different texts, and it
        // is the texts that must differ.
        different += "simple --length 0.001 --frequency " + std::to_string(100 + i / 100) + "." +
                     std::to_string(i % 100) + "\n";
    }
    // As many steps of about the same length, but from a single line, so that what is left to
    // compare is the cost of holding the lines.
    const cli_tests::Result repeated = MeasuredRun(
        "simple --rate 8000 --length 0.001\nrepeat 19999 {\nsimple --length 0.001 --frequency "
        "150.25\n}\n",
        {});
    ASSERT_EQ(repeated.status, 0) << repeated.err;
    const cli_tests::Result run = MeasuredRun(different, {});
    ASSERT_EQ(run.status, 0) << run.err;
    // A line here is about 41 bytes, so the texts come to some 0.8 MB in all, while 0.9 KB a line
    // would make 18 MB and fail the limit of 8 MiB.
    EXPECT_LT(run.peakKiB, repeated.peakKiB + 8 * 1024) << "KiB at its peak";
}

// How a script's lines are read: a backslash at the end continues a line on
// the next, a byte-order mark is no part of the first word, and what only
// the run's own command line takes is refused on a line.
TEST(CvnsynRun, ReadsLinesAsAShellDoes) {
    // The parts of a continued line are joined with nothing between them, so 0.0 and 1 become
    // 0.01. A backslash at the end of a comment does not continue it, or the command below would
    // be lost in the comment. Two backslashes are one literal backslash, which reaches the command
    // as a word of its own. A carriage return before the line end belongs to the line end.
    const struct {
        const char* what;
        const char* script;
        const char* message; // "": renders as "simple --rate 8000 --length 0.01 --shape square"
    } kCases[] = {
        {"one line", "simple --rate 8000 --length 0.01 --shape square\n", ""},
        {"continued twice", "simple --rate 8000 \\\n  --length 0.01\\\n --shape square\n", ""},
        {"continued inside a word", "simple --rate 8000 --length 0.0\\\n1 --shape square\r\n", ""},
        {"continued after a comment line",
         "# a note \\\nsimple --rate 8000 --length 0.01 \\\r\n"
         "--shape square\n",
         ""},
        {"a byte-order mark", "\xEF\xBB\xBFsimple --rate 8000 --length 0.01 --shape square\n", ""},
        {"a backslash ending the script", "simple --rate 8000 --length 0.01 \\",
         "line 1: the \\ at the end of the script's last line continues it on no line"},
        {"an escaped backslash is no continuation", "simple --rate 8000 --length 0.01 \\\\\n",
         "line 1: unexpected '\\' (see --help)"},
        {"--plot on a line", "simple --rate 8000\nsimple --plot a.png\n",
         "line 2: --plot goes on the command line of cvnsyn run"},
        {"--play on a line", "simple --rate 8000 --play\n",
         "line 1: --play goes on the command line of cvnsyn run"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        WriteText(scratch.Path("script.txt"), c.script);
        const cli_tests::Result run =
            scratch.Run({"run", "script.txt", "--quiet", "-o", "run.wav"});
        if (*c.message != '\0') {
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            continue;
        }
        ASSERT_EQ(run.status, 0) << run.err;
        // Rendered by a plain command in the same scratch directory, this is the reference for
        // every spelling that has an empty message.
        ASSERT_EQ(scratch
                      .Run({"simple", "--rate", "8000", "--length", "0.01", "--shape", "square",
                            "--quiet", "-o", "one.wav"})
                      .status,
                  0);
        EXPECT_EQ(ReadBytes(scratch.Path("run.wav")), ReadBytes(scratch.Path("one.wav")));
    }
}

// The labels of earlier steps move with each later insertion as markers
// do: at the start, at the end, and at a cursor inside an earlier label.
TEST(CvnsynRun, MovesEarlierLabelsWithLaterSteps) {
    Scratch scratch;
    WriteText(scratch.Path("script.txt"), "simple --rate 1000 --length 0.01\n"
                                          "simple --length 0.02 --at start\n"
                                          "simple --length 0.03\n"
                                          "simple --length 0.004 --at cursor --cursor 25\n"
                                          "simple --length 0.005 --at start\n"
                                          "repeat 2 {\n"
                                          "  simple --length 0.001\n"
                                          "}\n");
    const cli_tests::Result run =
        scratch.Run({"run", "script.txt", "--labels", "l.json", "--quiet", "-o", "run.wav"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string json = ReadBytes(scratch.Path("l.json"));
    std::vector<std::pair<int64_t, int64_t>> rows;
    // The nine characters skipped are the key, its quotes, the colon and the blank; for the last
    // frame they are eight. The search for the last frame starts at the row's first frame, so the
    // two belong to the same row, and stoll stops at the first character that is no digit.
    for (size_t at = json.find("\"first\": "); at != std::string::npos;
         at = json.find("\"first\": ", at + 1)) {
        const int64_t first = std::stoll(json.substr(at + 9));
        const size_t last = json.find("\"last\": ", at);
        rows.push_back({first, std::stoll(json.substr(last + 8))});
    }
    // At 1000 Hz a millisecond is one frame. The first step covers 0 to 9, and moves to 20 to 29
    // when 20 frames go in at the start. The 4 frames at cursor 25 fall inside it and stretch it
    // to 20 to 33. Five more at the start make that 25 to 38, with the inserted label at 30 to 33.
    // Rows come in order of their first frame, not of their steps.
    const std::vector<std::pair<int64_t, int64_t>> expected = {
        {0, 4}, {5, 24}, {25, 38}, {30, 33}, {39, 68}, {69, 69}, {70, 70}};
    EXPECT_EQ(rows, expected) << json;

    // As markers, where the chain of separate renders puts them.
    ASSERT_EQ(scratch.Run({"run", "script.txt", "--markers", "--quiet", "-o", "marked.wav"}).status,
              0);
    const std::vector<std::vector<std::string>> chain = {
        {"simple", "--rate", "1000", "--length", "0.01"},
        {"simple", "--into", "c.wav", "--length", "0.02", "--at", "start"},
        {"simple", "--into", "c.wav", "--length", "0.03", "--at", "end"},
        {"simple", "--into", "c.wav", "--length", "0.004", "--at", "cursor", "--cursor", "25"},
        {"simple", "--into", "c.wav", "--length", "0.005", "--at", "start"},
        {"simple", "--into", "c.wav", "--length", "0.001", "--at", "end"},
        {"simple", "--into", "c.wav", "--length", "0.001", "--at", "end"},
    };
    // The words are copied for each pass because options are added to them. Every command needs
    // --markers, since each adds the marker of its own step only.
    for (std::vector<std::string> words : chain) {
        words.insert(words.end(), {"--markers", "--quiet", "-o", "c.wav"});
        ASSERT_EQ(scratch.Run(words).status, 0);
    }
    // The samples and the cue points alike (the chain carries each step's
    // names in a list of their own).
    const std::string marked = ReadBytes(scratch.Path("marked.wav"));
    const std::string separate = ReadBytes(scratch.Path("c.wav"));
    // Without this, two files that both lack cue points would pass the comparison below.
    ASSERT_NE(marked.find("cue "), std::string::npos);
    // The comparison starts at byte 8, after the RIFF tag and the size field, because the size
    // covers the name lists too, and those differ. It ends where the first of these lists begins.
    EXPECT_EQ(marked.substr(8, marked.find("LIST") - 8),
              separate.substr(8, separate.find("LIST") - 8));
}

// A line's --save-preset is saved once the result is out, from its step's
// dialog, however many steps come after it.
TEST(CvnsynRun, SavesALinesPresetOnceTheResultIsOut) {
    Scratch scratch;
    // The two later steps leave the frequency at its default, so a preset taken from the last step
    // instead of the first would not show 321.
    WriteText(scratch.Path("script.txt"),
              "simple --rate 8000 --length 0.01 --frequency 321 --save-preset mine\n"
              "repeat 2 {\n  simple --length 0.01\n}\n");
    ASSERT_EQ(scratch.Run({"run", "script.txt", "--quiet", "-o", "run.wav"}).status, 0);
    // Asks a separate command for the preset, so the store on disk is what counts, not anything
    // the run held.
    const cli_tests::Result saved = scratch.Run({"presets", "simple", "mine"});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_NE(saved.out.find("--frequency 321 --length 0.01"), std::string::npos) << saved.out;
}
