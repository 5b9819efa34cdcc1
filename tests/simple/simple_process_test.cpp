// The process function against the stand-in kernel: where the waveform goes,
// what it holds, and the host calls of the generate-and-insert sequence with
// each of its failures.
#include "simple/simple_harness.h"

#include "standin/host_log.h"
#include "standin/ui/progress_display.h"
#include "support/host_calls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using simple_tests::Drag;
using simple_tests::Pick;
using simple_tests::Plain;
using simple_tests::Type;
using standin::DialogAction;
using testing_support::Call;

constexpr int32_t kOldFrames = 50;

// A 1000 Hz square at 0 dB, 0.01 s: at 8000 Hz, 80 frames of 4 up, 4 down.
standin::DialogScript SquareScript(const char* insertEntry, const char* seconds = "0.01") {
    return {Pick(110, insertEntry), Type(100, seconds), Type(105, "1000"),
            Pick(107, "Square"),    Drag(108, 0),       Plain(DialogAction::Accept)};
}

// The document after inserting `inserted` at `start` (beyond the end: silence first).
std::vector<int16_t> Spliced(int32_t channels, int32_t oldFrames, int32_t start,
                             const std::vector<int16_t>& inserted) {
    const std::vector<int16_t> old = simple_tests::MarkedSamples(channels, oldFrames);
    const size_t at = static_cast<size_t>(start) * channels;
    std::vector<int16_t> out(old.begin(), old.begin() + std::min(at, old.size()));
    out.resize(at, 0);
    for (int16_t value : inserted) {
        for (int32_t channel = 0; channel < channels; ++channel) {
            out.push_back(value);
        }
    }
    if (at < old.size()) {
        out.insert(out.end(), old.begin() + at, old.end());
    }
    return out;
}

class SimpleProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        standin::ResetFaults();
        standin::ResetProgressDisplay();
        standin::ClearMessageBoxTexts();
    }
    void TearDown() override {
        standin::StopHostLog();
        standin::ResetFaults();
        standin::ResetProgressDisplay();
    }
};

TEST_F(SimpleProcess, InsertsAtStartEndOrCursorInMonoAndStereo) {
    const struct {
        const char* what;
        int32_t channels;
        const char* entry;
        int32_t cursor;
        int32_t start;
        int32_t windowBytes;
    } kCases[] = {
        {"mono at the start", 1, "Start of file", 7, 0, 1 << 20},
        {"mono at the end", 1, "End of file", 7, kOldFrames, 1 << 20},
        {"mono at the cursor", 1, "Cursor", 20, 20, 1 << 20},
        {"a negative cursor starts at 0", 1, "Cursor", -5, 0, 1 << 20},
        {"a cursor beyond the end", 1, "Cursor", 70, 70, 1 << 20},
        {"stereo at the end", 2, "End of file", 0, kOldFrames, 1 << 20},
        {"stereo at the cursor, small window", 2, "Cursor", 30, 30, 64},
        {"stereo at the start, no window", 2, "Start of file", 0, 0, 0},
        {"mono at the cursor, window of 6 bytes", 1, "Cursor", 3, 3, 6},
    };
    const std::vector<int16_t> square = simple_tests::ExpectedSquare(8000, 100000, 1000000000, 80);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        auto document = simple_tests::MakeDocument(8000, c.channels, kOldFrames);
        document->context.cursor = c.cursor;
        document->policy.bytes = c.windowBytes;
        EXPECT_EQ(simple_tests::RunSimpleTool(document.get(), SquareScript(c.entry)), 0);
        EXPECT_EQ(document->samples, Spliced(c.channels, kOldFrames, c.start, square));
        EXPECT_EQ(document->context.resultFlags, 0xFu);
        EXPECT_EQ(document->undoCaption, "Simple Synthesis");
    }
}

// The default record's sibling presets render a sine at -12 dB, halves of the
// raw value rounded away from zero before the gain.
TEST_F(SimpleProcess, RendersThePresetSine) {
    auto document = simple_tests::MakeDocument(8000, 1);
    EXPECT_EQ(simple_tests::RunSimpleTool(document.get(),
                                          {simple_tests::Load(1), Plain(DialogAction::Accept)}),
              0);
    EXPECT_EQ(document->samples,
              simple_tests::ExpectedSine(8000, 44000, simple_tests::GainOf(-120), 40000));
}

TEST_F(SimpleProcess, FrameCountIsLengthTimesRateTruncated) {
    const struct {
        uint32_t rate;
        const char* seconds;
        int32_t frames;
    } kCases[] = {
        {8000, "0.001", 8}, {44100, "0.001", 44},   {11025, "0.003", 33},
        {999, "0.001", 0},  {48000, "60", 2880000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.seconds);
        auto document = simple_tests::MakeDocument(c.rate, 1);
        EXPECT_EQ(simple_tests::RunSimpleTool(document.get(),
                                              {Type(100, c.seconds), Plain(DialogAction::Accept)}),
                  0);
        EXPECT_EQ(standin::FrameCount(document.get()), c.frames);
    }
}

// A cancelled dialog changes nothing and calls nothing of the frame.
TEST_F(SimpleProcess, CancelledDialogLeavesTheDocument) {
    auto document = simple_tests::MakeDocument(8000, 2, kOldFrames);
    document->context.resultFlags = 0x1234;
    standin::StartHostLog();
    EXPECT_EQ(simple_tests::RunSimpleTool(document.get(), {Plain(DialogAction::Cancel)}), -1);
    standin::StopHostLog();
    EXPECT_EQ(document->samples, simple_tests::MarkedSamples(2, kOldFrames));
    EXPECT_EQ(document->context.resultFlags, 0x1234u);
    for (const std::string& name : standin::HostCallNames()) {
        EXPECT_NE(name, "ProgressPrepare");
        EXPECT_NE(name, "InsertSpaceInTmpFile");
    }
}

// A triangle with fewer than 8 frames per cycle would render nothing: the
// user is told, and the operation stops before the undo step with the
// document unchanged.
TEST_F(SimpleProcess, RefusesATriangleTheOscillatorCannotRender) {
    const std::string refusal =
        "The triangle wave cannot be generated at 44,100 Hz: it needs at least 8 samples per "
        "cycle, so its frequency can be at most 5,512.50 Hz.";
    const struct {
        const char* hertz;
        LONG status;
        int32_t frames;
    } kCases[] = {
        {"5512.5", 0, 441}, // 8 frames per cycle
        {"5512.51", -1, 0}, // 7
        {"11025", -1, 0},   // the dialog's own cap for the triangle
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.hertz);
        auto document = simple_tests::MakeDocument(44100, 1);
        document->context.resultFlags = 0x40;
        standin::ClearMessageBoxTexts();
        standin::StartHostLog();
        EXPECT_EQ(simple_tests::RunSimpleTool(
                      document.get(), {Pick(107, "Triangle"), Type(100, "0.01"), Type(105, c.hertz),
                                       Drag(108, 0), Plain(DialogAction::Accept)}),
                  c.status);
        standin::StopHostLog();
        EXPECT_EQ(standin::FrameCount(document.get()), c.frames);
        EXPECT_EQ(standin::MessageBoxTexts(),
                  c.status == 0 ? std::vector<std::string>{} : std::vector<std::string>{refusal});
        if (c.status == 0) {
            // q = 2: 0, peak/2, then from 32767 down.
            ASSERT_GE(document->samples.size(), 3u);
            EXPECT_EQ(document->samples[0], 0);
            EXPECT_EQ(document->samples[2], 32767);
        } else {
            EXPECT_EQ(document->context.resultFlags, 0x40u);
            for (const std::string& name : standin::HostCallNames()) {
                EXPECT_NE(name, "CheckUndoOK");
                EXPECT_NE(name, "ProgressPrepare");
            }
        }
    }
}

// The frame's calls from the gain onwards, without the progress reports and
// the callback's own display updates.
std::vector<Call> FrameCalls() {
    static const std::set<std::string> kFrame = {
        "CvGetPercentFromdB", "ProgressPrepare", "CheckUndoOK",      "AddUndoOperation",
        "HandleUndoError",    "CvSetUndoText",   "ProgressInitEx",   "InsertSpaceInTmpFile",
        "ProgressEnd",        "CvMsgBox",        "FixListsAndLoops", "ProgressUnprepare",
        "FlushBuffer",        "CutFromTmpFile",
    };
    std::vector<Call> calls;
    bool started = false;
    for (const standin::HostCall& call : standin::HostLog()) {
        started = started || call.function == "CvGetPercentFromdB";
        if (!started || kFrame.count(call.function) == 0 ||
            (call.function == "ProgressInitEx" && !call.textSet)) {
            continue;
        }
        calls.push_back({call.function, call.args, call.text});
    }
    return calls;
}

struct SequenceCase {
    const char* what;
    int32_t channels;
    standin::KernelFaults faults;
    uint32_t flags;
    LONG status;
    uint32_t resultFlags;
    std::vector<Call> calls;
    std::vector<std::string> messages;
};

// Stereo, at the end of 50 frames, 80 new frames: start 50 (100 host units),
// count 80 (160 host units).
std::vector<SequenceCase> SequenceCases() {
    const Call gain{"CvGetPercentFromdB", {0, 4, 1, 0}, ""};
    const Call prepare{"ProgressPrepare", {0, 0, 0}, ""};
    const Call check{"CheckUndoOK", {80}, ""};
    const std::vector<Call> undo = {
        {"AddUndoOperation", {1, 0, 0, 0}, ""},
        {"AddUndoOperation", {0, 0, 0, 0}, ""},
        {"ProgressInitEx", {0, 0}, "Creating Undo"},
        {"AddUndoOperation", {4, 50, 80, 50}, ""},
        {"AddUndoOperation", {15, 1, 80, 1}, ""},
        {"AddUndoOperation", {3, 100, 160, 100}, ""},
        {"ProgressEnd", {}, ""},
    };
    const Call caption{"CvSetUndoText", {}, "Simple Synthesis"};
    const Call clearCaption{"CvSetUndoText", {}, ""};
    const std::vector<Call> insert = {
        {"ProgressInitEx", {0, 0}, "Inserting"},
        {"InsertSpaceInTmpFile", {100, 160}, ""},
        {"ProgressEnd", {}, ""},
    };
    const Call render{"ProgressInitEx", {0, 80}, "Simple Synthesis"};
    const Call fix{"FixListsAndLoops", {0, 50, 80, 1}, ""};
    const Call end{"ProgressEnd", {}, ""};
    const Call unprepare{"ProgressUnprepare", {}, ""};
    const Call flush{"FlushBuffer", {}, ""};
    const std::string noSpace =
        "You don't have enough temporary disk space to complete the operation.";

    auto join = [](std::initializer_list<std::vector<Call>> parts) {
        std::vector<Call> all;
        for (const auto& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    standin::KernelFaults none;
    standin::KernelFaults noUndo;
    noUndo.checkUndoResult = 1;
    standin::KernelFaults refused;
    refused.checkUndoResult = 2;
    standin::KernelFaults undoFailsAbandon;
    undoFailsAbandon.undoStatus = -7;
    undoFailsAbandon.handleUndoErrorResult = 2;
    standin::KernelFaults undoFailsGoOn;
    undoFailsGoOn.undoStatus = -7;
    standin::KernelFaults insertTold;
    insertTold.insertStatus = -20;
    standin::KernelFaults insertNoSpace;
    insertNoSpace.insertStatus = -3;
    standin::KernelFaults tempFull;
    tempFull.tempSpaceBytes = 300; // 200 bytes held, 320 more needed
    const Call handle{"HandleUndoError", {-7}, ""};

    return {
        {"a full run",
         2,
         none,
         0,
         0,
         0xF,
         join({{gain, prepare, check},
               undo,
               {caption},
               insert,
               {render, fix, end, unprepare, flush}}),
         {}},
        {"bit 7: no list fixing",
         2,
         none,
         0x80,
         0,
         0xF,
         join({{gain, prepare, check}, undo, {caption}, insert, {render, end, unprepare, flush}}),
         {}},
        {"no undo wanted",
         2,
         noUndo,
         0,
         0,
         0xF,
         join({{gain, prepare, check}, insert, {render, fix, end, unprepare, flush}}),
         {}},
        {"undo refused", 2, refused, 0, -1, 0, {gain, prepare, check, unprepare}, {}},
        {"undo fails, abandoned",
         2,
         undoFailsAbandon,
         0,
         -1,
         0,
         join({{gain, prepare, check}, undo, {handle, unprepare}}),
         {}},
        {"undo fails, goes on without caption",
         2,
         undoFailsGoOn,
         0,
         0,
         0xF,
         join({{gain, prepare, check},
               undo,
               {handle},
               insert,
               {render, fix, end, unprepare, flush}}),
         {}},
        {"insertion fails, user told",
         2,
         insertTold,
         0,
         0,
         0xF,
         join({{gain, prepare, check}, undo, {caption}, insert, {clearCaption, unprepare, flush}}),
         {}},
        {"insertion fails, no space",
         2,
         insertNoSpace,
         0,
         0,
         0xF,
         join({{gain, prepare, check},
               undo,
               {caption},
               insert,
               {{"CvMsgBox", {0x30}, noSpace}, clearCaption, unprepare, flush}}),
         {noSpace}},
        {"temporary space runs out",
         2,
         tempFull,
         0,
         0,
         0xF,
         join({{gain, prepare, check},
               undo,
               {caption},
               insert,
               {{"CvMsgBox", {0x30}, noSpace}, clearCaption, unprepare, flush}}),
         {noSpace}},
    };
}

TEST_F(SimpleProcess, RunsTheFrameSequenceThroughEachFailure) {
    for (const SequenceCase& c : SequenceCases()) {
        SCOPED_TRACE(c.what);
        standin::ResetFaults();
        standin::Faults() = c.faults;
        standin::ClearMessageBoxTexts();
        auto document = simple_tests::MakeDocument(8000, c.channels, kOldFrames);
        document->context.flags = c.flags;
        document->context.resultFlags = 0x1230;
        standin::StartHostLog();
        EXPECT_EQ(simple_tests::RunSimpleTool(document.get(), SquareScript("End of file")),
                  c.status);
        standin::StopHostLog();
        EXPECT_EQ(document->context.resultFlags, c.resultFlags);
        EXPECT_EQ(FrameCalls(), c.calls);
        EXPECT_EQ(standin::MessageBoxTexts(), c.messages);
        const bool rendered =
            c.status == 0 && c.faults.insertStatus == 0 && c.faults.tempSpaceBytes < 0;
        EXPECT_EQ(standin::FrameCount(document.get()), kOldFrames + (rendered ? 80 : 0));
    }
}

// Markers at or after the start move with their audio; the kernel's flags
// join 0xF in resultFlags.
TEST_F(SimpleProcess, MovesMarkersAndMergesTheFixFlags) {
    auto document = simple_tests::MakeDocument(8000, 1, kOldFrames);
    document->markers = {{10, "before"}, {20, "at"}, {40, "after"}};
    document->context.cursor = 20;
    EXPECT_EQ(simple_tests::RunSimpleTool(document.get(), SquareScript("Cursor")), 0);
    ASSERT_EQ(document->markers.size(), 3u);
    EXPECT_EQ(document->markers[0].frame, 10);
    EXPECT_EQ(document->markers[1].frame, 100);
    EXPECT_EQ(document->markers[2].frame, 120);
    EXPECT_EQ(document->context.resultFlags & 0xFu, 0xFu);
    EXPECT_NE(document->context.resultFlags, 0xFu);
}

// The number of progress reports made before the render starts, from a run
// without cancel.
int32_t ReportsBeforeRender(const char* seconds) {
    auto document = simple_tests::MakeDocument(8000, 1, kOldFrames);
    standin::StartHostLog();
    simple_tests::RunSimpleTool(document.get(), SquareScript("Start of file", seconds));
    standin::StopHostLog();
    int32_t reports = 0;
    for (const standin::HostCall& call : standin::HostLog()) {
        if (call.function == "ProgressInitEx" && call.text == "Simple Synthesis") {
            return reports;
        }
        reports += call.function == "ProgressUpdateEx" ? 1 : 0;
    }
    return -1;
}

// Cancel in the render: the frames before the cancelling report stay written,
// the rest of the space stays silent, and the operation still finishes.
TEST_F(SimpleProcess, CancelledRenderKeepsWhatWasWritten) {
    const int32_t before = ReportsBeforeRender("0.5");
    ASSERT_GE(before, 0);
    const struct {
        int32_t report; // of the render, 1-based
        int32_t written;
    } kCases[] = {{1, 1}, {2, 1003}, {4, 1 + 3 * 1002}};
    const std::vector<int16_t> square =
        simple_tests::ExpectedSquare(8000, 100000, 1000000000, 4000);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.report);
        auto document = simple_tests::MakeDocument(8000, 1, kOldFrames);
        standin::CancelProgressAtUpdate(before + c.report);
        EXPECT_EQ(simple_tests::RunSimpleTool(document.get(), SquareScript("Start of file", "0.5")),
                  0);
        standin::CancelProgressAtUpdate(0);
        std::vector<int16_t> inserted(square.begin(), square.begin() + c.written);
        inserted.resize(4000, 0);
        EXPECT_EQ(document->samples, Spliced(1, kOldFrames, 0, inserted));
        EXPECT_EQ(document->context.resultFlags, 0xFu);
    }
}

} // namespace
