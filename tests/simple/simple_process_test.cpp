// The process function against the stand-in kernel: what the waveform holds,
// its length, the triangle it refuses and a cancel in its render. Where it
// goes and the frame's host calls through each failure are the frame's, tested
// for every tool in tests/plugin/tool_frame_test.cpp.
#include "simple/simple_harness.h"

#include "standin/host_log.h"
#include "standin/progress/progress_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using simple_tests::Drag;
using simple_tests::Pick;
using simple_tests::Plain;
using simple_tests::Type;
using standin::DialogAction;

constexpr int32_t kOldFrames = 50;

// A 1000 Hz square at 0 dB, 0.01 s: at 8000 Hz, 80 frames of 4 up, 4 down.
standin::DialogScript SquareScript(const char* insertEntry, const char* seconds = "0.01") {
    return {Pick(110, insertEntry), Type(100, seconds), Type(105, "1000"),
            Pick(107, "Square"),    Drag(108, 0),       Plain(DialogAction::Accept)};
}

// The document after inserting `inserted` at `start` (beyond the end: silence first).
std::vector<int16_t> Spliced(int32_t channels, int32_t oldFrames, int32_t start,
                             const std::vector<int16_t>& inserted) {
    const std::vector<int16_t> old = simple_tests::MarkedSamples(channels, oldFrames);
    const size_t at = static_cast<size_t>(start) * channels;
    std::vector<int16_t> out(old.begin(), old.begin() + std::min(at, old.size()));
    out.resize(at, 0);
    for (int16_t value : inserted) {
        for (int32_t channel = 0; channel < channels; ++channel) {
            out.push_back(value);
        }
    }
    if (at < old.size()) {
        out.insert(out.end(), old.begin() + at, old.end());
    }
    return out;
}

class SimpleProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        standin::ResetFaults();
        standin::ResetProgressDisplay();
        standin::ClearMessageBoxTexts();
    }
    void TearDown() override {
        standin::StopHostLog();
        standin::ResetFaults();
        standin::ResetProgressDisplay();
    }
};

// The default record's sibling presets render a sine at -12 dB, halves of the
// raw value rounded away from zero before the gain; a square at 0 dB holds
// full scale. (Where the frame puts them: tests/plugin/tool_frame_test.cpp.)
TEST_F(SimpleProcess, RendersTheRecordsWaveform) {
    auto sine = simple_tests::MakeDocument(8000, 1);
    EXPECT_EQ(simple_tests::RunSimpleTool(sine.get(),
                                          {simple_tests::Load(1), Plain(DialogAction::Accept)}),
              0);
    EXPECT_EQ(sine->samples,
              simple_tests::ExpectedSine(8000, 44000, simple_tests::GainOf(-120), 40000));
    auto square = simple_tests::MakeDocument(8000, 2);
    EXPECT_EQ(simple_tests::RunSimpleTool(square.get(), SquareScript("Start of file")), 0);
    std::vector<int16_t> both;
    for (int16_t value : simple_tests::ExpectedSquare(8000, 100000, 1000000000, 80)) {
        both.insert(both.end(), {value, value});
    }
    EXPECT_EQ(square->samples, both);
}

TEST_F(SimpleProcess, FrameCountIsLengthTimesRateTruncated) {
    const struct {
        uint32_t rate;
        const char* seconds;
        int32_t frames;
    } kCases[] = {
        {8000, "0.001", 8}, {44100, "0.001", 44},   {11025, "0.003", 33},
        {999, "0.001", 0},  {48000, "60", 2880000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.seconds);
        auto document = simple_tests::MakeDocument(c.rate, 1);
        EXPECT_EQ(simple_tests::RunSimpleTool(document.get(),
                                              {Type(100, c.seconds), Plain(DialogAction::Accept)}),
                  0);
        EXPECT_EQ(standin::FrameCount(document.get()), c.frames);
    }
}

// A triangle with fewer than 8 frames per cycle would render nothing: the
// user is told, and the operation stops before the undo step with the
// document unchanged. The preview before it says the same.
TEST_F(SimpleProcess, RefusesATriangleTheOscillatorCannotRender) {
    const std::string refusal = "The triangle wave cannot be generated at a sample rate of 44,100 "
                                "Hz: it needs at least 8 samples per "
                                "cycle, so its frequency can be at most 5,512.50 Hz.";
    const struct {
        const char* hertz;
        LONG status;
        int32_t frames;
    } kCases[] = {
        {"5512.5", 0, 441}, // 8 frames per cycle
        {"5512.51", -1, 0}, // 7
        {"11025", -1, 0},   // the dialog's own cap for the triangle
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.hertz);
        auto document = simple_tests::MakeDocument(44100, 1);
        document->context.resultFlags = 0x40;
        standin::ClearMessageBoxTexts();
        standin::StartHostLog();
        EXPECT_EQ(simple_tests::RunSimpleTool(
                      document.get(),
                      {Pick(107, "Triangle"), Type(100, "0.01"), Type(105, c.hertz), Drag(108, 0),
                       Plain(DialogAction::Preview), Plain(DialogAction::Accept)}),
                  c.status);
        standin::StopHostLog();
        EXPECT_EQ(standin::FrameCount(document.get()), c.frames);
        const std::vector<std::string> told =
            c.status == 0 ? std::vector<std::string>{} : std::vector<std::string>{refusal, refusal};
        EXPECT_EQ(standin::MessageBoxTexts(), told);
        EXPECT_EQ(standin::LastDialogOutcome().previewStatus,
                  c.status == 0
                      ? "Preview: 441 frames at 44100 Hz.\nNothing can be played: no sound "
                        "output in this build."
                      : "The preview rendered nothing: " + refusal);
        if (c.status == 0) {
            // q = 2: 0, peak/2, then from 32767 down.
            ASSERT_GE(document->samples.size(), 3u);
            EXPECT_EQ(document->samples[0], 0);
            EXPECT_EQ(document->samples[2], 32767);
        } else {
            EXPECT_EQ(document->context.resultFlags, 0x40u);
            for (const std::string& name : standin::HostCallNames()) {
                EXPECT_NE(name, "CheckUndoOK");
                EXPECT_NE(name, "ProgressPrepare");
            }
        }
    }
}

// The number of progress reports made before the render starts, from a run
// without cancel.
int32_t ReportsBeforeRender(const char* seconds) {
    auto document = simple_tests::MakeDocument(8000, 1, kOldFrames);
    standin::StartHostLog();
    simple_tests::RunSimpleTool(document.get(), SquareScript("Start of file", seconds));
    standin::StopHostLog();
    int32_t reports = 0;
    for (const standin::HostCall& call : standin::HostLog()) {
        if (call.function == "ProgressInitEx" && call.text == "Simple Synthesis") {
            return reports;
        }
        reports += call.function == "ProgressUpdateEx" ? 1 : 0;
    }
    return -1;
}

// Cancel in the render: the frames before the cancelling report stay written,
// the rest of the space stays silent, and the operation still finishes.
TEST_F(SimpleProcess, CancelledRenderKeepsWhatWasWritten) {
    const int32_t before = ReportsBeforeRender("0.5");
    ASSERT_GE(before, 0);
    const struct {
        int32_t report; // of the render, 1-based
        int32_t written;
    } kCases[] = {{1, 1}, {2, 1003}, {4, 1 + 3 * 1002}};
    const std::vector<int16_t> square =
        simple_tests::ExpectedSquare(8000, 100000, 1000000000, 4000);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.report);
        auto document = simple_tests::MakeDocument(8000, 1, kOldFrames);
        standin::CancelProgressAtUpdate(before + c.report);
        EXPECT_EQ(simple_tests::RunSimpleTool(document.get(), SquareScript("Start of file", "0.5")),
                  0);
        standin::CancelProgressAtUpdate(0);
        std::vector<int16_t> inserted(square.begin(), square.begin() + c.written);
        inserted.resize(4000, 0);
        EXPECT_EQ(document->samples, Spliced(1, kOldFrames, 0, inserted));
        EXPECT_EQ(document->context.resultFlags, 0xFu);
    }
}

} // namespace
