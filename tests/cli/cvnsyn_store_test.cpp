// cvnsyn and the preset store: a preset is saved only once the result is
// written (many runs at once, each exit status true to what was kept; failed
// and cancelled runs leave the store byte for byte), and names that a
// built-in preset answers to are refused.
#include "cli/cli_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using cli_tests::Result;
using cli_tests::Scratch;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string StoreFile(const Scratch& scratch) {
    return scratch.Path(".config/cvnsyn/presets.txt");
}

// The names listed under "saved:" of cvnsyn presets TOOL.
std::set<std::string> SavedNames(const Scratch& scratch, const std::string& tool) {
    const Result listed = scratch.Run({"presets", tool});
    EXPECT_EQ(listed.status, 0) << listed.err;
    std::set<std::string> names;
    const size_t saved = listed.out.find("  saved:\n");
    size_t start = saved == std::string::npos ? listed.out.size() : saved + 9;
    while (start < listed.out.size()) {
        const size_t end = listed.out.find('\n', start);
        const std::string line = listed.out.substr(start + 4, end - start - 4);
        if (line != "(none)") {
            names.insert(line);
        }
        start = end + 1;
    }
    return names;
}

// Twenty runs at once, every other one cancelled: exactly the runs that exit
// 0 have their preset kept.
TEST(CvnsynStore, ConcurrentRunsKeepWhatTheirStatusSays) {
    Scratch scratch;
    std::string script = "{ ";
    for (int i = 0; i < 20; ++i) {
        const std::string cancel = i % 2 == 1 ? "CVNSYN_TEST_CANCEL_AT_UPDATE=1 " : "";
        script += "(env XDG_CONFIG_HOME='" + scratch.Path(".config") + "' " + cancel +
                  "'" CVNSYN_PROGRAM "' simple --rate 8000 --length 0.1 --quiet --save-preset p" +
                  std::to_string(i) + " -o o" + std::to_string(i) + ".wav; echo $? >s" +
                  std::to_string(i) + ") & ";
    }
    ASSERT_EQ(scratch.Shell(script + "wait; }").status, 0);
    std::set<std::string> succeeded;
    for (int i = 0; i < 20; ++i) {
        const std::string status = cli_tests::ReadBytes(scratch.Path("s" + std::to_string(i)));
        EXPECT_EQ(status, i % 2 == 1 ? "130\n" : "0\n") << i;
        if (status == "0\n") {
            succeeded.insert("p" + std::to_string(i));
        }
    }
    EXPECT_EQ(SavedNames(scratch, "simple"), succeeded);
}

// Runs that fail, are cancelled or render nothing change nothing: the store
// stays byte for byte, whatever the step that stops them.
TEST(CvnsynStore, FailedRunsLeaveTheStoreAsItWas) {
    const struct {
        const char* what;
        std::vector<std::string> words;
        std::vector<std::string> environment;
        int status;
    } kCases[] = {
        {"cancelled", {"simple", "--length", "1"}, {"CVNSYN_TEST_CANCEL_AT_UPDATE=1"}, 130},
        {"no temporary space", {"simple"}, {"CVNSYN_TEST_TEMP_SPACE_BYTES=1000"}, 2},
        {"nothing to dial", {"dtmf", "xyz"}, {}, 2},
        {"rendered nothing", {"simple", "--shape", "triangle", "--frequency", "1500"}, {}, 2},
        {"an output that cannot be written", {"simple", "-o", "no/folder/x.wav"}, {}, 2},
        {"a name a built-in answers to", {"simple", "--save-preset", "2"}, {}, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        ASSERT_EQ(scratch
                      .Run({"dtmf", "--rate", "8000", "--quiet", "--save-preset", "kept", "1", "-o",
                            "first.wav"})
                      .status,
                  0);
        const std::string before = cli_tests::ReadBytes(StoreFile(scratch));
        ASSERT_FALSE(before.empty());
        std::vector<std::string> words = c.words;
        words.insert(words.end(),
                     {"--rate", "8000", "--quiet", "-o", "x.wav", "--save-preset", "new"});
        if (std::find(c.words.begin(), c.words.end(), "--save-preset") != c.words.end()) {
            words.resize(words.size() - 2);
        }
        if (std::find(c.words.begin(), c.words.end(), "-o") != c.words.end()) {
            words.erase(words.end() - 4, words.end() - 2);
        }
        const Result run = scratch.Run(words, c.environment);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(cli_tests::ReadBytes(StoreFile(scratch)), before);
        EXPECT_EQ(scratch.Files(), std::vector<std::string>{"first.wav"});
    }
}

// A saved preset of a built-in preset's name or row number could never be
// loaded; a number that is no row is a name like any other.
TEST(CvnsynStore, RefusesNamesThatABuiltInPresetAnswersTo) {
    const struct {
        std::vector<std::string> tool;
        const char* name;
        const char* row;
    } kRefused[] = {
        {{"simple"}, "1 kHz sync tone (5 seconds)", "row 2"},
        {{"simple"}, "3", "row 3"},
        {{"simple"}, "03", "row 3"},
        {{"simple"}, "0", "row 0"},
        {{"dtmf", "1"}, "Mary had a little lamb", "of cvnsyn dtmf"},
    };
    Scratch scratch;
    for (const auto& c : kRefused) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words = c.tool;
        words.insert(words.end(), {"--quiet", "--save-preset", c.name, "-o", "x.wav"});
        const Result run = scratch.Run(words);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Contains(run.err, "already names the built-in preset")) << run.err;
        EXPECT_TRUE(Contains(run.err, c.row)) << run.err;
        EXPECT_TRUE(scratch.Files().empty());
    }
    const Result kept = scratch.Run({"simple", "--quiet", "--save-preset", "4", "-o", "x.wav"});
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(SavedNames(scratch, "simple"), std::set<std::string>{"4"});
    EXPECT_EQ(SavedNames(scratch, "dtmf"), std::set<std::string>{});
}

} // namespace

namespace {

// A store that cannot be read says so where a saved preset is asked for: a
// read error is not a preset that is missing.
TEST(CvnsynStore, AnUnreadableStoreIsNotAMissingPreset) {
    Scratch scratch;
    ASSERT_EQ(scratch.Shell("mkdir -p .config/cvnsyn/presets.txt").status, 0);
    const std::vector<std::vector<std::string>> kRuns = {
        {"simple", "--preset", "mine", "-o", "x.wav"},
        {"presets", "simple", "mine"},
    };
    for (const std::vector<std::string>& words : kRuns) {
        SCOPED_TRACE(words[0]);
        const Result run = scratch.Run(words);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Contains(run.err, "cannot read the preset file " + StoreFile(scratch) +
                                          ": Is a directory"))
            << run.err;
        EXPECT_FALSE(Contains(run.err, "no built-in or saved preset")) << run.err;
    }
}

} // namespace
