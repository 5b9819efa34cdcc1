// The FM render as the host sees it: the passes of every configuration (which
// operator, mode and mix, in which order, over which range), the progress
// display over all of them, the early stop, the range kept to, the longest
// render, and the first frames of two built-in patches worked out by hand.
#include "fm/fm_fixture.h"

#include "plugin/frame.h"
#include "standin/progress/progress_display.h"
#include "tools/fm/fm_presets.h"
#include "tools/fm/fm_render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fm_tests {
namespace {

constexpr uint32_t kRate = 44100;
constexpr int32_t kStart = 6;
constexpr int32_t kLength = 1100; // two progress reports a pass, before frames 1 and 1003
constexpr int32_t kTail = 4;

int16_t Content(int32_t frame) {
    return static_cast<int16_t>((frame * 7919) % 20000 - 10000);
}

// Four sines that no one could mistake for each other, none with feedback.
FmPatch FourSines(uint32_t configuration) {
    FmPatch patch = FmToolPresets[0].patch;
    patch.configuration = configuration;
    const uint32_t frequencies[] = {30000, 47000, 73000, 113000};
    const int32_t amplitudes[] = {-30, -60, -90, -120};
    for (uint32_t k = 0; k < kFmOperatorCount; ++k) {
        Operator& op = patch.operators[k];
        op.frequency = frequencies[k];
        op.amplitude = amplitudes[k];
        op.pointCount = 2;
        op.points[0] = {0, 100};
        op.points[1] = {500, 80};
    }
    return patch;
}

// A triangle that the renderer refuses at 44100 Hz: 6000 Hz, a period of 7
// frames, self-contained and without feedback.
void MakeRefused(FmPatch& patch, uint32_t k) {
    patch.operators[k].shape = kShapeTriangle;
    patch.operators[k].frequency = 600000;
    patch.operators[k].feedback = 0;
}

class FmRender : public ::testing::Test {
  protected:
    void SetUp() override { standin::ResetProgressDisplay(); }
    void TearDown() override {
        standin::StopHostLog();
        standin::LogSampleCalls(false);
        standin::ResetProgressDisplay();
    }
    DocumentHandle Document() const {
        return MakeDocument(kRate, 1, kStart + kLength + kTail, Content);
    }
    Watched WatchPatch(const FmPatch& patch) {
        document = Document();
        return Watch(document.get(), kStart, kLength, Prepared(patch, kRate, kStart, kLength));
    }
    DocumentHandle document;
};

TEST_F(FmRender, EachConfigurationsPassesAsTheHostSeesThem) {
    const char* const kSteps[kFmMaxConfiguration] = {
        "1:(1, 0)",
        "2:(1, 0) 1:(1, 1)",
        "2:(1, 0) 1:(0, 0)",
        "3:(1, 0) 2:(1, 1) 1:(1, 1)",
        "3:(1, 0) 2:(1, 1) 1:(0, 0)",
        "2:(1, 0) 1:(0, 0) 3:(1, 1)",
        "3:(1, 0) 2:(0, 0) 1:(0, 0)",
        "3:(1, 0) 2:(1, 1) 1:(0, 0) 4:(1, 1)",
        "4:(1, 0) 3:(1, 1) 2:(1, 1) 1:(0, 0)",
        "3:(1, 0) 2:(0, 0) 1:(0, 0) 4:(1, 1)",
        "4:(1, 0) 3:(1, 1) 2:(1, 1) 1:(1, 1)",
        "2:(1, 0) 1:(0, 0) 3:(1, 1) 4:(1, 1)",
        "4:(1, 0) 3:(0, 0) 2:(0, 0) 1:(0, 0)",
    };
    for (uint32_t configuration = 1; configuration <= kFmMaxConfiguration; ++configuration) {
        SCOPED_TRACE("configuration " + std::to_string(configuration));
        // Operators out of use hold what no render could take; they stay out.
        FmPatch patch = FourSines(configuration);
        for (uint32_t k = OperatorsInUse(configuration); k < kFmOperatorCount; ++k) {
            patch.operators[k].shape = 77;
            patch.operators[k].pointCount = 0xFFFFFFFFu;
            patch.operators[k].frequency = 0xFFFFFFFFu;
            patch.operators[k].points[0] = {-40, 5000};
        }
        const Watched watched = WatchPatch(patch);
        EXPECT_EQ(watched.result, 0);
        EXPECT_EQ(Steps(watched), kSteps[configuration - 1]);
        EXPECT_FALSE(watched.outsideRange);
        // One progress display over all passes, set up before the first sample.
        ASSERT_FALSE(watched.calls.empty());
        EXPECT_EQ(watched.calls[0].function, "ProgressInitEx");
        EXPECT_EQ(watched.calls[0].text, "FM Synthesis");
        EXPECT_EQ(watched.calls[0].args,
                  (std::vector<int64_t>{0, kLength * static_cast<int64_t>(watched.passes.size())}));
        int64_t position = 0;
        for (const Pass& pass : watched.passes) {
            EXPECT_EQ(pass.firstFrame, kStart);
            EXPECT_EQ(pass.lastFrame, kStart + kLength - 1);
            EXPECT_EQ(pass.reports, (std::vector<int64_t>{position, position + 1000}));
            position += 2000;
        }
        // The first pass replaces what the range held, without reading it.
        ASSERT_FALSE(watched.passes.empty());
        EXPECT_FALSE(watched.passes[0].readsInPlace);
        int32_t inits = 0;
        for (const standin::HostCall& call : watched.calls) {
            inits += call.function == "ProgressInitEx" ? 1 : 0;
        }
        EXPECT_EQ(inits, 1);
    }
}

// A configuration outside 1..13 touches nothing, not even the progress display.
TEST_F(FmRender, UnknownConfigurationTouchesNothing) {
    for (uint32_t configuration : {0u, 14u, 0xFFFFFFFFu}) {
        FmPatch patch = Prepared(FourSines(13), kRate, kStart, kLength);
        patch.configuration = configuration;
        document = Document();
        const Watched watched = Watch(document.get(), kStart, kLength, patch);
        EXPECT_EQ(watched.result, -1) << configuration;
        EXPECT_TRUE(watched.calls.empty()) << configuration;
        EXPECT_EQ(Channel(document.get(), 0), Channel(Document().get(), 0));
    }
}

// A pass that stops early ends the render; the result says so unless it was
// the last pass of a configuration of several.
TEST_F(FmRender, EarlyStop) {
    struct Case {
        const char* what;
        uint32_t configuration;
        int32_t refused;  // operator index made unrenderable, or -1
        int32_t cancelAt; // progress report that cancels (1-based), or 0
        int32_t result;
        const char* steps;
        int32_t lastWritten; // by the last pass, relative to the start; -1: none
    } kCases[] = {
        {"cancel in the second of configuration 9's four", 9, -1, 4, 1, "4:(1, 0) 3:(1, 1)...",
         1002},
        {"cancel in the only pass of configuration 1", 1, -1, 2, 1, "1:(1, 0)...", 1002},
        {"cancel in the last pass of configuration 13", 13, -1, 7, 0,
         "4:(1, 0) 3:(0, 0) 2:(0, 0) 1:(0, 0)...", 0},
        {"cancel in the last pass of configuration 6", 6, -1, 6, 0, "2:(1, 0) 1:(0, 0) 3:(1, 1)...",
         1002},
        {"refused first pass of configuration 2", 2, 1, 0, 1, "", -1},
        {"refused only pass of configuration 1", 1, 0, 0, 1, "", -1},
        {"refused last pass of configuration 2", 2, 0, 0, 0, "2:(1, 0)", kLength - 1},
        {"refused last pass of configuration 6", 6, 2, 0, 0, "2:(1, 0) 1:(0, 0)", kLength - 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FmPatch patch = FourSines(c.configuration);
        if (c.refused >= 0) {
            MakeRefused(patch, static_cast<uint32_t>(c.refused));
        }
        standin::CancelProgressAtUpdate(c.cancelAt);
        const Watched watched = WatchPatch(patch);
        EXPECT_EQ(watched.result, c.result);
        EXPECT_EQ(Steps(watched), c.steps);
        EXPECT_FALSE(watched.outsideRange);
        if (c.lastWritten >= 0) {
            ASSERT_FALSE(watched.passes.empty());
            EXPECT_EQ(watched.passes.back().lastFrame, kStart + c.lastWritten);
        } else {
            EXPECT_TRUE(watched.passes.empty());
            EXPECT_EQ(Channel(document.get(), 0), Channel(Document().get(), 0));
        }
        // The display was set up for every pass, whichever ran.
        ASSERT_FALSE(watched.calls.empty());
        EXPECT_EQ(watched.calls[0].args[1],
                  kLength * static_cast<int64_t>(OperatorsInUse(c.configuration)));
    }
}

// Through a buffer window over the whole document, or a small one that the
// host moves to each sample it is asked for outside it, mono and stereo:
// nothing outside start .. start + length - 1 changes, stereo frames carry
// channel 0's value in both channels, and the window makes no difference.
TEST_F(FmRender, KeepsToItsRange) {
    for (int32_t channels : {1, 2}) {
        for (uint32_t configuration = 1; configuration <= kFmMaxConfiguration; ++configuration) {
            SCOPED_TRACE(std::to_string(channels) + " channels, configuration " +
                         std::to_string(configuration));
            const int32_t frames = kStart + kLength + kTail;
            std::vector<int16_t> wholeWindow;
            for (int32_t windowBytes : {frames * channels * 2, 70}) {
                SCOPED_TRACE("window of " + std::to_string(windowBytes) + " bytes");
                DocumentHandle doc = MakeDocument(kRate, channels, frames, Content);
                doc->policy.bytes = windowBytes;
                standin::PlaceWindow(doc.get(), 0, windowBytes);
                const std::vector<int16_t> before0 = Channel(doc.get(), 0);
                const std::vector<int16_t> before1 = Channel(doc.get(), channels - 1);
                EXPECT_EQ(Render(doc.get(), kStart, kLength,
                                 Prepared(FourSines(configuration), kRate, kStart, kLength)),
                          0);
                const std::vector<int16_t> after0 = Channel(doc.get(), 0);
                const std::vector<int16_t> after1 = Channel(doc.get(), channels - 1);
                for (int32_t frame = 0; frame < frames; ++frame) {
                    const bool inRange = frame >= kStart && frame < kStart + kLength;
                    if (!inRange) {
                        ASSERT_EQ(after0[frame], before0[frame]) << frame;
                        ASSERT_EQ(after1[frame], before1[frame]) << frame;
                    } else {
                        ASSERT_EQ(after1[frame], after0[frame]) << frame;
                    }
                }
                if (wholeWindow.empty()) {
                    wholeWindow = after0;
                } else {
                    EXPECT_EQ(after0, wholeWindow);
                }
            }
        }
    }
}

// 60 s at 96000 Hz: 5 760 000 frames, three passes of configuration 6, each
// over the whole range with its reports every 1002 frames; the progress total
// and position stay within 32 bits.
TEST_F(FmRender, SixtySecondsAt96000Hz) {
    const uint32_t rate = 96000;
    const int32_t length = FmFrameCount(60000, rate);
    ASSERT_EQ(length, 5760000);
    const int32_t start = 3;
    constexpr int16_t kMark = 12345;
    DocumentHandle doc = MakeDocument(rate, 1, start + length + 2, [](int32_t) { return kMark; });
    standin::PlaceWindow(doc.get(), 0, (start + length + 2) * 2);
    FmPatch patch = FourSines(6);
    patch.lengthMs = 60000;
    standin::StartHostLog();
    EXPECT_EQ(Render(doc.get(), start, length, Prepared(patch, rate, start, length)), 0);
    standin::StopHostLog();
    std::vector<int64_t> positions;
    for (const standin::HostCall& call : standin::HostLog()) {
        if (call.function == "ProgressInitEx") {
            EXPECT_EQ(call.args[1], 3 * 5760000);
        } else if (call.function == "ProgressUpdateEx") {
            positions.push_back(call.args[1]);
        }
    }
    // Per pass a report before frame 1 and then before every 1002nd frame.
    const int64_t perPass = (length - 2) / 1002 + 1;
    ASSERT_EQ(static_cast<int64_t>(positions.size()), 3 * perPass);
    for (size_t i = 0; i < positions.size(); ++i) {
        ASSERT_EQ(positions[i], static_cast<int64_t>(i) * 1000);
    }
    const std::vector<int16_t> samples = Channel(doc.get(), 0);
    EXPECT_EQ(samples[start - 1], kMark);
    EXPECT_EQ(samples[start + length], kMark);
    // The last frames hold the sum, not the mark: every pass reached them.
    int32_t marks = 0;
    for (int32_t frame = start + length - 1000; frame < start + length; ++frame) {
        marks += samples[frame] == kMark ? 1 : 0;
    }
    EXPECT_EQ(marks, 0);
}

// First frames worked out by hand, at 8000 Hz.
// Row 0: a 440 Hz sine, exact period 18.18 frames, step 6.2831853 / 18.1818;
// the gain of -12.0 dB is 10 x 100 x 251189 = 251 189 000, so a frame is
// 32767 sin(n x step) rounded, times 0.251189 rounded.
// Row 15: operator 2 is the level output from 500 000 000 growing by
// 50 000 000 / 120 000 = 416 (truncated) a frame; it writes 0 until frame 74,
// where 32767 x 500 030 784 / 10^9 rounds to 16385 and the level is 2.
// Operator 1, 20 Hz (period 400), is then modulated: its phase advances by
// 6.2831853 / 400 x (1 + 0.004 x 2) from frame 74 on, and frame 75 onwards
// lie one unit above the plain sine (7652, 7699, 7744).
TEST_F(FmRender, FirstFramesOfTwoPresets) {
    const struct {
        uint32_t row;
        std::vector<std::pair<int32_t, int16_t>> frames;
    } kCases[] = {
        {0,
         {{0, 0},
          {1, 2788},
          {2, 5246},
          {3, 7085},
          {4, 8085},
          {5, 8129},
          {6, 7213},
          {7, 5443},
          {8, 3030},
          {9, 258},
          {10, -2544},
          {11, -5045}}},
        {15,
         {{0, 129},
          {1, 258},
          {2, 388},
          {3, 517},
          {72, 7501},
          {73, 7554},
          {74, 7604},
          {75, 7653},
          {76, 7700},
          {77, 7745}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        const FmPatch& stored = FmToolPresets[c.row].patch;
        const int32_t length = FmFrameCount(stored.lengthMs, 8000);
        DocumentHandle doc = MakeDocument(8000, 1, length, [](int32_t) { return int16_t{0}; });
        EXPECT_EQ(Render(doc.get(), 0, length, Prepared(stored, 8000, 0, length)), 0);
        const std::vector<int16_t> samples = Channel(doc.get(), 0);
        for (const auto& [frame, value] : c.frames) {
            EXPECT_EQ(samples[frame], value) << "frame " << frame;
        }
    }
}

} // namespace
} // namespace fm_tests
