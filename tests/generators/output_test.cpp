// The fixed-point gain, the level output, the clip bounds of mixing and the
// rate factor of the modulated shapes, at their exact boundaries.
#include "generator_fixture.h"
#include "generators/operator_waves.h"
#include "generators/output.h"

#include <gtest/gtest.h>

namespace generator_tests {
namespace {

TEST(ApplyGain, RoundsHalvesAwayFromZero) {
    struct Case {
        int32_t value, gain, expected;
    };
    const Case cases[] = {
        {1, 500000000, 1},
        {-1, 500000000, -1},
        {32767, 1000000000, 32767},
        {-32768, 1000000000, -32768},
        {32767, 0, 0},
        {3, 166666667, 1},
        {3, 166666666, 0},
        {-3, 166666667, -1},
        {-3, 166666666, 0},
        {32767, 610370183, 20000},
        {-32767, 610370183, -20000},
        {10001, 999950000, 10000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyGain(c.value, c.gain), c.expected) << c.value << " x " << c.gain;
    }
}

TEST(LevelOutput, TheEnvelopeIsTheWaveform) {
    EXPECT_EQ(LevelOutput(0), -32768);
    EXPECT_EQ(LevelOutput(500000000), 0);
    EXPECT_EQ(LevelOutput(1000000000), 32766);
    EXPECT_EQ(LevelOutput(333333333), -10924);
}

// Mixing clamps to -32767..32767; replacing stores what was computed, -32768
// included. Each case renders frames 0..3 of a four-frame document.
TEST(Mixing, ClampsSymmetricallyWhileReplacingDoesNot) {
    struct Case {
        const char* name;
        uint32_t shape, frequency; // frequency 0: the level output
        int32_t gain;
        int16_t inPlace;
        int32_t mixFlag;
        int16_t expected; // frame 0, or frame 2 for the square's low half
        int32_t frame;
    };
    const Case cases[] = {
        {"20000 onto 20000", 1, 1102500, 610370183, 20000, 1, 32767, 0},
        {"-20000 onto -20000", 1, 1102500, 610370183, -20000, 1, -32767, 2},
        {"20000 onto -20000", 1, 1102500, 610370183, -20000, 1, 0, 0},
        {"level -32768 onto -1", 0, 0, 0, -1, 1, -32767, 0},
        {"level -32768 onto 0", 0, 0, 0, 0, 1, -32767, 0},
        {"level -32768 replacing", 0, 0, 0, 1234, 0, -32768, 0},
        {"level 32766 onto 1", 0, 0, 1000000000, 1, 1, 32767, 0},
        {"level 32766 onto 2", 0, 0, 1000000000, 2, 1, 32767, 0},
        {"any mixFlag but 1 replaces", 0, 0, 0, 1234, 2, -32768, 0},
    };
    for (const Case& c : cases) {
        const Operator op = MakeOperator(c.shape, c.frequency, 0, {{0, c.gain}, {4, c.gain}});
        Target target;
        target.frames = 4;
        target.channel0 = [&](int32_t) { return c.inPlace; };
        const Rendered rendered = RenderOscillatorInto(target, 0, 4, op, c.mixFlag);
        EXPECT_EQ(rendered.channel0[c.frame], c.expected) << c.name;
    }
}

TEST(RateFactor, SpeedsUpAndSlowsDownElevenfoldAtFullScale) {
    EXPECT_EQ(RateFactor(32767.0, 32768.0), 1.0 + 327670.0 / 32768.0);
    EXPECT_EQ(RateFactor(-32768.0, 32768.0), 1.0 / 11.0);
    EXPECT_EQ(RateFactor(0.0, 32768.0), 1.0);
    EXPECT_EQ(RateFactor(-65536.0, 65536.0), 1.0 / 11.0);
    EXPECT_EQ(RateFactor(16384.0, 65536.0), 3.5);
}

} // namespace
} // namespace generator_tests
