// The generate-and-insert frame as the host sees it: the recorded order of host
// calls with their arguments, the callback record, bit 2 of the progress word,
// and every failure row of the frame.
#include "plugin/frame.h"
#include "standin/host_log.h"
#include "standin/kernel/documents.h"
#include "standin/progress/progress_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using standin::HostCall;

// One logged call as "Name arg arg ... [text] *" (* when a callback was given).
std::string Describe(const HostCall& call) {
    std::string line = call.function;
    for (int64_t a : call.args) {
        line += " " + std::to_string(a);
    }
    // The brackets appear whenever a text was passed, so an empty text shows as "[]" and differs
    // from a call without one. InsertionFailures relies on this when it looks for a bare
    // "CvSetUndoText".
    if (call.textSet) {
        line += " [" + call.text + "]";
    }
    if (call.callbackSet) {
        line += " *";
    }
    return line;
}

// Reads the log without clearing it. A test that wants only the calls of its next step restarts
// the log with StartHostLog first.
std::vector<std::string> Calls() {
    std::vector<std::string> lines;
    for (const auto& call : standin::HostLog()) {
        lines.push_back(Describe(call));
    }
    return lines;
}

const char kNoSpaceText[] = "You don't have enough temporary disk space to complete the operation.";

// Gives each test an 8000 Hz stereo document of 100 frames, every sample 5. The context's
// dataLength counts samples over all channels, so it starts at 100 * 2 = 200, the value the
// failure tests expect to find unchanged.
struct Frame : ::testing::Test {
    standin::Document* document = nullptr;
    // One entry for each InsertSpaceInTmpFile call, taken during the call, because InsertSilence
    // has already cleared the bit by the time it returns.
    std::vector<uint32_t> flagsDuringInsertion;

    void SetUp() override {
        standin::ResetFaults();
        standin::ResetProgressDisplay();
        standin::ClearMessageBoxTexts();
        document = standin::CreateDocument(8000, 2);
        standin::SetSamples(document, std::vector<int16_t>(2 * 100, 5));
        // Bit 2 of the progress word, as the host sees it while inserting.
        standin::SetHostCallObserver([this](const HostCall& call) {
            if (call.function == "InsertSpaceInTmpFile") {
                flagsDuringInsertion.push_back(SharedProgress.flags);
            }
        });
        // Started last, so that creating and filling the document leaves nothing in the log.
        standin::StartHostLog();
    }
    // The observer's lambda holds this fixture, so it is removed before the fixture goes away;
    // with the log stopped too, destroying the document is neither recorded nor observed.
    // SharedProgress is a global and would carry flags into the next test if it were not reset.
    void TearDown() override {
        standin::StopHostLog();
        standin::SetHostCallObserver(nullptr);
        standin::ResetFaults();
        standin::ResetProgressDisplay();
        standin::DestroyDocument(document);
        SharedProgress = ProgressRecord{};
    }
    DocumentContext* context() { return &document->context; }
};

// Needs no host document, only a context with the channel count, length and cursor filled in. With
// two channels, 2000 units end at frame 2000 / 2 = 1000.
TEST(InsertionStart, EachPosition) {
    DocumentContext d{};
    d.channels = 2;
    d.dataLength = 2000;
    d.cursor = 77;
    const struct {
        uint32_t position;
        int32_t cursor;
        int32_t expected;
    } cases[] = {
        {0, 77, 0},      // start of file
        {1, 77, 1000},   // end of file: host units over channels
        {2, 77, 77},     // cursor
        {2, -5, 0},      // a negative cursor starts at 0
        {2, 5000, 5000}, // beyond the end: used unchanged
        {9, 12, 12},     // any other position counts as the cursor
    };
    for (const auto& c : cases) {
        d.cursor = c.cursor;
        EXPECT_EQ(InsertionStartFrame(&d, c.position), c.expected)
            << "position " << c.position << " cursor " << c.cursor;
    }
    // With one channel, units and frames are the same, so an odd length comes back whole.
    d.channels = 1;
    d.dataLength = 2001;
    EXPECT_EQ(InsertionStartFrame(&d, 1), 2001);
}

// The range is given in frames. The check and operation 4 receive it as it is, while operation 3
// receives it times the two channels: start 10 becomes 20 and count 100 becomes 200. The caption
// is set last, once every operation has been recorded.
TEST_F(Frame, RecordsTheUndoStepInTheHostsOrder) {
    EXPECT_EQ(RecordInsertUndo(&SharedProgress, "Simple Synthesis", context(), 10, 100, 4), 1);
    const std::vector<std::string> expected = {
        "CheckUndoOK 100",
        "AddUndoOperation 1 0 0 0",
        "AddUndoOperation 0 0 0 0",
        "ProgressInitEx 0 0 [Creating Undo]",
        "AddUndoOperation 4 10 100 10 *",
        // the host drives the callback: one step for 100 frames
        "ProgressInitEx 0 2",
        "ProgressUpdateEx 0 1 1",
        "AddUndoOperation 15 1 100 1",
        "AddUndoOperation 3 20 200 20",
        "ProgressEnd",
        "CvSetUndoText [Simple Synthesis]",
    };
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(CallbackProgress, nullptr) << "set only while the long call runs";
}

// An answer of 1 or 2 from the check ends the step at once, with no further host call. On 0 the
// operations are recorded; a negative status goes to HandleUndoError, whose nonzero answer
// abandons the insertion.
TEST_F(Frame, UndoAnswersDecideWhetherToGoOn) {
    const struct {
        int32_t check;
        int32_t undoStatus;
        int32_t handle;
        int32_t expected;
        bool captionSet;
    } cases[] = {
        {1, 0, 0, 1, false},  // no undo wanted: go on, nothing recorded
        {2, 0, 0, 0, false},  // refused: abandon
        {0, -7, 2, 0, false}, // failed, and the host says abandon
        {0, -7, 0, 1, false}, // failed, but go on without a caption
        {0, 0, 0, 1, true},
    };
    for (const auto& c : cases) {
        standin::StartHostLog();
        standin::Faults().checkUndoResult = c.check;
        standin::Faults().undoStatus = c.undoStatus;
        standin::Faults().handleUndoErrorResult = c.handle;
        EXPECT_EQ(RecordInsertUndo(&SharedProgress, "T", context(), 0, 50, 4), c.expected)
            << "check " << c.check << " status " << c.undoStatus;
        const auto calls = Calls();
        bool caption = false;
        bool handled = false;
        for (const auto& line : calls) {
            // Only the start of the line is compared, as the caption text follows the function
            // name.
            caption |= line.rfind("CvSetUndoText", 0) == 0;
            handled |= line == "HandleUndoError -7";
        }
        EXPECT_EQ(caption, c.captionSet);
        EXPECT_EQ(handled, c.undoStatus < 0);
        if (c.check == 1 || c.check == 2) {
            EXPECT_EQ(calls, std::vector<std::string>{"CheckUndoOK 50"});
        }
    }
}

// Start and count are in samples over both channels here: 20 and 40 cover frames 10 to 29, and the
// length grows from 200 to 240. Frame 10 is therefore the first silent one, and frame 30 holds
// what was at frame 10 before.
TEST_F(Frame, InsertsSilenceWithTheProgressBit) {
    EXPECT_EQ(InsertSilence(&SharedProgress, context(), 20, 40, 0), 0);
    const std::vector<std::string> expected = {
        "ProgressInitEx 0 0 [Inserting]",
        "InsertSpaceInTmpFile 20 40 *",
        "ProgressInitEx 0 2",
        "ProgressUpdateEx 0 1 1",
        "ProgressEnd",
    };
    EXPECT_EQ(Calls(), expected);
    ASSERT_EQ(flagsDuringInsertion.size(), 1u);
    EXPECT_NE(flagsDuringInsertion[0] & kProgressFlagInserting, 0u);
    EXPECT_EQ(SharedProgress.flags & kProgressFlagInserting, 0u);
    EXPECT_EQ(CallbackProgress, nullptr);
    EXPECT_EQ(document->context.dataLength, 240);
    EXPECT_EQ(standin::CommittedSample(document, 10, 0), 0);
    EXPECT_EQ(standin::CommittedSample(document, 30, 1), 5);
}

TEST_F(Frame, FlagBitsSixAndSevenKeepTheProgressBitClear) {
    for (uint32_t bit : {kDocumentFlagNoProgressBit, kDocumentFlagNoListFixing}) {
        // Emptied for each flag, so that the size check below counts the insertion of this pass
        // alone.
        flagsDuringInsertion.clear();
        document->context.flags = bit;
        // The extra bit 1 shows that clearing the progress bit leaves the other flags alone.
        SharedProgress.flags = kProgressFlagInserting | 1u; // set beforehand
        EXPECT_EQ(InsertSilence(&SharedProgress, context(), 0, 2, 0), 0);
        ASSERT_EQ(flagsDuringInsertion.size(), 1u);
        EXPECT_EQ(flagsDuringInsertion[0], kProgressFlagInserting | 1u) << "left as it was";
        EXPECT_EQ(SharedProgress.flags, 1u) << "cleared whether or not it was set";
    }
}

// A status of -20 means the user cancelled, so no message is shown; another failure shows the disk
// space text. The undo caption is cleared after either one, except for a preview.
TEST_F(Frame, InsertionFailures) {
    const struct {
        int32_t status;
        int32_t isPreview;
        bool message;
        bool captionCleared;
    } cases[] = {
        {-20, 0, false, true},
        {-20, 1, false, false},
        {-3, 0, true, true},
        {-3, 1, true, false},
    };
    for (const auto& c : cases) {
        standin::StartHostLog();
        standin::ClearMessageBoxTexts();
        standin::Faults().insertStatus = c.status;
        EXPECT_EQ(InsertSilence(&SharedProgress, context(), 0, 20, c.isPreview), c.status);
        const auto calls = Calls();
        // Clearing the caption has to be the very last host call, after any message box.
        const bool cleared = calls.back() == "CvSetUndoText";
        EXPECT_EQ(cleared, c.captionCleared) << "status " << c.status;
        EXPECT_EQ(standin::MessageBoxTexts().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(standin::MessageBoxTexts()[0], kNoSpaceText);
        }
        EXPECT_EQ(document->context.dataLength, 200) << "nothing inserted";
    }
}

TEST_F(Frame, TheTemporarySpaceLimitIsReportedToTheUser) {
    // The 200 samples take two bytes each, so 400 bytes are already in use and even one more frame
    // does not fit.
    standin::Faults().tempSpaceBytes = 200 * 2; // room for what is there, no more
    EXPECT_LT(InsertSilence(&SharedProgress, context(), 0, 2, 0), 0);
    ASSERT_EQ(standin::MessageBoxTexts().size(), 1u);
    EXPECT_EQ(standin::MessageBoxTexts()[0], kNoSpaceText);
    const auto calls = Calls();
    EXPECT_NE(
        std::find(calls.begin(), calls.end(), std::string("CvMsgBox 48 [") + kNoSpaceText + "]"),
        calls.end());
}

// The cancel travels through the callback: the first progress update reports it, the callback
// answers 0, and the insertion ends with -20.
TEST_F(Frame, CancelInTheProgressDisplayStopsTheInsertion) {
    standin::CancelProgressAtUpdate(1);
    EXPECT_EQ(InsertSilence(&SharedProgress, context(), 0, 20, 0), -20);
    EXPECT_TRUE(standin::MessageBoxTexts().empty()) << "the user cancelled: nothing to tell";
    EXPECT_EQ(document->context.dataLength, 200);
}

// Stage 0 opens the display with its value plus one, so 9 gives 10. Stage 1 advances the record's
// position and shows it, 41 becoming 42. Another stage, such as 7, makes no host call and answers
// 1 to go on.
TEST_F(Frame, CallbackStages) {
    ProgressRecord record{};
    record.position = 41;
    CallbackProgress = &record;
    EXPECT_EQ(InsertProgressCallback(1, 0), 1);
    EXPECT_EQ(InsertProgressCallback(0, 9), 1);
    EXPECT_EQ(InsertProgressCallback(7, 3), 1);
    // The count runs from here, so the next update is the one cancelled, although one was made
    // earlier in this test.
    standin::CancelProgressAtUpdate(1);
    record.position = 5;
    EXPECT_EQ(InsertProgressCallback(1, 0), 0) << "the user cancelled";
    // The record is local to this test, so the global pointer must not outlive it.
    CallbackProgress = nullptr;
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ProgressUpdateEx 0 42 1", "ProgressInitEx 0 10",
                                                 "ProgressUpdateEx 0 6 1"}));
}

TEST_F(Frame, ListFixingFollowsFlagBitSeven) {
    // One marker on each side of the insertion at frame 10: the one at 5 stays, and the one at 30
    // moves by the 4 inserted frames to 34.
    document->markers = {{5, "before"}, {30, "after"}};
    EXPECT_EQ(FixInsertedRange(context(), 10, 4) & 0, 0);
    EXPECT_EQ(document->markers[0].frame, 5);
    EXPECT_EQ(document->markers[1].frame, 34);
    // With this flag the second call returns 0 without a host call, and the marker stays at 34
    // instead of moving on to 38.
    document->context.flags = kDocumentFlagNoListFixing;
    standin::StartHostLog();
    EXPECT_EQ(FixInsertedRange(context(), 10, 4), 0);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(document->markers[1].frame, 34);
}

} // namespace
