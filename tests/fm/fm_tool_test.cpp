// ProcessFmTool against the stand-in kernel: the shortest length it renders
// and the triangle it refuses. Where the sound goes and the frame's host calls
// through each failure are the frame's, tested for every tool in
// tests/plugin/tool_frame_test.cpp.
#include "fm/fm_dialog_harness.h"

#include "standin/host_log.h"
#include "standin/progress/progress_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fm_tests::Pick;
using fm_tests::Plain;
using fm_tests::Type;
using standin::DialogAction;

constexpr int32_t kOldFrames = 50;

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
               ", a triangle wave without feedback, cannot be generated at a sample rate of 44,100 "
               "Hz: it needs at "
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
        all.push_back(Plain(DialogAction::Preview));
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
        // The preview refuses first, with the same message.
        // (The preview has no least length: its render would be refused, and
        // it says so, while OK ends silently.)
        const std::vector<std::string> told =
            c.refused > 0    ? std::vector<std::string>{refusal(c.refused), refusal(c.refused)}
            : c.refused == 0 ? std::vector<std::string>{}
                             : std::vector<std::string>{
                                   "Operator 2, a triangle wave without feedback, cannot be "
                                   "generated at a sample rate of 8,000 Hz: it needs at least 8 "
                                   "samples per cycle, so its frequency can be at most 1,000.00 "
                                   "Hz."};
        EXPECT_EQ(standin::MessageBoxTexts(), told);
        const std::string& status = standin::LastDialogOutcome().previewStatus;
        if (c.refused > 0) {
            EXPECT_EQ(status, "The preview rendered nothing: " + refusal(c.refused));
        } else if (c.refused == 0) {
            EXPECT_EQ(status.rfind("Preview: 441 frames at 44100 Hz.", 0), 0u) << status;
        }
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

} // namespace
