// ProcessFmTool against the stand-in kernel: where the sound goes, the
// shortest length it renders, and the host calls of the generate-and-insert
// sequence through each failure and a cancel.
#include "fm/fm_dialog_harness.h"

#include "standin/host_log.h"
#include "standin/ui/progress_display.h"
#include "support/host_calls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using fm_tests::Load;
using fm_tests::Pick;
using fm_tests::Plain;
using fm_tests::Type;
using standin::DialogAction;
using testing_support::Call;

constexpr int32_t kOldFrames = 50;

// "Another one" (configuration 5: three passes) shortened to 0.01 s: at
// 8000 Hz, 80 frames.
standin::DialogScript ShortPatch(const char* insertEntry) {
    return {Load(3), Type(100, "0.01"), Pick(118, insertEntry), Plain(DialogAction::Accept)};
}

// The document after inserting `inserted` (mono frames) at `start`.
std::vector<int16_t> Spliced(int32_t channels, int32_t start,
                             const std::vector<int16_t>& inserted) {
    const std::vector<int16_t> old = fm_tests::MarkedSamples(channels, kOldFrames);
    const size_t at = static_cast<size_t>(start) * static_cast<size_t>(channels);
    std::vector<int16_t> out(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(at));
    for (int16_t value : inserted) {
        out.insert(out.end(), static_cast<size_t>(channels), value);
    }
    out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(at), old.end());
    return out;
}

class FmTool : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        standin::StopHostLog();
        standin::ResetFaults();
        standin::ResetProgressDisplay();
        standin::ClearMessageBoxTexts();
    }
};

// The same sound wherever it goes: what an empty document receives.
TEST_F(FmTool, InsertsAtStartEndOrCursor) {
    auto empty = fm_tests::MakeDocument(8000, 1);
    ASSERT_EQ(fm_tests::RunFmTool(empty.get(), ShortPatch("Start of file")), 0);
    const std::vector<int16_t> sound = empty->samples;
    ASSERT_EQ(sound.size(), 80u);
    ASSERT_NE(*std::max_element(sound.begin(), sound.end()), 0);

    const struct {
        const char* what;
        int32_t channels;
        const char* entry;
        int32_t cursor;
        int32_t start;
    } kCases[] = {
        {"mono at the start", 1, "Start of file", 7, 0},
        {"mono at the end", 1, "End of file", 7, kOldFrames},
        {"mono at the cursor", 1, "Cursor", 20, 20},
        {"a negative cursor starts at 0", 1, "Cursor", -5, 0},
        {"stereo at the cursor", 2, "Cursor", 30, 30},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        auto document = fm_tests::MakeDocument(8000, c.channels, kOldFrames);
        document->context.cursor = c.cursor;
        EXPECT_EQ(fm_tests::RunFmTool(document.get(), ShortPatch(c.entry)), 0);
        EXPECT_EQ(document->samples, Spliced(c.channels, c.start, sound));
        EXPECT_EQ(document->context.resultFlags, 0xFu);
        EXPECT_EQ(document->undoCaption, "FM Synthesis");
    }
}

// rate x length x 0.001, truncated; below 10 frames nothing at all happens.
TEST_F(FmTool, RendersTenFramesOrMoreAndTouchesNothingBelow) {
    const struct {
        uint32_t rate;
        const char* seconds;
        LONG status;
        int32_t frames;
    } kCases[] = {
        {8000, "0.001", -1, 0},  {11025, "0.001", 0, 11},  {9999, "0.001", -1, 0},
        {10000, "0.001", 0, 10}, {44100, "0.003", 0, 132},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + c.seconds + " s");
        auto document = fm_tests::MakeDocument(c.rate, 1, kOldFrames);
        document->context.resultFlags = 0x40;
        standin::StartHostLog();
        EXPECT_EQ(fm_tests::RunFmTool(document.get(),
                                      {Type(100, c.seconds), Plain(DialogAction::Accept)}),
                  c.status);
        standin::StopHostLog();
        EXPECT_EQ(standin::FrameCount(document.get()), kOldFrames + c.frames);
        if (c.status != 0) {
            EXPECT_EQ(document->samples, fm_tests::MarkedSamples(1, kOldFrames));
            EXPECT_EQ(document->context.resultFlags, 0x40u);
            for (const std::string& name : standin::HostCallNames()) {
                EXPECT_NE(name, "ProgressPrepare");
                EXPECT_NE(name, "CheckUndoOK");
            }
        }
    }
}

// A self-contained triangle without feedback under 8 frames per cycle would
// stop the configuration's render: the lowest such operator is named and
// nothing changes. A modulated one, one with feedback, and one of 8 frames
// per cycle render; a length under 10 frames is refused first, silently.
TEST_F(FmTool, RefusesATriangleTheOscillatorCannotRender) {
    auto refusal = [](int op) {
        return "Operator " + std::to_string(op) +
               ", a triangle wave without feedback, cannot be generated at 44,100 Hz: it needs at "
               "least 8 samples per cycle, so its frequency can be at most 5,512.50 Hz.";
    };
    // Operator `op` of the default patch made a triangle of `hertz`.
    auto triangle = [](int op, const char* hertz) {
        return standin::DialogScript{fm_tests::Click(139 + op), Pick(107, "Triangle"),
                                     Type(105, hertz)};
    };
    auto script = [](int32_t configuration, const char* seconds,
                     std::initializer_list<standin::DialogScript> edits) {
        standin::DialogScript all = {fm_tests::Drag(112, configuration), Type(100, seconds)};
        for (const standin::DialogScript& edit : edits) {
            all.insert(all.end(), edit.begin(), edit.end());
        }
        all.push_back(Plain(DialogAction::Accept));
        return all;
    };
    const struct {
        const char* what;
        standin::DialogScript script;
        int refused; // the operator named; 0: it renders; -1: refused unnamed
        int32_t frames;
    } kCases[] = {
        {"the first pass", script(2, "0.01", {triangle(2, "6000")}), 2, 0},
        {"the last pass", script(2, "0.01", {triangle(1, "6000")}), 1, 0},
        {"the lowest of two", script(4, "0.01", {triangle(3, "6000"), triangle(2, "7000")}), 2, 0},
        {"8 frames per cycle", script(2, "0.01", {triangle(2, "5512.5")}), 0, 441},
        {"with feedback", script(2, "0.01", {triangle(2, "6000"), {fm_tests::Drag(114, 10)}}), 0,
         441},
        {"modulated", script(3, "0.01", {triangle(1, "6000")}), 0, 441},
        // 8 frames at 8000 Hz; a 2000 Hz triangle has 4.
        {"under 10 frames first", script(2, "0.001", {triangle(2, "2000")}), -1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Reset();
        auto document = fm_tests::MakeDocument(c.refused < 0 ? 8000 : 44100, 1, kOldFrames);
        document->context.resultFlags = 0x40;
        standin::StartHostLog();
        EXPECT_EQ(fm_tests::RunFmTool(document.get(), c.script), c.refused == 0 ? 0 : -1);
        standin::StopHostLog();
        EXPECT_EQ(standin::FrameCount(document.get()), kOldFrames + c.frames);
        EXPECT_EQ(standin::MessageBoxTexts(), c.refused > 0
                                                  ? std::vector<std::string>{refusal(c.refused)}
                                                  : std::vector<std::string>{});
        if (c.refused != 0) {
            EXPECT_EQ(document->samples, fm_tests::MarkedSamples(1, kOldFrames));
            EXPECT_EQ(document->context.resultFlags, 0x40u);
            for (const std::string& name : standin::HostCallNames()) {
                EXPECT_NE(name, "ProgressPrepare");
                EXPECT_NE(name, "CheckUndoOK");
            }
        }
    }
}

// The frame's calls, without the dialog's, the progress reports and the
// callback's display updates.
std::vector<Call> FrameCalls() {
    static const std::set<std::string> kFrame = {
        "ProgressPrepare", "CheckUndoOK",      "AddUndoOperation",     "HandleUndoError",
        "CvSetUndoText",   "ProgressInitEx",   "InsertSpaceInTmpFile", "ProgressEnd",
        "CvMsgBox",        "FixListsAndLoops", "ProgressUnprepare",    "FlushBuffer",
    };
    std::vector<Call> calls;
    for (const standin::HostCall& call : standin::HostLog()) {
        if (kFrame.count(call.function) == 0 ||
            (call.function == "ProgressInitEx" && !call.textSet)) {
            continue;
        }
        calls.push_back({call.function, call.args, call.text});
    }
    return calls;
}

std::vector<Call> Join(std::initializer_list<std::vector<Call>> parts) {
    std::vector<Call> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Stereo, at the end of 50 frames, 80 new frames in three passes: start 50
// (100 host units), count 80 (160 host units).
TEST_F(FmTool, RunsTheFrameSequenceThroughEachFailure) {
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
    const Call caption{"CvSetUndoText", {}, "FM Synthesis"};
    const Call clearCaption{"CvSetUndoText", {}, ""};
    const std::vector<Call> insert = {
        {"ProgressInitEx", {0, 0}, "Inserting"},
        {"InsertSpaceInTmpFile", {100, 160}, ""},
        {"ProgressEnd", {}, ""},
    };
    const Call render{"ProgressInitEx", {0, 240}, "FM Synthesis"};
    const Call fix{"FixListsAndLoops", {0, 50, 80, 1}, ""};
    const Call end{"ProgressEnd", {}, ""};
    const Call unprepare{"ProgressUnprepare", {}, ""};
    const Call flush{"FlushBuffer", {}, ""};
    const std::string noSpace =
        "You don't have enough temporary disk space to complete the operation.";

    standin::KernelFaults none, refused, abandoned, told, noRoom;
    refused.checkUndoResult = 2;
    abandoned.undoStatus = -7;
    abandoned.handleUndoErrorResult = 2;
    told.insertStatus = -20;
    noRoom.insertStatus = -3;
    const struct {
        const char* what;
        standin::KernelFaults faults;
        uint32_t flags;
        int32_t cancelAt; // the n-th progress report cancels; 0 none. The undo step
                          // and the insertion report once each, the render's first
                          // report is the third
        LONG status;
        uint32_t resultFlags;
        int32_t frames; // inserted
        std::vector<Call> calls;
        std::vector<std::string> messages;
    } kCases[] = {
        {"a full run",
         none,
         0,
         0,
         0,
         0xF,
         80,
         Join({{prepare, check}, undo, {caption}, insert, {render, fix, end, unprepare, flush}}),
         {}},
        {"bit 7: no list fixing",
         none,
         0x80,
         0,
         0,
         0xF,
         80,
         Join({{prepare, check}, undo, {caption}, insert, {render, end, unprepare, flush}}),
         {}},
        {"undo refused", refused, 0, 0, -20, 0, 0, {prepare, check, unprepare}, {}},
        {"undo fails, abandoned",
         abandoned,
         0,
         0,
         -20,
         0,
         0,
         Join({{prepare, check}, undo, {{"HandleUndoError", {-7}, ""}, unprepare}}),
         {}},
        {"insertion fails, user told",
         told,
         0,
         0,
         0,
         0xF,
         0,
         Join({{prepare, check}, undo, {caption}, insert, {clearCaption, unprepare, flush}}),
         {}},
        {"insertion fails, no space",
         noRoom,
         0,
         0,
         0,
         0xF,
         0,
         Join({{prepare, check},
               undo,
               {caption},
               insert,
               {{"CvMsgBox", {0x30}, noSpace}, clearCaption, unprepare, flush}}),
         {noSpace}},
        {"cancelled in the render",
         none,
         0,
         3,
         0,
         0xF,
         80,
         Join({{prepare, check}, undo, {caption}, insert, {render, fix, end, unprepare, flush}}),
         {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Reset();
        standin::Faults() = c.faults;
        auto document = fm_tests::MakeDocument(8000, 2, kOldFrames);
        document->context.flags = c.flags;
        document->context.resultFlags = 0x1230;
        standin::CancelProgressAtUpdate(c.cancelAt);
        standin::StartHostLog();
        EXPECT_EQ(fm_tests::RunFmTool(document.get(), ShortPatch("End of file")), c.status);
        standin::StopHostLog();
        EXPECT_EQ(document->context.resultFlags, c.resultFlags);
        EXPECT_EQ(FrameCalls(), c.calls);
        EXPECT_EQ(standin::MessageBoxTexts(), c.messages);
        EXPECT_EQ(standin::FrameCount(document.get()), kOldFrames + c.frames);
        if (c.cancelAt != 0) {
            EXPECT_EQ(standin::ProgressUpdateCount(), c.cancelAt); // nothing after the cancel
        }
    }
}

// A cancelled dialog changes nothing and calls nothing of the frame.
TEST_F(FmTool, CancelledDialogLeavesTheDocument) {
    auto document = fm_tests::MakeDocument(8000, 2, kOldFrames);
    document->context.resultFlags = 0x1234;
    standin::StartHostLog();
    EXPECT_EQ(fm_tests::RunFmTool(document.get(), {Load(3), Plain(DialogAction::Cancel)}), -1);
    standin::StopHostLog();
    EXPECT_EQ(document->samples, fm_tests::MarkedSamples(2, kOldFrames));
    EXPECT_EQ(document->context.resultFlags, 0x1234u);
    EXPECT_EQ(FrameCalls(), std::vector<Call>{});
}

} // namespace
