// The generate-and-insert frame as each tool of the tool table runs it against
// the stand-in kernel: where the new audio goes, the host calls of the
// sequence through each failure and a cancel, and how each tool's result
// flags and status come out. One parameterised test over the three rows; what
// differs between them is data.
#include "support/host_calls.h"
#include "support/tool_harness.h"

#include "standin/host_log.h"
#include "standin/progress/progress_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using standin::DialogAction;
using testing_support::Call;
using testing_support::Pick;
using testing_support::Plain;
using testing_support::Type;

constexpr int32_t kOldFrames = 50;
constexpr uint32_t kRate = 8000;
constexpr int32_t kNewFrames = 80; // every row's script renders 80 frames at 8000 Hz

// One tool as the frame sees it.
struct FrameRow {
    const char* name;
    int row; // of the tool table
    const char* title;
    int insertList; // the insert-position combo box
    // The dialog's answers, ending in OK: kNewFrames frames inserted at `entry`.
    standin::DialogScript (*script)(const char* entry);
    int32_t renderTotal; // the render's ProgressInitEx total
    LONG abandonStatus;
    bool abandonClearsResultFlags; // otherwise they stay
    bool abandonFlushes;
    bool mergesResultFlags; // resultFlags | fix | 0xF; otherwise fix | 0xF
};

// A 1000 Hz square at 0 dB for 0.01 s.
standin::DialogScript SimpleScript(const char* entry) {
    return {Pick(110, entry),
            Type(100, "0.01"),
            Type(105, "1000"),
            Pick(107, "Square"),
            testing_support::Drag(108, 0),
            Plain(DialogAction::Accept)};
}

// "Another one" (configuration 5: three passes) shortened to 0.01 s.
standin::DialogScript FmScript(const char* entry) {
    return {testing_support::Load(3), Type(100, "0.01"), Pick(118, entry),
            Plain(DialogAction::Accept)};
}

// One key: a 5 ms tone and a 5 ms break.
standin::DialogScript ToneScript(const char* entry) {
    return {Type(208, "1"), Type(200, "0.005"), Type(202, "0.005"), Pick(214, entry),
            Plain(DialogAction::Accept)};
}

const FrameRow kRows[] = {
    {"Simple", 0, "Simple Synthesis", 110, SimpleScript, kNewFrames, -1, true, false, false},
    {"Fm", 1, "FM Synthesis", 118, FmScript, 3 * kNewFrames, -20, true, false, false},
    {"Tone", 2, "DTMF/MF Tones", 214, ToneScript, kNewFrames, 0, false, true, true},
};

void PrintTo(const FrameRow& row, std::ostream* out) {
    *out << row.name;
}

// The frame's calls from ProgressPrepare on, without the progress reports, the
// callback's own display updates and the renders' level lookups.
std::vector<Call> FrameCalls() {
    static const std::set<std::string> kFrame = {
        "ProgressPrepare", "CheckUndoOK",      "AddUndoOperation",     "HandleUndoError",
        "CvSetUndoText",   "ProgressInitEx",   "InsertSpaceInTmpFile", "ProgressEnd",
        "CvMsgBox",        "FixListsAndLoops", "ProgressUnprepare",    "FlushBuffer",
        "CutFromTmpFile",
    };
    std::vector<Call> calls;
    bool started = false;
    for (const standin::HostCall& call : standin::HostLog()) {
        started = started || call.function == "ProgressPrepare";
        if (!started || kFrame.count(call.function) == 0 ||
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

class ToolFrame : public ::testing::TestWithParam<FrameRow> {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        standin::StopHostLog();
        standin::ResetFaults();
        standin::ResetProgressDisplay();
        standin::ClearMessageBoxTexts();
        standin::SetDecimalSeparator('.');
    }
    LONG Run(standin::Document* document, const char* entry) {
        return testing_support::RunToolRow(GetParam().row, document, GetParam().script(entry));
    }
};

// The document after inserting `inserted` (mono frames, each written to every
// channel) at `start`; beyond the end, silence comes first.
std::vector<int16_t> Spliced(int32_t channels, int32_t start,
                             const std::vector<int16_t>& inserted) {
    const std::vector<int16_t> old = testing_support::MarkedSamples(channels, kOldFrames);
    const size_t at = static_cast<size_t>(start) * static_cast<size_t>(channels);
    std::vector<int16_t> out(old.begin(),
                             old.begin() + static_cast<std::ptrdiff_t>(std::min(at, old.size())));
    out.resize(std::max(at, out.size()), 0);
    for (int16_t value : inserted) {
        out.insert(out.end(), static_cast<size_t>(channels), value);
    }
    if (at < old.size()) {
        out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(at), old.end());
    }
    return out;
}

// The same sound wherever it goes, through the buffer window or around it:
// what an empty document receives.
TEST_P(ToolFrame, InsertsAtStartEndOrCursor) {
    auto empty = testing_support::MakeDocument(kRate, 1);
    ASSERT_EQ(Run(empty.get(), "Start of file"), 0);
    const std::vector<int16_t> sound = empty->samples;
    ASSERT_EQ(sound.size(), static_cast<size_t>(kNewFrames));
    ASSERT_NE(*std::max_element(sound.begin(), sound.end()), 0);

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
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        auto document = testing_support::MakeDocument(kRate, c.channels, kOldFrames);
        document->context.cursor = c.cursor;
        document->policy.bytes = c.windowBytes;
        EXPECT_EQ(Run(document.get(), c.entry), 0);
        EXPECT_EQ(document->samples, Spliced(c.channels, c.start, sound));
        EXPECT_EQ(document->context.resultFlags, 0xFu);
        EXPECT_EQ(document->undoCaption, GetParam().title);
    }
}

// Stereo, at the end of 50 frames, 80 new frames: start 50 (100 host units),
// count 80 (160 host units). resultFlags start as 0x1230.
TEST_P(ToolFrame, RunsTheSequenceThroughEachFailure) {
    const FrameRow& row = GetParam();
    const Call prepare{"ProgressPrepare", {0, 0, 0}, ""};
    const Call check{"CheckUndoOK", {kNewFrames}, ""};
    const std::vector<Call> undo = {
        {"AddUndoOperation", {1, 0, 0, 0}, ""},
        {"AddUndoOperation", {0, 0, 0, 0}, ""},
        {"ProgressInitEx", {0, 0}, "Creating Undo"},
        {"AddUndoOperation", {4, 50, kNewFrames, 50}, ""},
        {"AddUndoOperation", {15, 1, kNewFrames, 1}, ""},
        {"AddUndoOperation", {3, 100, 2 * kNewFrames, 100}, ""},
        {"ProgressEnd", {}, ""},
    };
    const Call caption{"CvSetUndoText", {}, row.title};
    const Call clearCaption{"CvSetUndoText", {}, ""};
    const std::vector<Call> insert = {
        {"ProgressInitEx", {0, 0}, "Inserting"},
        {"InsertSpaceInTmpFile", {100, 2 * kNewFrames}, ""},
        {"ProgressEnd", {}, ""},
    };
    const Call render{"ProgressInitEx", {0, row.renderTotal}, row.title};
    const Call fix{"FixListsAndLoops", {0, 50, kNewFrames, 1}, ""};
    const Call end{"ProgressEnd", {}, ""};
    const Call unprepare{"ProgressUnprepare", {}, ""};
    const Call flush{"FlushBuffer", {}, ""};
    const Call handle{"HandleUndoError", {-7}, ""};
    const std::string noSpace =
        "You don't have enough temporary disk space to complete the operation.";
    const Call noSpaceBox{"CvMsgBox", {0x30}, noSpace};

    // resultFlags after an operation that got past the undo step (the
    // stand-in's FixListsAndLoops answers 0 without markers), and after one
    // that was abandoned.
    const uint32_t done = row.mergesResultFlags ? 0x123Fu : 0xFu;
    const uint32_t abandoned = row.abandonClearsResultFlags ? 0u : 0x1230u;
    const std::vector<Call> abandonEnd =
        row.abandonFlushes ? std::vector<Call>{unprepare, flush} : std::vector<Call>{unprepare};

    // A run whose insertion fails with the message.
    const std::vector<Call> noSpaceRun = Join(
        {{prepare, check}, undo, {caption}, insert, {noSpaceBox, clearCaption, unprepare, flush}});

    standin::KernelFaults none, noUndo, refused, undoAbandoned, undoGoesOn, told, noRoom, full,
        minus21;
    noUndo.checkUndoResult = 1;
    refused.checkUndoResult = 2;
    undoAbandoned.undoStatus = -7;
    undoAbandoned.handleUndoErrorResult = 2;
    undoGoesOn.undoStatus = -7;
    told.insertStatus = -20;
    noRoom.insertStatus = -3;
    full.tempSpaceBytes = 300; // 200 bytes held, 320 more needed
    minus21.insertStatus = -21;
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
         done,
         kNewFrames,
         Join({{prepare, check}, undo, {caption}, insert, {render, fix, end, unprepare, flush}}),
         {}},
        {"bit 7: no list fixing",
         none,
         0x80,
         0,
         0,
         done,
         kNewFrames,
         Join({{prepare, check}, undo, {caption}, insert, {render, end, unprepare, flush}}),
         {}},
        {"no undo wanted",
         noUndo,
         0,
         0,
         0,
         done,
         kNewFrames,
         Join({{prepare, check}, insert, {render, fix, end, unprepare, flush}}),
         {}},
        {"undo refused",
         refused,
         0,
         0,
         row.abandonStatus,
         abandoned,
         0,
         Join({{prepare, check}, abandonEnd}),
         {}},
        {"undo fails, abandoned",
         undoAbandoned,
         0,
         0,
         row.abandonStatus,
         abandoned,
         0,
         Join({{prepare, check}, undo, {handle}, abandonEnd}),
         {}},
        {"undo fails, goes on without caption",
         undoGoesOn,
         0,
         0,
         0,
         done,
         kNewFrames,
         Join({{prepare, check}, undo, {handle}, insert, {render, fix, end, unprepare, flush}}),
         {}},
        {"insertion fails, user told",
         told,
         0,
         0,
         0,
         done,
         0,
         Join({{prepare, check}, undo, {caption}, insert, {clearCaption, unprepare, flush}}),
         {}},
        {"insertion fails, no space", noRoom, 0, 0, 0, done, 0, noSpaceRun, {noSpace}},
        {"temporary space runs out", full, 0, 0, 0, done, 0, noSpaceRun, {noSpace}},
        // The DTMF/MF tool's finish reads its driver's -21 as an abandoned
        // undo step, so such a failed insertion leaves resultFlags as they
        // were there; the others set them as for any failed insertion.
        {"insertion fails with -21",
         minus21,
         0,
         0,
         0,
         row.mergesResultFlags ? 0x1230u : 0xFu,
         0,
         noSpaceRun,
         {noSpace}},
        {"cancelled in the render",
         none,
         0,
         3,
         0,
         done,
         kNewFrames,
         Join({{prepare, check}, undo, {caption}, insert, {render, fix, end, unprepare, flush}}),
         {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Reset();
        standin::Faults() = c.faults;
        auto document = testing_support::MakeDocument(kRate, 2, kOldFrames);
        document->context.flags = c.flags;
        document->context.resultFlags = 0x1230;
        standin::CancelProgressAtUpdate(c.cancelAt);
        standin::StartHostLog();
        EXPECT_EQ(Run(document.get(), "End of file"), c.status);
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

// Markers at or after the start move with their audio; the kernel's flags
// (0x10 when markers moved) come back in resultFlags with 0xF.
TEST_P(ToolFrame, MovesMarkersAndReturnsTheFixFlags) {
    auto document = testing_support::MakeDocument(kRate, 1, kOldFrames);
    document->markers = {{10, "before"}, {20, "at"}, {40, "after"}};
    document->context.cursor = 20;
    document->context.resultFlags = 0x1200;
    EXPECT_EQ(Run(document.get(), "Cursor"), 0);
    ASSERT_EQ(document->markers.size(), 3u);
    EXPECT_EQ(document->markers[0].frame, 10);
    EXPECT_EQ(document->markers[1].frame, 20 + kNewFrames);
    EXPECT_EQ(document->markers[2].frame, 40 + kNewFrames);
    EXPECT_EQ(document->context.resultFlags, GetParam().mergesResultFlags ? 0x121Fu : 0x1Fu);
}

// A cancelled dialog changes nothing and calls nothing of the frame.
TEST_P(ToolFrame, CancelledDialogLeavesTheDocument) {
    auto document = testing_support::MakeDocument(kRate, 2, kOldFrames);
    document->context.resultFlags = 0x1234;
    standin::StartHostLog();
    EXPECT_EQ(
        testing_support::RunToolRow(GetParam().row, document.get(), {Plain(DialogAction::Cancel)}),
        -1);
    standin::StopHostLog();
    EXPECT_EQ(document->samples, testing_support::MarkedSamples(2, kOldFrames));
    EXPECT_EQ(document->context.resultFlags, 0x1234u);
    EXPECT_EQ(FrameCalls(), std::vector<Call>{});
}

// The row's script without its OK, then `actions`, then Cancel.
standin::DialogScript PreviewScript(const FrameRow& row, const standin::DialogScript& actions) {
    standin::DialogScript script = row.script("Start of file");
    script.pop_back();
    script.insert(script.end(), actions.begin(), actions.end());
    script.push_back(Plain(DialogAction::Cancel));
    return script;
}

struct PreviewSeen {
    LONG_PTR result = -1;
    std::vector<int16_t> samples;
};

// Right after a preview: its message result and the preview document.
DialogAction SeePreview(PreviewSeen* seen) {
    return testing_support::Inspect([seen](HWND dialog) {
        const standin::Document* preview =
            standin::FindDocument(testing_support::RequestOf(dialog)->previewDocument);
        seen->samples = preview != nullptr ? preview->samples : std::vector<int16_t>{};
        seen->result = GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
    });
}

// The second of two previews: prepared for the dialog (mode 18), the first
// one's 80 frames cut, 80 new ones; no undo step, no list fixing and no
// ProgressEnd of the render, except that the DTMF/MF preview runs the whole
// operation on the preview document. It renders what the operation inserts;
// the open document is not touched.
TEST_P(ToolFrame, PreviewEmptiesAndRefillsThePreviewDocument) {
    const FrameRow& row = GetParam();
    auto empty = testing_support::MakeDocument(kRate, 1);
    ASSERT_EQ(Run(empty.get(), "Start of file"), 0);

    auto document = testing_support::MakeDocument(kRate, 1, kOldFrames);
    document->context.resultFlags = 0x55;
    PreviewSeen first, second;
    testing_support::RunToolRow(
        row.row, document.get(),
        PreviewScript(row, {Plain(DialogAction::Preview), SeePreview(&first),
                            testing_support::Inspect([](HWND) { standin::StartHostLog(); }),
                            Plain(DialogAction::Preview), SeePreview(&second),
                            testing_support::Inspect([](HWND) { standin::StopHostLog(); })}));
    EXPECT_EQ(first.result, 1);
    EXPECT_EQ(second.result, 1);
    EXPECT_EQ(first.samples, empty->samples);
    EXPECT_EQ(second.samples, empty->samples);
    EXPECT_EQ(document->samples, testing_support::MarkedSamples(1, kOldFrames));
    EXPECT_EQ(document->context.resultFlags, 0x55u);

    const Call prepare{"ProgressPrepare", {0, 0, 18}, ""};
    const Call cut{"CutFromTmpFile", {0, kNewFrames - 1, 2, 0}, ""};
    const std::vector<Call> insert = {
        {"ProgressInitEx", {0, 0}, "Inserting"},
        {"InsertSpaceInTmpFile", {0, kNewFrames}, ""},
        {"ProgressEnd", {}, ""},
    };
    const Call render{"ProgressInitEx", {0, row.renderTotal}, row.title};
    const Call flush{"FlushBuffer", {}, ""};
    const Call unprepare{"ProgressUnprepare", {}, ""};
    std::vector<Call> expected;
    if (row.mergesResultFlags) {
        expected = Join({{prepare, cut, {"CheckUndoOK", {kNewFrames}, ""}},
                         {{"AddUndoOperation", {1, 0, 0, 0}, ""},
                          {"AddUndoOperation", {0, 0, 0, 0}, ""},
                          {"ProgressInitEx", {0, 0}, "Creating Undo"},
                          {"AddUndoOperation", {4, 0, kNewFrames, 0}, ""},
                          {"AddUndoOperation", {15, 1, kNewFrames, 1}, ""},
                          {"AddUndoOperation", {3, 0, kNewFrames, 0}, ""},
                          {"ProgressEnd", {}, ""},
                          {"CvSetUndoText", {}, row.title}},
                         insert,
                         {render,
                          {"FixListsAndLoops", {0, 0, kNewFrames, 1}, ""},
                          {"ProgressEnd", {}, ""},
                          flush,
                          unprepare}});
    } else {
        expected = Join({{prepare, cut}, insert, {render, flush, unprepare}});
    }
    EXPECT_EQ(FrameCalls(), expected);
}

// A preview whose insertion fails answers 0, with the message where the
// insertion asks for it and the undo caption left alone; an abandoned undo
// step fails only the preview that records one.
TEST_P(ToolFrame, PreviewAnswersZeroWhenNothingWasRendered) {
    const FrameRow& row = GetParam();
    standin::KernelFaults told, noRoom, refused;
    told.insertStatus = -20;
    noRoom.insertStatus = -2;
    refused.checkUndoResult = 2;
    const std::string noSpace =
        "You don't have enough temporary disk space to complete the operation.";
    const struct {
        const char* what;
        standin::KernelFaults faults;
        LONG_PTR result;
        std::vector<std::string> messages;
    } kCases[] = {
        {"insertion failed, user told", told, 0, {}},
        {"insertion failed, no space", noRoom, 0, {noSpace}},
        {"undo refused", refused, row.mergesResultFlags ? 0 : 1, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Reset();
        standin::Faults() = c.faults;
        auto document = testing_support::MakeDocument(kRate, 1);
        PreviewSeen seen;
        standin::StartHostLog();
        testing_support::RunToolRow(
            row.row, document.get(),
            PreviewScript(row, {Plain(DialogAction::Preview), SeePreview(&seen)}));
        standin::StopHostLog();
        EXPECT_EQ(seen.result, c.result);
        EXPECT_EQ(seen.samples.size(), c.result == 1 ? static_cast<size_t>(kNewFrames) : 0u);
        EXPECT_EQ(standin::MessageBoxTexts(), c.messages);
        for (const Call& call : FrameCalls()) {
            EXPECT_FALSE(call.function == "CvSetUndoText" && call.text.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolFrame, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<FrameRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
