/*
 * Runs the plug-in's sequence of host calls, space insertion, cutting, marker fixing and undo
 * recording, on small documents and compares samples, lengths, markers and the host log with
 * values worked out by hand. Positions come in three scales: interleaved samples ("units") for
 * InsertSpaceInTmpFile and CutFromTmpFile, frames for markers and EditRange in FixListsAndLoops,
 * and bytes for the edit window, at two bytes a sample. MakeDocument fills samples with 1, 2, 3
 * and so on, so a value shows where a sample came from. Progress reports land in the global record
 * `heard`, which has to be emptied before each sequence whose calls are counted.
 */
#include "kernel_fixture.h"

#include "host/cvnkrn32.h"
#include "standin/kernel/undo_step.h"

#include <string>

namespace {

using standin::CommittedSample;
using standin::Document;
using standin::Faults;
using standin::FrameCount;
using standin::kProgressStepUnits;

// What the host told the plug-in's callback, and when the callback says stop.
struct CallbackRecord {
    std::vector<std::pair<LONG, LONG>> calls; // {stage, value}
    int stopAtCall = -1;                      // index of the call that returns 0
};
// Global because the callback receives just a stage and a value, with no pointer through which a
// test could pass its own record.
CallbackRecord heard;

LONG WINAPI RecordingCallback(LONG stage, LONG value) {
    heard.calls.push_back({stage, value});
    // The call is already stored, so size minus one is its own index. The default stopAtCall of -1
    // matches no index, and the callback then returns 1 every time.
    return static_cast<int>(heard.calls.size()) - 1 == heard.stopAtCall ? 0 : 1;
}

class SpaceInsertionTest : public KernelTest {
  protected:
    // The base class resets the host's faults and log but knows nothing of `heard`, which would
    // otherwise carry calls and stopAtCall over from the test before.
    void SetUp() override {
        KernelTest::SetUp();
        heard = CallbackRecord{};
    }
};

TEST_F(SpaceInsertionTest, InsertsSilenceAtStartMiddleEndAndBeyondTheEnd) {
    struct Case {
        int32_t channels, startFrame, countFrames;
    };
    // Ten frames exist in each case, so a start of 10 appends and 13 or 14 leaves a gap that has
    // to be filled with silence as well.
    const Case cases[] = {{1, 0, 3}, {1, 4, 2}, {1, 10, 3}, {1, 14, 2},
                          {2, 0, 2}, {2, 5, 3}, {2, 10, 1}, {2, 13, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.startFrame);
        Document* document = MakeDocument(c.channels, 10);
        const std::vector<int16_t> before = document->samples;
        // Start and count are passed in interleaved samples, so frames are multiplied by the
        // channels: stereo frame 5 with 3 frames becomes 10 and 6.
        ASSERT_EQ(InsertSpaceInTmpFile(&document->context, c.startFrame * c.channels,
                                       c.countFrames * c.channels, nullptr),
                  0);
        // A start past the end lengthens the document by the gap too: start 14 with 2 frames gives
        // max(14, 10) + 2 = 16 frames, where a start of 4 gives 12.
        const int32_t end = std::max(c.startFrame, 10) + c.countFrames;
        ASSERT_EQ(FrameCount(document), end);
        EXPECT_EQ(document->context.dataLength, end * c.channels);
        EXPECT_EQ(document->context.previewLength, end * c.channels);
        for (int32_t frame = 0; frame < end; ++frame) {
            for (int32_t channel = 0; channel < c.channels; ++channel) {
                int16_t expected = 0;
                // Capped at 10 because `before` holds no more frames; with a start of 14, frames
                // 10 to 13 are the gap and stay at the expected 0.
                if (frame < std::min(c.startFrame, 10)) {
                    expected = before[frame * c.channels + channel];
                } else if (frame >= c.startFrame + c.countFrames) {
                    // Old audio behind the insertion is found countFrames earlier. For starts at
                    // or past the old end this branch is not reached, since the loop stops at
                    // startFrame + countFrames, so `before` is not read past its end.
                    expected = before[(frame - c.countFrames) * c.channels + channel];
                }
                EXPECT_EQ(CommittedSample(document, frame, channel), expected)
                    << "frame " << frame << " channel " << channel;
            }
        }
        // The window now starts at the inserted space.
        EXPECT_EQ(document->context.windowStart, c.startFrame * c.channels * 2);
        // The first sample in the window is an inserted one, so a window still holding the old
        // audio would show a non-zero value here.
        EXPECT_EQ(document->context.window[0], 0);
    }
}

TEST_F(SpaceInsertionTest, FlushesTheOldWindowBeforeInserting) {
    Document* document = MakeDocument(1, 10);
    standin::PlaceWindow(document, 12, 4); // samples 6, 7
    // Byte 12 is sample 6, so this edit belongs to sample 6 but exists only in the window.
    // Inserting 3 samples at 2 moves it to 9; without a flush first, the insertion would shift the
    // old value 7 there and the edit would be missing.
    document->context.window[0] = -66;
    document->context.windowDirty = 1;
    ASSERT_EQ(InsertSpaceInTmpFile(&document->context, 2, 3, nullptr), 0);
    EXPECT_EQ(CommittedSample(document, 9, 0), -66);
}

TEST_F(SpaceInsertionTest, WindowPolicyDecidesTheWindowAfterAnInsertion) {
    Document* document = MakeDocument(2, 100);
    document->policy.bytes = 64;
    ASSERT_EQ(InsertSpaceInTmpFile(&document->context, 20, 400, nullptr), 0);
    // Unit 20 starts at byte 40. windowEnd is the offset of the last sample inside the window and
    // not one past it, hence 64 - 2 = 62 more; the cache counts samples, so 64 bytes make 32.
    EXPECT_EQ(document->context.windowStart, 40);
    EXPECT_EQ(document->context.windowEnd, 40 + 62);
    EXPECT_EQ(document->windowCache.size(), 32u);

    document->policy.bytes = 0;
    ASSERT_EQ(InsertSpaceInTmpFile(&document->context, 0, 2, nullptr), 0);
    EXPECT_EQ(document->context.window, nullptr);
    // With a window size of zero there is no buffer, and the empty window is marked by an end
    // below its start. Code that loops over the window must allow for that.
    EXPECT_LT(document->context.windowEnd, document->context.windowStart);
}

TEST_F(SpaceInsertionTest, DrivesTheCallbackStepByStep) {
    struct Case {
        int32_t countUnits;
        LONG steps;
    };
    // Steps are the count divided by kProgressStepUnits, rounded up, with a minimum of one: an
    // insertion of 0 units still reports a step, and a single unit over the step size adds a
    // second.
    const Case cases[] = {{0, 1},
                          {1, 1},
                          {kProgressStepUnits, 1},
                          {kProgressStepUnits + 1, 2},
                          {3 * kProgressStepUnits, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countUnits);
        heard = CallbackRecord{};
        Document* document = MakeDocument(1, 4);
        ASSERT_EQ(InsertSpaceInTmpFile(&document->context, 0, c.countUnits, RecordingCallback), 0);
        ASSERT_EQ(heard.calls.size(), static_cast<size_t>(c.steps + 1));
        // The opening call has stage 0 and carries the number of steps; the following ones have
        // stage 1 and carry the step index from 0 to steps - 1, which makes steps + 1 calls.
        EXPECT_EQ(heard.calls[0], (std::pair<LONG, LONG>{0, c.steps}));
        for (LONG step = 0; step < c.steps; ++step) {
            EXPECT_EQ(heard.calls[step + 1], (std::pair<LONG, LONG>{1, step}));
        }
    }
}

TEST_F(SpaceInsertionTest, ACallbackThatStopsCancelsTheInsertion) {
    Document* document = MakeDocument(2, 4);
    // Call 0 announces the steps, call 1 is step 0 and call 2 is step 1, so two of the four steps
    // are never reported. A cancel returns -20, leaves the four frames alone and shows no message
    // box.
    heard.stopAtCall = 2; // the second step
    EXPECT_EQ(
        InsertSpaceInTmpFile(&document->context, 0, 4 * kProgressStepUnits, RecordingCallback),
        -20);
    EXPECT_EQ(heard.calls.size(), 3u);
    EXPECT_EQ(FrameCount(document), 4);
    EXPECT_TRUE(standin::MessageBoxTexts().empty());
}

TEST_F(SpaceInsertionTest, InjectedFailuresInsertNothing) {
    struct Case {
        int32_t insertStatus;
        int64_t tempSpaceBytes;
        int32_t countUnits;
        LONG expected;
    };
    // The space needed covers the whole document after the insertion at two bytes a sample: 20 +
    // 10 samples take 60 bytes, which fails at 40 and fits at 60, while 20 + 12 take 64 and fail
    // again.
    const Case cases[] = {
        {-20, -1, 10, -20}, {-5, -1, 10, -5}, {0, 40, 10, -1}, // 20 + 10 samples need 60 bytes
        {0, 60, 10, 0},                                        // exactly the limit
        {0, 60, 12, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.insertStatus << " " << c.tempSpaceBytes);
        Faults().insertStatus = c.insertStatus;
        Faults().tempSpaceBytes = c.tempSpaceBytes;
        heard = CallbackRecord{};
        Document* document = MakeDocument(2, 10);
        EXPECT_EQ(InsertSpaceInTmpFile(&document->context, 0, c.countUnits, RecordingCallback),
                  c.expected);
        EXPECT_EQ(FrameCount(document), c.expected == 0 ? 10 + c.countUnits / 2 : 10);
        // A refused insertion is turned down before the callback hears anything, so not even the
        // opening stage 0 call arrives.
        EXPECT_EQ(heard.calls.empty(), c.expected != 0);
    }
}

TEST_F(SpaceInsertionTest, RefusesUnitsThatSplitAFrame) {
    Document* document = MakeDocument(2, 10);
    EXPECT_EQ(InsertSpaceInTmpFile(&document->context, 3, 4, nullptr), -1);
    EXPECT_EQ(InsertSpaceInTmpFile(&document->context, 4, 3, nullptr), -1);
    // Two units are a whole stereo frame, so this start is refused for being negative, not for
    // splitting a frame.
    EXPECT_EQ(InsertSpaceInTmpFile(&document->context, -2, 4, nullptr), -1);
    EXPECT_EQ(FrameCount(document), 10);
}

TEST_F(SpaceInsertionTest, IsLoggedWithItsArgumentsAndCallback) {
    Document* document = MakeDocument(1, 4);
    InsertSpaceInTmpFile(&document->context, 2, 6, RecordingCallback);
    InsertSpaceInTmpFile(&document->context, 0, 2, nullptr);
    ASSERT_EQ(standin::HostLog().size(), 2u);
    const standin::HostCall& first = standin::HostLog()[0];
    EXPECT_EQ(first.function, "InsertSpaceInTmpFile");
    // Arguments are logged in units as passed, without the context; the callback is kept as a set
    // or unset flag.
    EXPECT_EQ(first.args, (std::vector<int64_t>{2, 6}));
    EXPECT_TRUE(first.callbackSet);
    EXPECT_FALSE(standin::HostLog()[1].callbackSet);
}

TEST_F(SpaceInsertionTest, CutRemovesThePreviewContent) {
    for (const int32_t channels : {1, 2}) {
        Document* document = MakeDocument(channels, 25);
        document->markers = {{3, "a"}};
        DocumentContext* context = &document->context;
        // The last unit is inclusive, hence the - 1: 25 stereo frames are units 0 to 49.
        ASSERT_EQ(CutFromTmpFile(context, 0, context->previewLength - 1, 2, 0), 0);
        EXPECT_EQ(context->dataLength, 0);
        EXPECT_EQ(context->previewLength, 0);
        EXPECT_TRUE(document->samples.empty());
        EXPECT_TRUE(document->markers.empty());
    }
}

TEST_F(SpaceInsertionTest, CutRemovesAnInclusiveRangeOfHostUnits) {
    Document* document = MakeDocument(2, 10);
    document->markers = {{1, "before"}, {3, "inside"}, {6, "after"}};
    ASSERT_EQ(CutFromTmpFile(&document->context, 4, 9, 2, 0), 0); // frames 2..4
    EXPECT_EQ(FrameCount(document), 7);
    // Unit 3, just before the cut, keeps its value 4, and the next sample is old unit 10 with
    // value 11, so units 4 to 9 are gone. The marker at 3 goes with them and the one at 6 moves
    // back three frames.
    EXPECT_EQ(CommittedSample(document, 1, 1), 4);
    EXPECT_EQ(CommittedSample(document, 2, 0), 11);
    ASSERT_EQ(document->markers.size(), 2u);
    EXPECT_EQ(document->markers[0].frame, 1);
    EXPECT_EQ(document->markers[1].frame, 3);
    EXPECT_EQ(CutFromTmpFile(&document->context, 1, 4, 2, 0), -1); // splits a frame
}

TEST_F(SpaceInsertionTest, MarkersAtOrAfterTheStartMoveWithTheirAudio) {
    Document* document = MakeDocument(1, 100);
    document->markers = {{9, "before"}, {10, "at"}, {50, "after"}};
    EditRange range{0, 10, 25};
    // The marker exactly at the start moves too, 10 + 25 = 35. The result is 0x10 when markers
    // moved and 0 when, as with the start of 80 below, none lies at or after it.
    EXPECT_EQ(FixListsAndLoops(&document->context, &range, 1), 0x10);
    EXPECT_EQ(document->markers[0].frame, 9);
    EXPECT_EQ(document->markers[1].frame, 35);
    EXPECT_EQ(document->markers[2].frame, 75);

    EditRange pastAll{0, 80, 5};
    EXPECT_EQ(FixListsAndLoops(&document->context, &pastAll, 1), 0);
    EXPECT_EQ(document->markers[2].frame, 75);
    ASSERT_EQ(standin::HostLog().size(), 2u);
    EXPECT_EQ(standin::HostLog()[0].args, (std::vector<int64_t>{0, 10, 25, 1}));
}

// The plug-in's undo sequence for an insertion, then the insertion itself.
void RecordAndInsert(Document* document, int32_t startFrame, int32_t frames) {
    DocumentContext* context = &document->context;
    const int32_t channels = context->channels;
    // The code 4 range is in frames but the code 3 range is in units: for stereo at frame 5 with 7
    // frames they are {4, 5, 7} and {3, 10, 14}.
    EditRange open{1, 0, 0}, zero{0, 0, 0}, insert{4, startFrame, frames}, code15{15, 1, frames},
        code3{3, startFrame * channels, frames * channels};
    ASSERT_EQ(CheckUndoOK(context, frames), 0);
    AddUndoOperation(context, &open, 0, nullptr);
    AddUndoOperation(context, &zero, 0, nullptr);
    ASSERT_EQ(AddUndoOperation(context, &insert, startFrame, RecordingCallback), 0);
    AddUndoOperation(context, &code15, 1, nullptr);
    AddUndoOperation(context, &code3, startFrame * channels, nullptr);
    CvSetUndoText(context, "Simple Synthesis");
    ASSERT_EQ(
        InsertSpaceInTmpFile(context, startFrame * channels, frames * channels, RecordingCallback),
        0);
    EditRange moved{0, startFrame, frames};
    FixListsAndLoops(context, &moved, 1);
    // Writing over the silence makes undo remove samples changed after the insertion, not just the
    // zeros it put in.
    for (int32_t frame = startFrame; frame < startFrame + frames; ++frame) {
        SetSampleValue16(context, frame, 0, 1000 + frame);
    }
    FlushBuffer(context);
}

TEST_F(SpaceInsertionTest, UndoOfAnInsertionRestoresSamplesAndMarkers) {
    struct Case {
        int32_t channels, startFrame;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 5}, Case{2, 20}, Case{1, 30}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.startFrame);
        Document* document = MakeDocument(c.channels, 20);
        document->markers = {{4, "a"}, {5, "b"}, {19, "c"}};
        const std::vector<int16_t> samples = document->samples;
        RecordAndInsert(document, c.startFrame, 7);
        // Undo has to drop this marker as well, so shifting the markers back by seven frames would
        // not be enough to pass.
        document->markers.push_back({3, "added after the insertion"});
        ASSERT_EQ(standin::UndoStepCount(document), 1u);
        EXPECT_EQ(document->undoCaption, "Simple Synthesis");
        const standin::UndoStep* step = standin::CurrentUndoStep(document);
        // Five AddUndoOperation calls make up one step, in call order, so index 2 is the code 4
        // insertion, the one recorded with a callback.
        ASSERT_EQ(step->operations.size(), 5u);
        EXPECT_EQ(step->operations[2].range.code, 4);
        EXPECT_TRUE(step->operations[2].callbackSet);

        ASSERT_TRUE(standin::UndoLastStep(document));
        EXPECT_EQ(document->samples, samples);
        EXPECT_EQ(document->context.dataLength, 20 * c.channels);
        ASSERT_EQ(document->markers.size(), 3u);
        EXPECT_EQ(document->markers[0].frame, 4);
        EXPECT_EQ(document->markers[1].frame, 5);
        EXPECT_EQ(document->markers[2].frame, 19);
        EXPECT_EQ(standin::UndoStepCount(document), 0u);
        EXPECT_EQ(document->undoCaption, "");
        EXPECT_FALSE(standin::UndoLastStep(document));
    }
}

TEST_F(SpaceInsertionTest, UndoOfAnInsertionThatFailedLeavesTheDocument) {
    Document* document = MakeDocument(1, 20);
    // The insertion is recorded first and then fails, so the step describes seven frames that
    // never arrived. Undo still succeeds, but cutting those frames would remove real audio.
    Faults().insertStatus = -20;
    EditRange open{1, 0, 0}, insert{4, 5, 7};
    AddUndoOperation(&document->context, &open, 0, nullptr);
    AddUndoOperation(&document->context, &insert, 5, RecordingCallback);
    ASSERT_EQ(InsertSpaceInTmpFile(&document->context, 5, 7, RecordingCallback), -20);
    const std::vector<int16_t> samples = document->samples;
    ASSERT_TRUE(standin::UndoLastStep(document));
    EXPECT_EQ(document->samples, samples);
}

TEST_F(SpaceInsertionTest, UndoRecordingFaultsAndCancel) {
    Document* document = MakeDocument(1, 20);
    DocumentContext* context = &document->context;
    EditRange insert{4, 0, 10};

    Faults().checkUndoResult = 2;
    EXPECT_EQ(CheckUndoOK(context, 10), 2);
    Faults().handleUndoErrorResult = 2;
    EXPECT_EQ(HandleUndoError(context, -3), 2);

    Faults().undoStatus = -3;
    EXPECT_EQ(AddUndoOperation(context, &insert, 0, RecordingCallback), -3);
    EXPECT_EQ(heard.calls.size(), 2u); // the callback ran before the failure
    Faults().undoStatus = 0;

    heard = CallbackRecord{};
    // Stops at the second call. The cancel gives -20 like a cancelled insertion, where the
    // injected fault above gives its own -3.
    heard.stopAtCall = 1;
    EXPECT_EQ(AddUndoOperation(context, &insert, 0, RecordingCallback), -20);
    EXPECT_EQ(standin::UndoStepCount(document), 0u); // neither failure recorded a step

    const std::vector<standin::HostCall>& log = standin::HostLog();
    // Failed and cancelled calls are logged too: one check, one error handling and two additions,
    // so index 2 is the addition that returned -3.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2].function, "AddUndoOperation");
    EXPECT_EQ(log[2].args, (std::vector<int64_t>{4, 0, 10, 0}));
    EXPECT_TRUE(log[2].callbackSet);
}

TEST_F(SpaceInsertionTest, UndoCaptionIsSetAndClearedAndLogged) {
    Document* document = MakeDocument(1, 2);
    CvSetUndoText(&document->context, "FM Synthesis");
    EXPECT_EQ(document->undoCaption, "FM Synthesis");
    CvSetUndoText(&document->context, nullptr);
    EXPECT_EQ(document->undoCaption, "");
    const std::vector<standin::HostCall>& log = standin::HostLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].text, "FM Synthesis");
    EXPECT_TRUE(log[0].textSet);
    EXPECT_EQ(log[1].text, "");
    // The logged text is empty for a null caption, so textSet is what tells null from an empty
    // string.
    EXPECT_FALSE(log[1].textSet);
}

} // namespace
