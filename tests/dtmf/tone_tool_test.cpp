// The "DTMF/MF Tones..." process function as the host calls it, through the
// stand-in preset dialog: where the accepted sequence lands, what the
// document's result flags say afterwards, and the preview.
#include "tests/dtmf/tone_model.h"

#include "standin/host_log.h"
#include "standin/kernel/documents.h"
#include "standin/ui/preset_dialog_script.h"
#include "standin/ui/progress_display.h"
#include "support/plugin_module.h"
#include "plugin/preset_dialog.h"
#include "tools/dtmf/tone_controls.h"
#include "tools/dtmf/tone_presets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using standin::DialogAction;
using tone_model::Record;

DialogAction Act(DialogAction::Kind kind, int control = 0, int32_t value = 0,
                 std::string text = {}) {
    return DialogAction{kind, control, value, 0, std::move(text), {}};
}

class ToneTool : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::PlugInModule();
        standin::ResetFaults();
        standin::ResetProgressDisplay();
        standin::SetDecimalSeparator('.');
    }
    void TearDown() override {
        for (standin::Document* d : documents_) {
            standin::DestroyDocument(d);
        }
        standin::StopHostLog();
        standin::ResetFaults();
    }

    standin::Document* NewDocument(uint32_t rate, int32_t channels, int32_t frames) {
        standin::Document* d = standin::CreateDocument(rate, channels);
        std::vector<int16_t> samples;
        for (int32_t f = 0; f < frames; ++f) {
            for (int32_t ch = 0; ch < channels; ++ch) {
                samples.push_back(static_cast<int16_t>(f % 1000 + 1));
            }
        }
        standin::SetSamples(d, samples);
        documents_.push_back(d);
        return d;
    }

    LONG Run(standin::Document* d, standin::DialogScript script) {
        standin::SetDialogScript(std::move(script));
        return testing_support::Tool(2).process(&d->context);
    }

    std::vector<standin::Document*> documents_;
};

// A stereo document of 88200 host units (44100 frames); the sequence goes
// where the combo box says.
TEST_F(ToneTool, InsertsAtTheChosenPosition) {
    const struct {
        const char* entry;
        int32_t cursor;
        int32_t start;
    } cases[] = {
        {nullptr, 0, 44100}, // as shown: "End of file"
        {"End of file", 500, 44100}, {"Start of file", 500, 0},
        {"Cursor", 1000, 1000},      {"Cursor", -5, 0},
    };
    const ToneParams accepted = Record(206, "4,7", ",", 20, 10, 30);
    for (const auto& c : cases) {
        standin::Document* d = NewDocument(8000, 2, 44100);
        ASSERT_EQ(d->context.dataLength, 88200);
        d->context.cursor = c.cursor;
        standin::DialogScript script = {Act(DialogAction::TypeText, kToneDialStringEdit, 0, "4,7"),
                                        Act(DialogAction::TypeText, kToneLengthEdit, 0, "0.02"),
                                        Act(DialogAction::TypeText, kToneBreakEdit, 0, "0.01"),
                                        Act(DialogAction::TypeText, kTonePauseEdit, 0, "0.03")};
        if (c.entry != nullptr) {
            script.push_back(Act(DialogAction::PickComboText, kToneInsertList, 0, c.entry));
        }
        script.push_back(Act(DialogAction::Accept));
        ASSERT_EQ(Run(d, script), 0);
        EXPECT_EQ(standin::LastDialogOutcome().error, "");

        const std::vector<int16_t> tones = tone_model::Sequence(accepted, 8000);
        const int32_t total = static_cast<int32_t>(tones.size());
        ASSERT_EQ(standin::FrameCount(d), 44100 + total) << c.start;
        for (int32_t f = 0; f < 44100 + total; ++f) {
            const bool inserted = f >= c.start && f < c.start + total;
            const int32_t old = f < c.start ? f : f - total;
            const int16_t expected = inserted ? tones[static_cast<size_t>(f - c.start)]
                                              : static_cast<int16_t>(old % 1000 + 1);
            ASSERT_EQ(standin::CommittedSample(d, f, 0), expected) << c.start << " " << f;
            ASSERT_EQ(standin::CommittedSample(d, f, 1), expected) << c.start << " " << f;
        }
    }
}

// resultFlags after each outcome: 0x0F joins what was there unless the undo
// step was abandoned; a cancelled dialog changes nothing at all.
TEST_F(ToneTool, ReportsTheOutcomeInTheResultFlags) {
    const struct {
        const char* what;
        bool accept;
        int32_t checkUndo;
        int32_t insertStatus;
        LONG returned;
        uint32_t resultFlags;
        int32_t framesAdded;
    } cases[] = {
        {"cancelled", false, 0, 0, -1, 0x100, 0},
        {"rendered", true, 0, 0, 0, 0x10F, 2 * 2400},
        {"undo abandoned", true, 2, 0, 0, 0x100, 0},
        {"no undo", true, 1, 0, 0, 0x10F, 2 * 2400},
        {"insertion failed", true, 0, -20, 0, 0x10F, 0},
        {"no temporary space", true, 0, -3, 0, 0x10F, 0},
    };
    for (const auto& c : cases) {
        standin::ResetFaults();
        standin::Faults().checkUndoResult = c.checkUndo;
        standin::Faults().insertStatus = c.insertStatus;
        standin::Document* d = NewDocument(8000, 1, 100);
        d->context.resultFlags = 0x100;
        standin::StartHostLog();
        const LONG returned = Run(d, {Act(DialogAction::TypeText, kToneDialStringEdit, 0, "12"),
                                      Act(c.accept ? DialogAction::Accept : DialogAction::Cancel)});
        standin::StopHostLog();
        EXPECT_EQ(returned, c.returned) << c.what;
        EXPECT_EQ(d->context.resultFlags, c.resultFlags) << c.what;
        EXPECT_EQ(standin::FrameCount(d), 100 + c.framesAdded) << c.what;
        const std::vector<std::string> names = standin::HostCallNames();
        if (c.accept) {
            ASSERT_FALSE(names.empty());
            EXPECT_EQ(names.back(), "FlushBuffer") << c.what;
            const auto unprepare = std::find(names.rbegin(), names.rend(), "ProgressUnprepare");
            EXPECT_NE(unprepare, names.rend()) << c.what;
        } else {
            EXPECT_EQ(std::count(names.begin(), names.end(), "CheckUndoOK"), 0) << c.what;
        }
    }
}

// The preview empties the preview document and runs the whole driver on it.
TEST_F(ToneTool, PreviewRendersIntoTheEmptiedPreviewDocument) {
    standin::Document* d = NewDocument(8000, 1, 10);
    std::vector<std::vector<int16_t>> previews;
    const auto keep = [&previews](HWND dialog) {
        const standin::Document* p = standin::FindDocument(DialogRequest(dialog)->previewDocument);
        ASSERT_NE(p, nullptr);
        std::vector<int16_t> samples;
        for (int32_t f = 0; f < standin::FrameCount(p); ++f) {
            samples.push_back(standin::CommittedSample(p, f, 0));
        }
        previews.push_back(samples);
    };
    DialogAction inspect{DialogAction::Inspect, 0, 0, 0, {}, keep};
    standin::StartHostLog();
    Run(d, {Act(DialogAction::TypeText, kToneDialStringEdit, 0, "3"),
            Act(DialogAction::TypeText, kToneLengthEdit, 0, "0.05"), Act(DialogAction::Preview),
            inspect, Act(DialogAction::TypeText, kToneDialStringEdit, 0, "#"),
            Act(DialogAction::Click, kToneMfRadio), Act(DialogAction::Preview), inspect,
            Act(DialogAction::Cancel)});
    standin::StopHostLog();
    EXPECT_EQ(standin::LastDialogOutcome().error, "");
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0], tone_model::Sequence(Record(206, "3", ",", 50), 8000));
    EXPECT_EQ(previews[1], tone_model::Sequence(Record(207, "#", ",", 50), 8000));
    EXPECT_EQ(standin::FrameCount(d), 10); // the open document is not touched

    // Mode 18 with the dialog as owner; the preview's result is 1.
    int prepares = 0;
    for (const standin::HostCall& call : standin::HostLog()) {
        if (call.function == "ProgressPrepare" && !call.args.empty() && call.args.back() == 18) {
            ++prepares;
        }
    }
    EXPECT_EQ(prepares, 2);
    const std::vector<LONG_PTR>& results = standin::LastDialogOutcome().results;
    EXPECT_EQ(std::count(results.begin(), results.end(), 1), static_cast<long>(results.size()));
}

// A second preview first empties what the first one left, then runs the
// driver with its undo step and list fixing, and flushes before unpreparing.
TEST_F(ToneTool, PreviewRunsTheWholeDriverInTheHostsOrder) {
    standin::Document* d = NewDocument(8000, 1, 10);
    standin::StartHostLog();
    Run(d, {Act(DialogAction::TypeText, kToneDialStringEdit, 0, "1"), Act(DialogAction::Preview),
            Act(DialogAction::Preview), Act(DialogAction::Cancel)});
    standin::StopHostLog();
    const std::vector<std::string> frameCalls = {
        "ProgressPrepare",      "CutFromTmpFile", "CheckUndoOK",
        "InsertSpaceInTmpFile", "ProgressInitEx", "FixListsAndLoops",
        "ProgressEnd",          "FlushBuffer",    "ProgressUnprepare"};
    std::vector<std::string> second;
    int prepares = 0;
    for (const standin::HostCall& call : standin::HostLog()) {
        prepares += call.function == "ProgressPrepare" ? 1 : 0;
        // (a captionless ProgressInitEx is the host driving the progress callback)
        const bool listed =
            std::find(frameCalls.begin(), frameCalls.end(), call.function) != frameCalls.end() &&
            !(call.function == "ProgressInitEx" && !call.textSet);
        if (prepares == 2 && listed) {
            second.push_back(call.function + (call.textSet ? " " + call.text : ""));
        }
        if (call.function == "CutFromTmpFile") {
            // 0.2 s tone + 0.1 s break at 8000 Hz, mono: 2400 host units to remove
            EXPECT_EQ(call.args, (std::vector<int64_t>{0, 2399, 2, 0}));
        }
    }
    const std::vector<std::string> expected = {"ProgressPrepare",
                                               "CutFromTmpFile",
                                               "CheckUndoOK",
                                               "ProgressInitEx Creating Undo",
                                               "ProgressEnd",
                                               "ProgressInitEx Inserting",
                                               "InsertSpaceInTmpFile",
                                               "ProgressEnd",
                                               "ProgressInitEx DTMF/MF Tones",
                                               "FixListsAndLoops",
                                               "ProgressEnd",
                                               "FlushBuffer",
                                               "ProgressUnprepare"};
    EXPECT_EQ(second, expected);
}

TEST_F(ToneTool, PreviewFailsWhenItsUndoStepIsAbandoned) {
    standin::Document* d = NewDocument(8000, 1, 10);
    standin::Faults().checkUndoResult = 2;
    int32_t previewFrames = -1;
    DialogAction inspect{DialogAction::Inspect, 0, 0, 0, {}, [&previewFrames](HWND dialog) {
                             previewFrames = standin::FrameCount(
                                 standin::FindDocument(DialogRequest(dialog)->previewDocument));
                         }};
    Run(d, {Act(DialogAction::Preview), inspect, Act(DialogAction::Cancel)});
    EXPECT_EQ(previewFrames, 0);
    const std::vector<LONG_PTR>& results = standin::LastDialogOutcome().results;
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(std::count(results.begin(), results.end(), 0), 1);
}

} // namespace
