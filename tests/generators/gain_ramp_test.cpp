// The fixed-point gain ramp against ApplyGain, directly: on every frame of
// runs at the bounds the ramp accepts, for the raw values at the edges, and
// for every raw value on the first and the last frame (where the exact halves
// of each gain lie); and the runs it leaves to ApplyGain.
#include "generators/gain_ramp.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int32_t kEdgeValues[] = {-32768, -32767, -16384, -3,    -2,    -1,   0,
                                   1,      2,      3,      16383, 32767, 32768};

struct RampCase {
    const char* what;
    int32_t gain; // before the first frame
    int32_t step;
    int32_t frames;
};

constexpr int32_t kGainMax = static_cast<int32_t>(kRampGainLimit - 1);
constexpr int32_t kStepMax = static_cast<int32_t>(kRampStepLimit - 1);

const RampCase kAccepted[] = {
    {"silence held", 0, 0, kRampFrameLimit},
    {"unity held", 1000000000, 0, kRampFrameLimit},
    {"half of unity held", 500000000, 0, 64},
    {"to the highest gain", kGainMax - 1, 1, 1},
    {"the highest gain held", kGainMax, 0, kRampFrameLimit},
    {"the largest step up", 0, kStepMax, 2},
    {"the largest step down", kGainMax, -kStepMax, 2},
    {"up over the longest run to the highest gain", kGainMax - 4096 * 262143, 262143,
     kRampFrameLimit},
    {"down over the longest run to silence", 4096 * 262143, -262143, kRampFrameLimit},
    {"a slow rise through unity", 999998000, 1, kRampFrameLimit},
    {"odd steps down", 987654321, -4321, 3000},
};

TEST(GainRamp, MatchesApplyGainOnEveryFrameAtTheBounds) {
    for (const RampCase& c : kAccepted) {
        SCOPED_TRACE(c.what);
        GainRamp ramp;
        ASSERT_TRUE(MakeGainRamp(c.gain, c.step, c.frames, ramp));
        int32_t gain = c.gain;
        for (int32_t k = 1; k <= c.frames; ++k) {
            NextGain(ramp, c.step);
            NextGain(gain, c.step);
            if (k == 1 || k == c.frames) {
                for (int32_t v = -32768; v <= 32768; ++v) {
                    ASSERT_EQ(ApplyGain(v, ramp), ApplyGain(v, gain))
                        << "value " << v << " frame " << k << " gain " << gain;
                }
            } else {
                for (int32_t v : kEdgeValues) {
                    ASSERT_EQ(ApplyGain(v, ramp), ApplyGain(v, gain))
                        << "value " << v << " frame " << k << " gain " << gain;
                }
            }
        }
        EXPECT_EQ(GainAfter(c.gain, c.step, c.frames), gain);
    }
}

TEST(GainRamp, LeavesRunsBeyondItsBoundsToApplyGain) {
    const RampCase kRefused[] = {
        {"a run one frame too long", 0, 0, kRampFrameLimit + 1},
        {"a step one too large", 0, kStepMax + 1, 1},
        {"a step one too large downwards", kGainMax, -kStepMax - 1, 1},
        {"a first gain one too high", kGainMax, 1, 1},
        {"a last gain one too high", kGainMax - 10, 1, 11},
        {"a first gain below silence", 0, -1, 1},
        {"a last gain below silence", 10, -1, 11},
        {"gains above the range, held", 1900000000, 0, 4},
    };
    for (const RampCase& c : kRefused) {
        GainRamp ramp;
        EXPECT_FALSE(MakeGainRamp(c.gain, c.step, c.frames, ramp)) << c.what;
    }
}

} // namespace
