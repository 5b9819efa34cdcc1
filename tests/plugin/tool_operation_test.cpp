// The operation and the preview of plugin/tool_operation for a row unlike the
// Simple and DTMF/MF ones (those are covered through their tools): a minimum
// length, a conversion of the record in place before the progress display is
// prepared, an abandon status of its own, and a render that opens its own
// progress display. The test's dialog procedure runs on the Simple tool's
// template (its insert-position combo box is control 110).
#include "plugin/frame.h"
#include "plugin/preset_dialog.h"
#include "plugin/sample_access.h"
#include "plugin/tool_operation.h"
#include "host/cvnusr32.h"
#include "standin/host_log.h"
#include "standin/kernel/documents.h"
#include "standin/dialog/preset_dialog_script.h"
#include "standin/progress/progress_display.h"
#include "support/plugin_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr int kInsertCombo = 110;
constexpr char kTitle[] = "Test Tool";
constexpr int16_t kRendered = 1234;

struct TestRecord {
    uint32_t lengthMs;
    uint32_t insertPosition;
    int32_t convertedStart; // written by the conversion: start + 1
};
const TestRecord kDefault = {10, 1, 0};

// Where the conversion and the render ran: the number of host calls logged by then.
struct Seen {
    std::vector<size_t> prepared;
    std::vector<int32_t> renderedFrom; // convertedStart of the record the render got
    int32_t progressPosition = 0;
};
Seen seen;

int32_t FrameCount(const void* record, uint32_t sampleRate) {
    const auto* r = static_cast<const TestRecord*>(record);
    return static_cast<int32_t>(sampleRate * static_cast<double>(r->lengthMs) * 0.001);
}

void Convert(void* record, int32_t start, int32_t frames, void* renderState) {
    (void)frames;
    (void)renderState;
    static_cast<TestRecord*>(record)->convertedStart = start + 1;
    seen.prepared.push_back(standin::HostLog().size());
}

int32_t Render(DocumentContext* document, const void* record, int32_t start, int32_t frames,
               void* renderState) {
    (void)renderState;
    seen.progressPosition = ProgressPosition;
    seen.renderedFrom.push_back(static_cast<const TestRecord*>(record)->convertedStart);
    ProgressInitEx(0, &SharedProgress, kTitle, frames);
    for (int32_t f = start; f < start + frames; ++f) {
        WriteSample(document, f, kRendered);
    }
    return 0;
}

int Validate(HWND dialog, void* record) {
    (void)dialog;
    (void)record;
    return 1;
}

extern const ToolFrame kTestTool;

INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* record = reinterpret_cast<TestRecord*>(lParam);
    switch (message) {
    case WM_INITDIALOG:
        FillInsertPositionCombo(dialog, kInsertCombo);
        return TRUE;
    case kMsgLoadOrRead:
        return AnswerHost(dialog, LOWORD(wParam) == kReadAllControls ? 1 : 0);
    case kMsgShow:
    case kMsgValidate:
        return AnswerHost(dialog, 1);
    case kMsgPreview:
        return AnswerHost(dialog, RunToolPreview(&kTestTool, dialog, record, nullptr));
    default:
        return FALSE;
    }
}

const ToolFrame kTestTool = {
    101,
    kTitle,
    999,
    sizeof(TestRecord),
    "%lu%u%d",
    TestDialogProc,
    &kDefault,
    offsetof(TestRecord, insertPosition),
    nullptr,
    FrameCount,
    10,
    nullptr,
    Convert,
    Render,
    true,
    false,
    {true, false, -20, 0},
    ResultFlagsRule::kReplace,
    Validate,
    false,
    nullptr,
};

// The host calls from ProgressPrepare on, without the callback's own display
// updates, as "Name [text]".
std::vector<std::string> FrameCalls(size_t from = 0) {
    std::vector<std::string> calls;
    const auto& log = standin::HostLog();
    for (size_t i = from; i < log.size(); ++i) {
        const standin::HostCall& call = log[i];
        if (call.function == "ProgressUpdateEx" ||
            (call.function == "ProgressInitEx" && !call.textSet)) {
            continue;
        }
        calls.push_back(call.textSet ? call.function + " [" + call.text + "]" : call.function);
    }
    return calls;
}

size_t IndexOf(const std::string& function, size_t from = 0) {
    const auto& log = standin::HostLog();
    for (size_t i = from; i < log.size(); ++i) {
        if (log[i].function == function) {
            return i;
        }
    }
    return log.size();
}

struct ToolOperation : ::testing::Test {
    standin::Document* document = nullptr;
    void SetUp() override {
        testing_support::PlugInModule();
        standin::ResetFaults();
        standin::ResetProgressDisplay();
        seen = Seen{};
        document = standin::CreateDocument(1000, 1);
        standin::SetSamples(document, std::vector<int16_t>(20, 7));
    }
    void TearDown() override {
        standin::StopHostLog();
        standin::ResetFaults();
        standin::DestroyDocument(document);
    }
    LONG Run(standin::DialogScript script) {
        standin::SetDialogScript(std::move(script));
        standin::StartHostLog();
        TestRecord record;
        const LONG status = RunToolOperation(&kTestTool, &document->context, &record, nullptr);
        standin::StopHostLog();
        return status;
    }
};

TEST_F(ToolOperation, ConvertsBeforePreparingAndLetsTheRenderOpenItsDisplay) {
    document->context.resultFlags = 0x40;
    ASSERT_EQ(Run({{standin::DialogAction::Accept}}), 0);
    const size_t prepare = IndexOf("ProgressPrepare");
    ASSERT_EQ(seen.prepared, std::vector<size_t>{prepare});
    EXPECT_EQ(seen.renderedFrom, std::vector<int32_t>{21}); // at the end of 20 frames
    EXPECT_EQ(seen.progressPosition, -1000);
    const std::vector<std::string> expected = {
        "ProgressPrepare",
        "CheckUndoOK",
        "AddUndoOperation",
        "AddUndoOperation",
        "ProgressInitEx [Creating Undo]",
        "AddUndoOperation",
        "AddUndoOperation",
        "AddUndoOperation",
        "ProgressEnd",
        "CvSetUndoText [Test Tool]",
        "ProgressInitEx [Inserting]",
        "InsertSpaceInTmpFile",
        "ProgressEnd",
        "ProgressInitEx [Test Tool]", // the render's own
        "FixListsAndLoops",
        "ProgressEnd",
        "ProgressUnprepare",
        "FlushBuffer",
    };
    EXPECT_EQ(FrameCalls(prepare), expected);
    EXPECT_EQ(document->context.resultFlags & 0xFu, 0xFu);
    EXPECT_EQ(document->context.resultFlags & 0x40u, 0u) << "replaced, not merged";
    ASSERT_EQ(standin::FrameCount(document), 30);
    EXPECT_EQ(standin::CommittedSample(document, 19, 0), 7);
    EXPECT_EQ(standin::CommittedSample(document, 20, 0), kRendered);
    EXPECT_EQ(standin::CommittedSample(document, 29, 0), kRendered);
}

// 9 frames at 1000 Hz is below the row's minimum; an abandoned undo step
// returns the row's status with resultFlags cleared and no flush.
TEST_F(ToolOperation, StopsBelowTheMinimumAndAbandonsWithTheRowsStatus) {
    const struct {
        const char* what;
        uint32_t lengthMs;
        int32_t checkUndo;
        LONG status;
        bool prepared;
    } kCases[] = {
        {"9 frames", 9, 0, -1, false},
        {"undo abandoned", 10, 2, -20, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        seen = Seen{};
        standin::Faults().checkUndoResult = c.checkUndo;
        document->context.resultFlags = 0x40;
        // The test's dialog reads only the position: the length comes from
        // the default record.
        TestRecord record = kDefault;
        record.lengthMs = c.lengthMs;
        ToolFrame tool = kTestTool;
        tool.defaultRecord = &record;
        standin::SetDialogScript({{standin::DialogAction::Accept}});
        standin::StartHostLog();
        TestRecord local;
        EXPECT_EQ(RunToolOperation(&tool, &document->context, &local, nullptr), c.status);
        standin::StopHostLog();
        EXPECT_EQ(standin::FrameCount(document), 20);
        EXPECT_EQ(IndexOf("InsertSpaceInTmpFile"), standin::HostLog().size());
        EXPECT_EQ(IndexOf("FlushBuffer"), standin::HostLog().size());
        EXPECT_EQ(seen.prepared.size(), c.prepared ? 1u : 0u);
        if (c.prepared) {
            EXPECT_EQ(standin::HostLog().back().function, "ProgressUnprepare");
            EXPECT_EQ(document->context.resultFlags, 0u);
        } else {
            EXPECT_EQ(IndexOf("ProgressPrepare"), standin::HostLog().size());
            EXPECT_EQ(document->context.resultFlags, 0x40u);
        }
    }
    standin::ResetFaults();
}

// The second preview: prepared for the dialog, converted after that, the
// preview document emptied, the render opening its own display, no undo, no
// list fixing, no ProgressEnd for the render; the record handed in stays as
// it was.
TEST_F(ToolOperation, PreviewConvertsACopyAfterPreparing) {
    size_t secondPreview = 0;
    std::vector<int> results;
    TestRecord record = kDefault;
    standin::DialogAction preview{standin::DialogAction::Inspect};
    preview.inspect = [&](HWND dialog) {
        results.push_back(RunToolPreview(&kTestTool, dialog, &record, nullptr));
        secondPreview = standin::HostLog().size();
        results.push_back(RunToolPreview(&kTestTool, dialog, &record, nullptr));
    };
    ASSERT_EQ(Run({preview, {standin::DialogAction::Cancel}}), -1);
    EXPECT_EQ(results, (std::vector<int>{1, 1}));
    EXPECT_EQ(record.convertedStart, 0);
    ASSERT_EQ(seen.prepared.size(), 2u);
    EXPECT_EQ(seen.renderedFrom, (std::vector<int32_t>{1, 1})); // from frame 0
    const size_t prepare = IndexOf("ProgressPrepare", secondPreview);
    EXPECT_EQ(seen.prepared[1], prepare + 1);
    EXPECT_EQ(standin::HostLog()[prepare].args.back(), kProgressModePreview);
    const std::vector<std::string> expected = {
        "ProgressPrepare",      "CutFromTmpFile",    "ProgressInitEx [Inserting]",
        "InsertSpaceInTmpFile", "ProgressEnd",       "ProgressInitEx [Test Tool]",
        "FlushBuffer",          "ProgressUnprepare",
    };
    std::vector<std::string> calls = FrameCalls(prepare);
    calls.resize(std::min(calls.size(), expected.size()));
    EXPECT_EQ(calls, expected);
}

} // namespace
