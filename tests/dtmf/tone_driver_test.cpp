// The tone driver inside the generate-and-insert frame, against the stand-in
// kernel: where the sequence lands, the undo step, failed or refused steps,
// cancelling, and the host calls in the order the host sees them.
#include "tests/dtmf/tone_model.h"

#include "host/cvnusr32.h"
#include "plugin/frame.h"
#include "standin/host_log.h"
#include "standin/kernel/documents.h"
#include "standin/progress/progress_display.h"
#include "support/tool_harness.h"
#include "tools/dtmf/tone_driver.h"
#include "tools/dtmf/tone_key_table.h"
#include "tools/dtmf/tone_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tone_model::Record;

// Serves twice: as the undo caption and as the title of the render's progress display. The log
// checks below rely on it to tell the render's display from those the host opens for its own long
// calls.
constexpr char kCaption[] = "DTMF/MF Tones";
constexpr int32_t kOldFrames = 50;

// Frame f of the old audio holds 1000 + f on channel 0 and its negation on
// channel 1 (the shared harness's documents).
std::vector<int16_t> OldAudio(int32_t channels) {
    return testing_support::MarkedSamples(channels, kOldFrames);
}

// Faults, the progress display and the message box texts outlive a single test, so they are reset
// before each one; faults and the display are reset again afterwards, so that a planted failure
// cannot reach another suite.
class ToneDriver : public ::testing::Test {
  protected:
    void SetUp() override {
        standin::ResetFaults();
        standin::ResetProgressDisplay();
        standin::ClearMessageBoxTexts();
    }
    void TearDown() override {
        documents_.clear();
        // Also covers a test that leaves early: a failed ASSERT between StartHostLog and
        // StopHostLog returns with the log still running.
        standin::StopHostLog();
        standin::ResetFaults();
        standin::ResetProgressDisplay();
    }

    // The fixture keeps the handle; the returned pointer is only good until TearDown clears
    // documents_.
    standin::Document* NewDocument(uint32_t rate, int32_t channels) {
        documents_.push_back(testing_support::MakeDocument(rate, channels, kOldFrames));
        return documents_.back().get();
    }

    // As the process function brackets it.
    int32_t Run(standin::Document* d, const ToneParams& p, int32_t start, int32_t preview = 0) {
        ProgressPrepare(nullptr, &SharedProgress, 0, 0, 0);
        const int32_t r = GenerateToneSequence(&d->context, &p, start, preview);
        ProgressUnprepare(&SharedProgress);
        // The flush comes after the driver on success and on failure alike, so the tests compare
        // finished audio and not samples still held in the window. It is also why FlushBuffer ends
        // the expected call list in CallsTheHostInOrder.
        FlushBuffer(&d->context);
        return r;
    }

    std::vector<testing_support::DocumentHandle> documents_;
};

// Asks the plug-in's own length function, not the model. Tests using it check where things land;
// the length itself is checked against tone_model::Sequence or a number worked out by hand.
int32_t LengthOf(const ToneParams& p, uint32_t rate) {
    return ToneSequenceLength(&p, static_cast<int32_t>(rate),
                              p.style == kToneStyleDtmf ? &DtmfKeyTable : &MfKeyTable);
}

// Both styles go in before the first frame, in the middle and after the last one (start equal to
// kOldFrames), in mono and in stereo.
TEST_F(ToneDriver, InsertsTheSequenceAtTheStartFrame) {
    const struct {
        int32_t channels;
        int32_t start;
        uint32_t style;
    } cases[] = {{1, 0, 206}, {1, 17, 207}, {1, kOldFrames, 206},
                 {2, 0, 207}, {2, 23, 206}, {2, kOldFrames, 207}};
    for (const auto& c : cases) {
        // At 8000 frames per second a key is 96 tone and 32 break frames and the pause is 48, so
        // three keys and one pause give 3 x 128 + 48 = 432 frames.
        const ToneParams p = Record(c.style, "1#,2", ",", 12, 4, 6);
        standin::Document* d = NewDocument(8000, c.channels);
        const std::vector<int16_t> tones = tone_model::Sequence(p, 8000);
        const int32_t total = static_cast<int32_t>(tones.size());

        ASSERT_EQ(Run(d, p, c.start), 0);
        ASSERT_EQ(standin::FrameCount(d), kOldFrames + total);
        for (int32_t f = 0; f < kOldFrames + total; ++f) {
            const bool inserted = f >= c.start && f < c.start + total;
            // Old audio from the start frame on moves back by the whole sequence: with start 17
            // and 432 new frames, frame 449 holds old frame 17, the value 1017.
            const int32_t old = 1000 + (f < c.start ? f : f - total);
            const int16_t expected =
                inserted ? tones[static_cast<size_t>(f - c.start)] : static_cast<int16_t>(old);
            ASSERT_EQ(standin::CommittedSample(d, f, 0), expected) << c.channels << " " << f;
            if (c.channels == 2) {
                // Tones are equal on both channels while the old audio is negated on channel 1, so
                // a swapped or half-shifted channel shows up here.
                ASSERT_EQ(standin::CommittedSample(d, f, 1), inserted ? expected : -expected) << f;
            }
        }
        // Insertion and rendering together must be undone in one step.
        EXPECT_EQ(standin::UndoStepCount(d), 1u);
        EXPECT_EQ(d->undoCaption, kCaption);
    }
}

// What the host sees, in order, leaving out the progress calls that the
// host's own long calls make through the plug-in's callback.
TEST_F(ToneDriver, CallsTheHostInOrder) {
    const ToneParams p = Record(207, "1x2", ",", 10, 5, 20);
    // Stereo makes frame counts and sample counts differ, so the expected arguments show which
    // unit each host call takes.
    standin::Document* d = NewDocument(8000, 2);
    const int32_t total = LengthOf(p, 8000);
    // 10 ms and 5 ms are 80 and 40 frames; the x is no key and no pause character, so it adds
    // nothing.
    ASSERT_EQ(total, 2 * (80 + 40));
    standin::StartHostLog();
    ASSERT_EQ(Run(d, p, 10), 0);
    standin::StopHostLog();

    std::vector<std::string> seen;
    bool rendering = false;
    for (const standin::HostCall& call : standin::HostLog()) {
        const std::string& f = call.function;
        std::string entry = f;
        // Once set, this stays set: updates before the render's display are dropped, and those
        // after it are all kept.
        rendering = rendering || (f == "ProgressInitEx" && call.text == kCaption);
        if (f == "CheckUndoOK" || f == "InsertSpaceInTmpFile" || f == "FixListsAndLoops" ||
            (f == "ProgressInitEx" && call.text == kCaption)) {
            for (int64_t a : call.args) {
                entry += " " + std::to_string(a);
            }
        } else if (f == "CvSetUndoText") {
            entry += " " + call.text;
        } else if (f == "ProgressUpdateEx" && rendering) {
            entry += " " + std::to_string(call.args.size() > 1 ? call.args[1] : -1);
        } else if (f != "ProgressEnd" && f != "FlushBuffer") {
            // Displays opened under other captions are dropped here, yet their ProgressEnd is
            // kept, which is why the expected list has ends without a matching ProgressInitEx.
            continue;
        }
        seen.push_back(entry);
    }
    // CheckUndoOK and FixListsAndLoops count frames (start 10, length 240), while
    // InsertSpaceInTmpFile counts samples over both channels: 10 x 2 = 20 and 240 x 2 = 480. The
    // position 120 comes twice because the skipped x reports too but writes no frames.
    const std::vector<std::string> expected = {
        "CheckUndoOK 240",
        "ProgressEnd", // "Creating Undo"
        "CvSetUndoText DTMF/MF Tones",
        "InsertSpaceInTmpFile 20 480",
        "ProgressEnd", // "Inserting"
        "ProgressInitEx 0 240",
        "ProgressUpdateEx 0",
        "ProgressUpdateEx 120",
        "ProgressUpdateEx 120",
        "FixListsAndLoops 0 10 240 1",
        "ProgressEnd",
        "FlushBuffer",
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(ToneDriver, AbandonedUndoInsertsAndWritesNothing) {
    standin::Faults().checkUndoResult = 2;
    standin::Document* d = NewDocument(8000, 1);
    // A marker value: the driver must leave the flags alone when it gives up before changing the
    // audio.
    d->context.resultFlags = 0x100;
    standin::StartHostLog();
    EXPECT_EQ(Run(d, Record(206, "123"), 5), kToneUndoAbandoned);
    standin::StopHostLog();
    EXPECT_EQ(d->samples, OldAudio(1));
    EXPECT_EQ(d->context.resultFlags, 0x100u);
    const std::vector<std::string> names = standin::HostCallNames();
    for (const char* absent :
         {"InsertSpaceInTmpFile", "AddUndoOperation", "CvSetUndoText", "FixListsAndLoops"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), absent), 0) << absent;
    }
}

TEST_F(ToneDriver, WithoutUndoTheSequenceStillGoesIn) {
    // Unlike the result 2 above, 1 means going on without an undo step, so the audio changes but
    // AddUndoOperation must not appear.
    standin::Faults().checkUndoResult = 1;
    const ToneParams p = Record(206, "9");
    standin::Document* d = NewDocument(8000, 1);
    standin::StartHostLog();
    EXPECT_EQ(Run(d, p, 0), 0);
    standin::StopHostLog();
    const std::vector<std::string> names = standin::HostCallNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "AddUndoOperation"), 0);
    const std::vector<int16_t> tones = tone_model::Sequence(p, 8000);
    ASSERT_EQ(standin::FrameCount(d), kOldFrames + static_cast<int32_t>(tones.size()));
    EXPECT_EQ(std::vector<int16_t>(d->samples.begin(), d->samples.begin() + tones.size()), tones);
}

TEST_F(ToneDriver, FailedInsertionReturnsItsStatusAndRendersNothing) {
    const struct {
        int32_t status;
        int32_t preview;
        bool message;
        // Status -20 fails without a message box, the others show one. The undo caption is set
        // before the insertion, so a failure has to empty it again, except in the preview case,
        // where no such clearing call is expected.
        bool captionCleared;
    } cases[] = {{-20, 0, false, true}, {-1, 0, true, true}, {-7, 1, true, false}};
    for (const auto& c : cases) {
        standin::Faults().insertStatus = c.status;
        // Texts pile up across the cases of one test, so each case starts from none to make the
        // count of one meaningful.
        standin::ClearMessageBoxTexts();
        standin::Document* d = NewDocument(8000, 2);
        d->context.resultFlags = 0x100;
        standin::StartHostLog();
        EXPECT_EQ(Run(d, Record(206, "12"), 3, c.preview), c.status);
        standin::StopHostLog();
        EXPECT_EQ(d->samples, OldAudio(2)) << c.status;
        EXPECT_EQ(d->context.resultFlags, 0x100u) << c.status;
        EXPECT_EQ(standin::MessageBoxTexts().size(), c.message ? 1u : 0u) << c.status;
        if (c.message) {
            EXPECT_EQ(standin::MessageBoxTexts()[0],
                      "You don't have enough temporary disk space to complete the operation.");
        }
        bool cleared = false;
        for (const standin::HostCall& call : standin::HostLog()) {
            EXPECT_NE(call.function, "FixListsAndLoops");
            EXPECT_NE(call.function, "SetSampleValue16");
            if (call.function == "ProgressInitEx") {
                EXPECT_NE(call.text, kCaption) << "no render display";
            }
            cleared = cleared || (call.function == "CvSetUndoText" && call.text.empty());
        }
        EXPECT_EQ(cleared, c.captionCleared) << c.status;
    }
}

// Cancelled at the render's first report: the space stays, silent, and the
// finishing steps still run.
TEST_F(ToneDriver, CancelAtTheFirstReportLeavesTheSpaceSilent) {
    const ToneParams p = Record(206, "1234");
    // The updates that the undo step and the insertion make through the
    // callback come first: count them on a twin document.
    standin::Document* twin = NewDocument(8000, 1);
    standin::ResetProgressDisplay();
    ASSERT_EQ(Run(twin, p, 20), 0);
    // The render reports once per character, so four of the counted updates belong to "1234"; the
    // rest come before it.
    const int32_t beforeRender = standin::ProgressUpdateCount() - 4;
    ASSERT_GE(beforeRender, 0);

    standin::Document* d = NewDocument(8000, 1);
    d->markers.push_back({30, "after"});
    // One past the earlier updates is the render's first report, made before any tone is written.
    // The twin must share rate, channels, start and record, or the cancel would hit another step.
    standin::CancelProgressAtUpdate(beforeRender + 1);
    standin::StartHostLog();
    EXPECT_EQ(Run(d, p, 20), -1);
    standin::StopHostLog();

    const int32_t total = LengthOf(p, 8000);
    ASSERT_EQ(standin::FrameCount(d), kOldFrames + total);
    for (int32_t f = 0; f < kOldFrames + total; ++f) {
        const int16_t expected =
            f < 20 ? 1000 + f : (f < 20 + total ? 0 : static_cast<int16_t>(1000 + f - total));
        ASSERT_EQ(standin::CommittedSample(d, f, 0), expected) << f;
    }
    // The marker lay behind the insertion point, so it moves by the full length even though the
    // render was cancelled: 4 x 2400 frames take it from 30 to 9630.
    EXPECT_EQ(d->markers[0].frame, 30 + total);
    const std::vector<std::string> names = standin::HostCallNames();
    const auto fix = std::find(names.begin(), names.end(), "FixListsAndLoops");
    ASSERT_NE(fix, names.end());
    ASSERT_NE(fix + 1, names.end());
    EXPECT_EQ(*(fix + 1), "ProgressEnd");
}

// The cases show that bit 0x80 in the context's flags turns the marker fixing off, also when other
// bits are set with it (0xC1), while 0x40 alone does not.
TEST_F(ToneDriver, ResultFlagsGainWhatTheMarkerFixingReturns) {
    const struct {
        uint32_t flags;
        bool fixes;
    } cases[] = {{0, true}, {0x40, true}, {0x80, false}, {0xC1, false}};
    for (const auto& c : cases) {
        standin::Document* d = NewDocument(8000, 1);
        d->markers.push_back({40, "after"});
        d->context.flags = c.flags;
        d->context.resultFlags = 0x100;
        EXPECT_EQ(Run(d, Record(206, "5"), 10), 0);
        const int32_t total = LengthOf(Record(206, "5"), 8000);
        // The stand-in answers 0x10 when markers moved; bits already set stay.
        EXPECT_EQ(d->context.resultFlags, c.fixes ? 0x110u : 0x100u) << c.flags;
        EXPECT_EQ(d->markers[0].frame, c.fixes ? 40 + total : 40) << c.flags;
    }
}

TEST_F(ToneDriver, EmptyDialStringStillRunsEveryStep) {
    standin::Document* d = NewDocument(8000, 2);
    standin::StartHostLog();
    EXPECT_EQ(Run(d, Record(206, ""), 7), 0);
    standin::StopHostLog();
    EXPECT_EQ(d->samples, OldAudio(2));
    std::vector<std::string> steps;
    bool rendering = false;
    for (const standin::HostCall& call : standin::HostLog()) {
        rendering =
            rendering || (call.function == "ProgressInitEx" && call.text == "DTMF/MF Tones");
        if (call.function == "CheckUndoOK" || call.function == "InsertSpaceInTmpFile" ||
            call.function == "FixListsAndLoops") {
            std::string entry = call.function;
            for (int64_t a : call.args) {
                entry += " " + std::to_string(a);
            }
            steps.push_back(entry);
        }
        // Updates from the undo step or the insertion may come earlier; once the render's display
        // is open there is no character to report.
        EXPECT_FALSE(rendering && call.function == "ProgressUpdateEx");
    }
    // Without this the check inside the loop would pass even if the display had never opened.
    EXPECT_TRUE(rendering);
    // The start is still turned into samples, 7 x 2 = 14, and the zero length is passed on to each
    // step instead of cutting the run short.
    EXPECT_EQ(steps, (std::vector<std::string>{"CheckUndoOK 0", "InsertSpaceInTmpFile 14 0",
                                               "FixListsAndLoops 0 7 0 1"}));
}

} // namespace
