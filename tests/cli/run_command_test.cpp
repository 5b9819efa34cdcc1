// cvnsyn run end to end: a script gives the file its chain of separate
// renders gives, byte for byte; a bad line is refused with its number before
// anything renders.
#include "cli/cli_harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using cli_tests::ReadBytes;
using cli_tests::Scratch;

std::string ScriptLineOf(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        std::string quoted = "'";
        for (const char c : word) {
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        line += (line.empty() ? "" : " ") + quoted + "'";
    }
    return line;
}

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
                samples[i] = static_cast<int16_t>(i * 37 % 2000 - 1000);
            }
            ASSERT_TRUE(cli_tests::WriteAudio(scratch.Path("start.wav"), 0x010002, 16000, 2,
                                              samples, {10, 600}));
        }
        std::string script = "# the steps\n\n";
        for (size_t i = 0; i < c.steps.size(); ++i) {
            script += ScriptLineOf(c.steps[i]) + (i == 1 ? "   # a comment\n" : "\n");
            std::vector<std::string> words = c.steps[i];
            if (i > 0) {
                words.insert(words.begin() + 1, {"--into", "chain.wav"});
                bool at = false;
                for (const std::string& word : words) {
                    at = at || word == "--at";
                }
                if (!at) {
                    words.insert(words.end() - (words[0] == "dtmf" ? 1 : 0), {"--at", "end"});
                }
            }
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
        WriteText(scratch.Path("out.wav"), "the old file");
        const cli_tests::Result run =
            scratch.Run({"run", "script.txt", "--labels", "out.txt", "-o", "out.wav"});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(scratch.Path("out.wav")), "the old file");
        EXPECT_FALSE(std::ifstream(scratch.Path("out.txt")).good());
        EXPECT_EQ(scratch.Files().size(), 2u) << "a temporary file stayed";
    }
}

} // namespace
