// Runs that edit one file at the same time follow each other: the file ends
// up holding every edit, in one order or the other, whether the result is
// renamed over it or copied into it (another link beside it); a run that
// reads it meanwhile reads it before or after an edit, never a mix.
#include "cli/cli_harness.h"
#include "outfile/file_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using cli_tests::Scratch;

std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string Command(const Scratch& scratch, const std::vector<std::string>& words) {
    std::string command =
        "env XDG_CONFIG_HOME=" + Quoted(scratch.Path(".config")) + " " + Quoted(CVNSYN_PROGRAM);
    for (const std::string& word : words) {
        command += " " + Quoted(word);
    }
    return command;
}

// Runs the commands at once, each started `delaysMs` after the one before;
// true when every one exits 0.
bool RunTogether(const Scratch& scratch, const std::vector<std::vector<std::string>>& commands,
                 const std::vector<int>& delaysMs) {
    std::string script;
    for (size_t i = 0; i < commands.size(); ++i) {
        if (i > 0 && delaysMs[i] > 0) {
            script += "sleep 0.00" + std::to_string(delaysMs[i]) + "; ";
        }
        script += Command(scratch, commands[i]) + " & p" + std::to_string(i) + "=$!; ";
    }
    script += "status=0; ";
    for (size_t i = 0; i < commands.size(); ++i) {
        script += "wait $p" + std::to_string(i) + " || status=1; ";
    }
    return scratch.Shell("{ " + script + "exit $status; }").status == 0;
}

std::vector<std::string> Edit(const std::vector<std::string>& values, const std::string& into,
                              const std::string& out) {
    std::vector<std::string> words = {"simple"};
    words.insert(words.end(), values.begin(), values.end());
    words.insert(words.end(), {"--quiet", "--into", into, "-o", out});
    return words;
}

// A 300 Hz sine at 44100 Hz in `name` (and a second link beside it): 0.5 s
// of mono, or 4 s of stereo for a copy that takes a while.
void WriteStart(const Scratch& scratch, const std::string& name, bool linked, bool large = false) {
    ASSERT_EQ(scratch
                  .Run({"simple", "--length", large ? "4" : "0.5", "--channels", large ? "2" : "1",
                        "--frequency", "300", "--quiet", "-o", name})
                  .status,
              0);
    if (linked) {
        ASSERT_EQ(scratch.Shell("ln -f " + name + " " + name + ".link").status, 0);
    }
}

// The bytes of `name` after the edits, one after the other.
std::string EditedInTurn(const Scratch& scratch, const std::vector<std::vector<std::string>>& edits,
                         const std::string& name, bool large = false) {
    WriteStart(scratch, name, false, large);
    for (const std::vector<std::string>& edit : edits) {
        EXPECT_EQ(scratch.Run(Edit(edit, name, name)).status, 0);
    }
    return cli_tests::ReadBytes(scratch.Path(name));
}

const std::vector<std::string> kLong = {"--at", "start", "--length", "1"};
const std::vector<std::string> kShort = {"--at", "start",       "--length",
                                         "0.05", "--frequency", "2000"};

TEST(CvnsynConcurrentEdits, EachEditOfOneFileIsKept) {
    Scratch scratch;
    const std::string longThenShort = EditedInTurn(scratch, {kLong, kShort}, "ls.wav");
    const std::string shortThenLong = EditedInTurn(scratch, {kShort, kLong}, "sl.wav");
    ASSERT_NE(longThenShort, shortThenLong);
    std::mt19937 random(25);
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "written in place" : "renamed over");
        for (int attempt = 0; attempt < 12; ++attempt) {
            SCOPED_TRACE(attempt);
            WriteStart(scratch, "x.wav", linked);
            const int delay = static_cast<int>(random() % 8);
            ASSERT_TRUE(RunTogether(scratch,
                                    {Edit(kLong, "x.wav", "x.wav"), Edit(kShort, "x.wav", "x.wav")},
                                    {0, delay}));
            const std::string result = cli_tests::ReadBytes(scratch.Path("x.wav"));
            EXPECT_TRUE(result == longThenShort || result == shortThenLong)
                << result.size() << " bytes, after a delay of " << delay << " ms";
        }
        // Four that append at once: none is lost.
        for (int attempt = 0; attempt < 4; ++attempt) {
            WriteStart(scratch, "x.wav", linked);
            const std::vector<std::string> append = {"--length", "0.5"};
            ASSERT_TRUE(
                RunTogether(scratch,
                            {Edit(append, "x.wav", "x.wav"), Edit(append, "x.wav", "x.wav"),
                             Edit(append, "x.wav", "x.wav"), Edit(append, "x.wav", "x.wav")},
                            {0, 0, 0, 0}));
            EXPECT_EQ(cli_tests::ReadAudio(scratch.Path("x.wav")).samples.size(), 5u * 22050);
        }
    }
}

// A run that reads the file into another while an edit copies into it.
TEST(CvnsynConcurrentEdits, AReaderGetsTheFileBeforeOrAfterAnEdit) {
    Scratch scratch;
    const std::vector<std::string> tail = {"--at", "end", "--length", "0.01"};
    const std::string before = EditedInTurn(scratch, {tail}, "before.wav", true);
    const std::string after = EditedInTurn(scratch, {kLong, tail}, "after.wav", true);
    std::mt19937 random(25);
    for (int attempt = 0; attempt < 12; ++attempt) {
        SCOPED_TRACE(attempt);
        WriteStart(scratch, "x.wav", true, true);
        const int delay = static_cast<int>(random() % 8);
        ASSERT_TRUE(RunTogether(
            scratch, {Edit(kLong, "x.wav", "x.wav"), Edit(tail, "x.wav", "y.wav")}, {0, delay}));
        const std::string read = cli_tests::ReadBytes(scratch.Path("y.wav"));
        EXPECT_TRUE(read == before || read == after)
            << read.size() << " bytes, after a delay of " << delay << " ms";
    }
}

// Two runs that each read the file the other copies its result into finish
// (they take the files' locks in one order).
TEST(CvnsynConcurrentEdits, RunsReadingEachOthersResultBothFinish) {
    Scratch scratch;
    const std::vector<std::string> tail = {"--at", "end", "--length", "0.01"};
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        WriteStart(scratch, "x.wav", true);
        WriteStart(scratch, "y.wav", true);
        // Each ended after 20 s should they wait for each other.
        const std::string xToY = "timeout 20 " + Command(scratch, Edit(tail, "x.wav", "y.wav"));
        const std::string yToX = "timeout 20 " + Command(scratch, Edit(tail, "y.wav", "x.wav"));
        const cli_tests::Result run = scratch.Shell("{ " + xToY + " & a=$!; " + yToX +
                                                    " & b=$!; wait $a; s=$?; wait $b; "
                                                    "exit $((s + $?)); }");
        EXPECT_EQ(run.status, 0) << run.err;
    }
}

// A reader (one that plays the file, say) holds up no edit that renames its
// result over the file, but one that copies its result into the file waits.
TEST(CvnsynConcurrentEdits, OnlyAnEditInPlaceWaitsForAReader) {
    Scratch scratch;
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "written in place" : "renamed over");
        WriteStart(scratch, "x.wav", linked);
        auto reader = std::make_unique<outfile::FileLock>();
        ASSERT_TRUE(reader->AcquireFile(scratch.Path("x.wav"), outfile::FileUse::Read).Ok());
        Scratch::Started edit = scratch.Start(Edit({"--length", "0.5"}, "x.wav", "x.wav"));
        // The renamed result shows while the reader reads on (within 10 s);
        // the one copied into the file does not.
        size_t during = 0;
        for (int i = 0; i < (linked ? 15 : 500) && during != 44100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            during = cli_tests::ReadAudio(scratch.Path("x.wav")).samples.size();
        }
        reader.reset();
        EXPECT_EQ(scratch.Finish(edit).status, 0);
        EXPECT_EQ(during, linked ? 22050u : 44100u);
        EXPECT_EQ(cli_tests::ReadAudio(scratch.Path("x.wav")).samples.size(), 44100u);
    }
}

} // namespace
