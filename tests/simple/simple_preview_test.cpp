// The dialog's preview (0x604): the host's preview document emptied and filled
// with the record's waveform. The frame's host calls of a preview:
// tests/plugin/tool_frame_test.cpp.
#include "simple/simple_harness.h"

#include "standin/host_log.h"
#include "standin/dialog/preset_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using simple_tests::Drag;
using simple_tests::Inspect;
using simple_tests::Pick;
using simple_tests::Plain;
using simple_tests::Type;
using standin::DialogAction;

struct PreviewSeen {
    LONG_PTR result = -1;
    std::vector<int16_t> samples;
};

DialogAction SeePreview(PreviewSeen* seen) {
    return Inspect([seen](HWND dialog) {
        const standin::Document* preview =
            standin::FindDocument(simple_tests::RequestOf(dialog)->previewDocument);
        seen->samples = preview != nullptr ? preview->samples : std::vector<int16_t>{};
        seen->result = GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
    });
}

class SimplePreview : public ::testing::Test {
  protected:
    void TearDown() override {
        standin::StopHostLog();
        standin::ResetFaults();
        standin::ClearMessageBoxTexts();
    }
};

TEST_F(SimplePreview, ReplacesThePreviewWithTheWaveform) {
    auto document = simple_tests::MakeDocument(8000, 2, 50);
    document->context.resultFlags = 0x55;
    PreviewSeen first, second;
    EXPECT_EQ(simple_tests::RunSimpleTool(
                  document.get(),
                  {Pick(107, "Square"), Type(105, "1000"), Drag(108, 0), Type(100, "0.01"),
                   Plain(DialogAction::Preview), SeePreview(&first), Type(100, "0.004"),
                   Plain(DialogAction::Preview), SeePreview(&second), Plain(DialogAction::Cancel)}),
              -1);
    std::vector<int16_t> expected;
    for (int16_t value : simple_tests::ExpectedSquare(8000, 100000, 1000000000, 80)) {
        expected.insert(expected.end(), {value, value});
    }
    EXPECT_EQ(first.result, 1);
    EXPECT_EQ(first.samples, expected);
    EXPECT_EQ(second.result, 1);
    expected.resize(2 * 32);
    EXPECT_EQ(second.samples, expected);
    // The open document is not touched.
    EXPECT_EQ(document->samples, simple_tests::MarkedSamples(2, 50));
    EXPECT_EQ(document->context.resultFlags, 0x55u);
}

// The preview answers 0 when the render would be refused: a triangle of 4
// frames per cycle is told as OK tells it, and the preview document stays
// empty. A failed insertion: tests/plugin/tool_frame_test.cpp.
TEST_F(SimplePreview, AnswersZeroWhenNothingRendered) {
    const struct {
        const char* what;
        const char* shape;
        int32_t insertStatus;
        size_t frames;
        size_t messages;
    } kCases[] = {
        {"triangle of 4 frames per cycle", "Triangle", 0, 0, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        standin::ResetFaults();
        standin::Faults().insertStatus = c.insertStatus;
        standin::ClearMessageBoxTexts();
        auto document = simple_tests::MakeDocument(8000, 1);
        PreviewSeen seen;
        standin::StartHostLog();
        simple_tests::RunSimpleTool(document.get(),
                                    {Pick(107, c.shape), Type(105, "2000"), Type(100, "0.01"),
                                     Plain(DialogAction::Preview), SeePreview(&seen),
                                     Plain(DialogAction::Cancel)});
        standin::StopHostLog();
        EXPECT_EQ(seen.result, 0);
        EXPECT_EQ(seen.samples, std::vector<int16_t>(c.frames, 0));
        EXPECT_EQ(standin::MessageBoxTexts().size(), c.messages);
        for (const std::string& name : standin::HostCallNames()) {
            EXPECT_NE(name, "CvSetUndoText");
            EXPECT_NE(name, "InsertSpaceInTmpFile");
        }
    }
}

} // namespace

namespace {

// After a preview the host's column draws it: one column per pixel of its
// picture, each the least and the greatest sample of its frames, and the time
// axis ends at the preview's length; natively nothing can be played, and the
// status says so.
TEST_F(SimplePreview, TheColumnDrawsThePreviewAndSaysWhetherItPlays) {
    auto document = simple_tests::MakeDocument(8000, 1, 0);
    std::vector<standin::WaveColumn> columns;
    std::vector<int16_t> samples;
    std::string length, status;
    LONG width = 0;
    simple_tests::RunSimpleTool(
        document.get(),
        {Pick(107, "Square"), Type(105, "1000"), Drag(108, -60), Type(100, "0.5"),
         Plain(DialogAction::Preview), Inspect([&](HWND dialog) {
             const HWND frame = GetParent(dialog);
             const HWND picture = GetDlgItem(frame, standin::kPreviewWaveId);
             RECT client{};
             GetClientRect(picture, &client);
             width = client.right;
             EXPECT_TRUE(standin::GetPreviewWave(picture, &columns, &length));
             samples =
                 standin::FindDocument(simple_tests::RequestOf(dialog)->previewDocument)->samples;
             char text[160] = "";
             GetDlgItemTextA(frame, standin::kPreviewStatusId, text, sizeof text);
             status = text;
         }),
         Plain(DialogAction::Cancel)});
    ASSERT_EQ(samples.size(), 4000u);
    ASSERT_GT(width, 0);
    ASSERT_EQ(columns.size(), static_cast<size_t>(width));
    std::vector<standin::WaveColumn> expected(columns.size(), {32767, -32768});
    for (size_t frame = 0; frame < samples.size(); ++frame) {
        standin::WaveColumn& column = expected[frame * columns.size() / samples.size()];
        column.low = std::min(column.low, samples[frame]);
        column.high = std::max(column.high, samples[frame]);
    }
    for (size_t c = 0; c < columns.size(); ++c) {
        EXPECT_EQ(columns[c].low, expected[c].low) << "column " << c;
        EXPECT_EQ(columns[c].high, expected[c].high) << "column " << c;
    }
    // A 1 kHz square at -6 dB: both of its levels in every column.
    EXPECT_EQ(columns[0].high, -columns[0].low);
    EXPECT_GT(columns[0].high, 16000);
    EXPECT_EQ(length, "0.500 s");
    EXPECT_EQ(status, "Preview: 4000 frames at 8000 Hz.\nNothing can be played: no sound output "
                      "in this build.");
}

} // namespace
