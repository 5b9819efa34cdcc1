// The dialog's preview (0x604): the host's preview document emptied and filled
// with the record's waveform, without undo, list fixing or a closing ProgressEnd.
#include "simple/simple_harness.h"

#include "standin/host_log.h"

#include <gtest/gtest.h>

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

TEST_F(SimplePreview, CallsNoUndoNoListFixingAndNoProgressEnd) {
    auto document = simple_tests::MakeDocument(8000, 1);
    standin::DialogScript script = {Type(100, "0.01"),
                                    Plain(DialogAction::Preview),
                                    Inspect([](HWND) { standin::StartHostLog(); }),
                                    Plain(DialogAction::Preview),
                                    Inspect([](HWND) { standin::StopHostLog(); }),
                                    Plain(DialogAction::Cancel)};
    simple_tests::RunSimpleTool(document.get(), script);
    std::vector<std::string> frame;
    std::vector<std::vector<int64_t>> args;
    for (const standin::HostCall& call : standin::HostLog()) {
        if (call.function == "ProgressPrepare" || call.function == "CutFromTmpFile" ||
            call.function == "InsertSpaceInTmpFile" || call.function == "FlushBuffer" ||
            call.function == "ProgressUnprepare" || call.function == "ProgressEnd" ||
            call.function == "CheckUndoOK" || call.function == "AddUndoOperation" ||
            call.function == "FixListsAndLoops" || call.function == "CvSetUndoText" ||
            (call.function == "ProgressInitEx" && call.textSet)) {
            frame.push_back(call.function + " " + call.text);
            args.push_back(call.args);
        }
    }
    // The second preview: prepared for the dialog (mode 18), the first
    // preview's 80 frames cut, 80 new ones.
    EXPECT_EQ(frame, (std::vector<std::string>{"ProgressPrepare ", "CutFromTmpFile ",
                                               "ProgressInitEx Inserting", "InsertSpaceInTmpFile ",
                                               "ProgressEnd ", "ProgressInitEx Simple Synthesis",
                                               "FlushBuffer ", "ProgressUnprepare "}));
    ASSERT_EQ(args.size(), 8u);
    EXPECT_EQ(args[0], (std::vector<int64_t>{0, 0, 18}));
    EXPECT_EQ(args[1], (std::vector<int64_t>{0, 79, 2, 0}));
    EXPECT_EQ(args[3], (std::vector<int64_t>{0, 80}));
    EXPECT_EQ(args[5], (std::vector<int64_t>{0, 80}));
}

// The preview answers 0 when nothing was rendered: an unrenderable triangle
// (the space stays silent) or a failed insertion (told, but no undo caption
// touched in a preview).
TEST_F(SimplePreview, AnswersZeroWhenNothingRendered) {
    const struct {
        const char* what;
        const char* shape;
        int32_t insertStatus;
        size_t frames;
        size_t messages;
    } kCases[] = {
        {"triangle of 4 frames per cycle", "Triangle", 0, 80, 0},
        {"insertion failed, user told", "Sine", -20, 0, 0},
        {"insertion failed, no space", "Sine", -2, 0, 1},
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
        }
    }
}

} // namespace
