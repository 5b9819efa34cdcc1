// The "DTMF/MF Tones..." process function's preview as the host calls it,
// through the stand-in preset dialog: what the emptied preview document
// receives. Where the accepted sequence lands, the result flags after each
// outcome and the host calls of the operation and the preview are the
// frame's, tested for every tool in tests/plugin/tool_frame_test.cpp.
#include "tests/dtmf/tone_model.h"

#include "plugin/preset_dialog.h"
#include "standin/host_log.h"
#include "standin/kernel/documents.h"
#include "standin/progress/progress_display.h"
#include "support/tool_harness.h"
#include "tools/dtmf/tone_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using standin::DialogAction;
using testing_support::Click;
using testing_support::Inspect;
using testing_support::Plain;
using testing_support::Type;
using tone_model::Record;

class ToneTool : public ::testing::Test {
  protected:
    void SetUp() override {
        standin::ResetFaults();
        standin::ResetProgressDisplay();
        standin::SetDecimalSeparator('.');
    }
    void TearDown() override {
        standin::StopHostLog();
        standin::ResetFaults();
    }
};

// The preview empties the preview document and runs the whole driver on it.
TEST_F(ToneTool, PreviewRendersIntoTheEmptiedPreviewDocument) {
    auto d = testing_support::MakeDocument(8000, 1, 10);
    std::vector<std::vector<int16_t>> previews;
    const auto keep = Inspect([&previews](HWND dialog) {
        const standin::Document* p = standin::FindDocument(DialogRequest(dialog)->previewDocument);
        ASSERT_NE(p, nullptr);
        std::vector<int16_t> samples;
        for (int32_t f = 0; f < standin::FrameCount(p); ++f) {
            samples.push_back(standin::CommittedSample(p, f, 0));
        }
        previews.push_back(samples);
    });
    standin::StartHostLog();
    testing_support::RunToolRow(2, d.get(),
                                {Type(kToneDialStringEdit, "3"), Type(kToneLengthEdit, "0.05"),
                                 Plain(DialogAction::Preview), keep, Type(kToneDialStringEdit, "#"),
                                 Click(kToneMfRadio), Plain(DialogAction::Preview), keep,
                                 Plain(DialogAction::Cancel)});
    standin::StopHostLog();
    EXPECT_EQ(standin::LastDialogOutcome().error, "");
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0], tone_model::Sequence(Record(206, "3", ",", 50), 8000));
    EXPECT_EQ(previews[1], tone_model::Sequence(Record(207, "#", ",", 50), 8000));
    EXPECT_EQ(standin::FrameCount(d.get()), 10); // the open document is not touched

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

} // namespace
