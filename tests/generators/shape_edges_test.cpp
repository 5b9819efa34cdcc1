// The shapes at the edges of their range: the hand-over of the plain case,
// an unmodulated operator against the plain shape, the longest periods and
// the extremes of the sine and the noise.
#include "generator_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace generator_tests {
namespace {

constexpr int32_t G = 1000000000;

// modeFlag 1 without feedback is the plain oscillator, sample for sample; a
// modulated square over silence advances by a factor of 1 and is the plain
// square too.
TEST(ShapeEdges, UnmodulatedOperatorsAreThePlainShapes) {
    struct Case {
        const char* name;
        uint32_t shape, frequency;
        int32_t modeFlag, mixFlag;
        bool silence;
    };
    const Case cases[] = {
        {"Sine", 0, 44000, 1, 0, false},
        {"Square", 1, 44000, 1, 1, false},
        {"Saw", 2, 44000, 1, 0, false},
        {"Triangle", 3, 44000, 1, 1, false},
        {"Noise", 4, 44000, 1, 0, false},
        {"AbsoluteSine", 5, 44000, 1, 1, false},
        {"Level", 1, 0, 1, 1, false},
        {"ModulatedSquareOverSilence", 1, 98700, 0, 0, true},
        {"ModulatedSquareOverSilenceMixed", 1, 44000, 0, 1, true},
    };
    for (const Case& c : cases) {
        const Operator op =
            MakeOperator(c.shape, c.frequency, 0, {{0, 0}, {900, G}, {2000, G / 2}});
        Target target;
        target.frames = 2000;
        target.channels = 2;
        if (!c.silence) {
            target.channel0 = [](int32_t frame) {
                return static_cast<int16_t>(frame * 37 - 30000);
            };
        }
        const Rendered plain = RenderOscillatorInto(target, 0, 2000, op, c.mixFlag, 77);
        const Rendered viaOperator =
            RenderOperatorInto(target, 0, 2000, op, c.modeFlag, c.mixFlag, 77);
        EXPECT_EQ(viaOperator.result, plain.result) << c.name;
        EXPECT_EQ(viaOperator.channel0, plain.channel0) << c.name;
        EXPECT_EQ(viaOperator.channel1, plain.channel1) << c.name;
    }
}

// 0.01 Hz at 44100 frames per second: P = 4 410 000. The square holds
// 2 205 000 frames per half cycle, the saw is one straight ramp.
TEST(ShapeEdges, TheLowestFrequencyHasAPeriodOfMillionsOfFrames) {
    const int32_t frames = 2205001;
    Target target;
    target.frames = frames;
    const Operator square = MakeOperator(1, 1, 0, {{0, G}, {frames, G}});
    const Rendered high = RenderOscillatorInto(target, 0, frames, square, 0);
    EXPECT_EQ(high.channel0[0], 32767);
    EXPECT_EQ(high.channel0[2204999], 32767);
    EXPECT_EQ(high.channel0[2205000], -32767);

    const Operator saw = MakeOperator(2, 1, 0, {{0, G}, {frames, G}});
    const Rendered ramp = RenderOscillatorInto(target, 0, frames, saw, 0);
    // w x 65534 / 4 409 999 - 32767
    EXPECT_EQ(ramp.channel0[0], -32767);
    EXPECT_EQ(ramp.channel0[1], -32767);
    EXPECT_EQ(ramp.channel0[68], -32766);
    EXPECT_EQ(ramp.channel0[1000000], -17907);
    EXPECT_EQ(ramp.channel0[2205000], 0);
}

// At full gain the sine reaches both 32767 and -32767; the noise's filter
// keeps it above -32768 even when nearly white.
TEST(ShapeEdges, SineAndNoiseExtremes) {
    const int32_t frames = 100000;
    Target target;
    target.frames = frames;
    const Operator sine = MakeOperator(0, 100000, 0, {{0, G}, {frames, G}});
    const Rendered tone = RenderOscillatorInto(target, 0, frames, sine, 0);
    EXPECT_EQ(*std::max_element(tone.channel0.begin(), tone.channel0.end()), 32767);
    EXPECT_EQ(*std::min_element(tone.channel0.begin(), tone.channel0.end()), -32767);

    const Operator noise = MakeOperator(4, 2205000, 0, {{0, G}, {frames, G}});
    for (uint32_t ticks : {0u, 1u, 99999u}) {
        const Rendered hiss = RenderOscillatorInto(target, 0, frames, noise, 0, ticks);
        EXPECT_GT(*std::min_element(hiss.channel0.begin(), hiss.channel0.end()), -32768);
    }
}

} // namespace
} // namespace generator_tests
