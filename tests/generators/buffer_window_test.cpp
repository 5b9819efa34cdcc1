// Renders through the buffer window, through the host's per-sample calls,
// across the window's edge and through a window that the host moves give the
// same samples; only channel 0 is read.
#include "generator_fixture.h"
#include "generators/render.h"
#include "standin/host_log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace generator_tests {
namespace {

constexpr int32_t G = 1000000000;
constexpr int32_t kStart = 10;
constexpr int32_t kCount = 1500;
// Ten frames lie before the rendered range and ten after it, so 1520 in all, and the range covers
// frames 10 to 1509.
constexpr int32_t kFrames = kStart + kCount + 10;

// One operator setup, rendered once for each kind of window; name only labels a failed check.
struct WindowCase {
    const char* name;
    int32_t channels;
    uint32_t shape, frequency, feedback;
    int32_t modeFlag, mixFlag;
};

// The two channels start with different samples, a sine and a ramp, so a mix that read channel 1
// for channel 1 would leave the channels unequal. The ramp ends at 7 * 1519 - 5000 = 5633, well
// within 16 bits.
Target TargetFor(const WindowCase& c, Window window) {
    Target target;
    target.frames = kFrames;
    target.channels = c.channels;
    target.channel0 = [](int32_t frame) {
        return static_cast<int16_t>(25000.0 * std::sin(frame * 0.07));
    };
    target.channel1 = [](int32_t frame) { return static_cast<int16_t>(7 * frame - 5000); };
    target.window = window;
    // The edge falls mid-range; in stereo between channel 0 and channel 1 of
    // one frame.
    const int32_t edgeFrame = kStart + kCount / 2;
    // With edgeFrame 760, the mono window has 1522 bytes and ends after frame 760. The stereo one
    // has 3042 and ends after channel 0 of that same frame, leaving its channel 1 outside.
    target.windowBytes = c.channels == 1 ? 2 * (edgeFrame + 1) : 4 * edgeFrame + 2;
    if (window == Window::Following) {
        target.windowBytes = 4 * 97 + 2; // moved many times, its edges anywhere in a frame
    }
    return target;
}

// Between calls for one case only the window differs, so unequal results can come from nothing
// else. The envelope's points are at frames 10, 710 and 1510, the last being the range's end.
Rendered Render(const WindowCase& c, Window window) {
    const Operator op = MakeOperator(c.shape, c.frequency, c.feedback,
                                     {{kStart, 0}, {kStart + 700, G}, {kStart + kCount, G / 3}});
    return RenderOperatorInto(TargetFor(c, window), kStart, kCount, op, c.modeFlag, c.mixFlag, 99);
}

TEST(BufferWindow, SameSamplesThroughTheWindowAcrossItsEdgesAndWithout) {
    const WindowCase cases[] = {
        {"MonoSine", 1, 0, 100000, 0, 1, 0},
        {"StereoSquareMixed", 2, 1, 90000, 0, 1, 1},
        {"MonoModulatedSawMixed", 1, 2, 100000, 200, 0, 1},
        {"StereoModulatedSine", 2, 0, 100000, 0, 0, 0},
        {"StereoFeedbackTriangleMixed", 2, 3, 100000, 800, 1, 1},
        {"StereoNoiseMixed", 2, 4, 400000, 0, 1, 1},
        {"StereoLevelMixed", 2, 0, 0, 0, 0, 1},
    };
    for (const WindowCase& c : cases) {
        const Rendered whole = Render(c, Window::Whole);
        const Rendered edge = Render(c, Window::FirstBytes);
        const Rendered none = Render(c, Window::None);
        const Rendered following = Render(c, Window::Following);
        // Without this, a render that wrote nothing would pass all the comparisons below.
        EXPECT_NE(whole.channel0, whole.before0) << c.name;
        EXPECT_EQ(edge.channel0, whole.channel0) << c.name;
        EXPECT_EQ(none.channel0, whole.channel0) << c.name;
        EXPECT_EQ(edge.channel1, whole.channel1) << c.name;
        EXPECT_EQ(none.channel1, whole.channel1) << c.name;
        EXPECT_EQ(following.channel0, whole.channel0) << c.name;
        EXPECT_EQ(following.channel1, whole.channel1) << c.name;
        if (c.channels == 2) {
            for (int32_t frame = kStart; frame < kStart + kCount; ++frame) {
                // Holds for the mixed cases too: both channels get the one sample made from
                // channel 0's old value. Frames outside the range keep their differing contents
                // and are not compared.
                ASSERT_EQ(whole.channel1[frame], whole.channel0[frame]) << c.name << " " << frame;
            }
        }
    }
}

// The stereo frame whose channel 0 is the window's last sample: channel 0 goes
// into the window, channel 1 to the host's call, and so does every sample
// after it. Reads are of channel 0 alone, with mode 1.
TEST(BufferWindow, EachSampleIsTestedOnItsOwn) {
    const WindowCase c{"StereoModulatedSawMixed", 2, 2, 100000, 0, 0, 1};
    standin::StartHostLog();
    standin::LogSampleCalls(true);
    Render(c, Window::FirstBytes);
    standin::LogSampleCalls(false);
    standin::StopHostLog();
    const int32_t edgeFrame = kStart + kCount / 2;
    std::vector<std::vector<int64_t>> sets, gets;
    for (const standin::HostCall& call : standin::HostLog()) {
        if (call.function == "SetSampleValue16") {
            // The sample value is dropped here, as only the order of frames and channels is
            // checked; reads keep all their arguments.
            sets.push_back({call.args.at(0), call.args.at(1)});
        } else if (call.function == "GetSampleValue16") {
            gets.push_back(call.args);
        }
    }
    // Frames 760 to 1509 are 750 frames of two samples, less the one that still fits the window:
    // 1499 calls. This must stop the test on a mismatch, since the lines below index into sets.
    ASSERT_EQ(sets.size(), 2u * (kStart + kCount - edgeFrame) - 1);
    EXPECT_EQ(sets.front(), (std::vector<int64_t>{edgeFrame, 1}));
    EXPECT_EQ(sets[1], (std::vector<int64_t>{edgeFrame + 1, 0}));
    EXPECT_EQ(sets.back(), (std::vector<int64_t>{kStart + kCount - 1, 1}));
    // One read per frame from 761 on, 749 in all, though the case sets mixFlag and has modeFlag 0.
    // Frame 760's channel 0 is still read through the window.
    ASSERT_EQ(gets.size(), size_t(kStart + kCount - edgeFrame - 1));
    for (size_t i = 0; i < gets.size(); ++i) {
        EXPECT_EQ(gets[i], (std::vector<int64_t>{edgeFrame + 1 + int64_t(i), 0, 1}));
    }
}

TEST(BufferWindow, AWriteThroughTheWindowMarksItDirty) {
    const Operator op = MakeOperator(1, 100000, 0, {{0, G}, {10, G}});
    Target target;
    target.frames = 10;
    uint32_t dirty = 0;
    RenderInto(target, [&](DocumentContext* context) {
        // Cleared just before the render and copied out before the callback returns, so nothing
        // RenderInto does around it can affect the value checked.
        context->windowDirty = 0;
        const int32_t result = RenderOscillator(context, 0, 10, context->sampleRate, &op, 0);
        dirty = context->windowDirty;
        return result;
    });
    EXPECT_EQ(dirty, 1u);
}

} // namespace
} // namespace generator_tests
