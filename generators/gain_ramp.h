// The gains of a run of frames inside one envelope segment as a fixed-point
// factor, so that value x gain / 10^9, rounded with halves away from zero
// (ApplyGain), costs one multiply and a few adds and shifts per frame instead
// of two multiplies and the sign's corrections, with the same result on
// every frame.
//
// Why the results are the same: for a raw value v (|v| <= 32768) and a gain
// g >= 0, ApplyGain rounds x = v g / 10^9: floor(x + 1/2) for v > 0 (halves
// up), ceil(x - 1/2) for v < 0 (halves down), 0 for v = 0. The ramp takes
// floor(y + 1/2) = (v F + 2^46) >> 47 of y = v F / 2^47, where the factor F
// lies above g 2^47 / 10^9 by more than 0 and less than 2^31 / 10^9 (2.147),
// so that y lies beyond x, away from zero, by less than 1 / (2 x 10^9). As
// x + 1/2 is a whole multiple of 1 / (2 x 10^9), y + 1/2 stays within the
// unit of x + 1/2 when v > 0, and falls just below x + 1/2 when v < 0, which
// gives ceil(x + 1/2) - 1 = ceil(x - 1/2): both are ApplyGain's results.
//
// F is kept with 15 more bits: A = F x 2^15 approximates g 2^62 / 10^9. It
// starts 2^15 above the first frame's exact value, rounded up, and moves by
// the step's exact value rounded up, so after k frames A lies above the exact
// value by 2^15 up to 2^15 + k, and F = A >> 15 by more than 0 and less than
// 1 + k / 2^15: under 1.125 for runs of up to 4096 frames. Gains of
// 0 .. 2^30 - 1 (unity is 10^9) and steps under 2^29 keep A, v F and every
// sum in 63 bits.
#pragma once

#include "generators/output.h"

#include <cstdint>

struct GainRamp {
    int64_t scaled; // A: the gain x 2^62 / 10^9, from above (see the bounds)
    int64_t step;   // the step x 2^62 / 10^9, rounded up
};
static_assert(sizeof(GainRamp) == 16);

constexpr int64_t kRampGainLimit = int64_t{1} << 30; // gains 0 .. 2^30 - 1
constexpr int64_t kRampStepLimit = int64_t{1} << 29; // steps -2^29 + 1 .. 2^29 - 1
constexpr int32_t kRampFrameLimit = 4096;

// x 2^62 / 10^9 rounded up, for |x| < 2^30, with 2^62 =
// 4611686018 x 10^9 + 427387904: x x 4611686018 plus x x 427387904 / 10^9
// rounded up (the division truncates toward zero, which is up below zero).
inline int64_t ScaleGainUp(int64_t x) {
    const int64_t rest = x * 427387904; // |rest| < 2^59
    return x * 4611686018 + rest / 1000000000 + (rest % 1000000000 > 0 ? 1 : 0);
}

// The ramp of `frames` frames at gains gain + step .. gain + frames x step,
// standing before the first of them as `gain` does, or false when a gain, the
// step or the run lies outside the bounds above: then ApplyGain does it.
inline bool MakeGainRamp(int32_t gain, int32_t step, int32_t frames, GainRamp& ramp) {
    const int64_t first = static_cast<int64_t>(gain) + step;
    const int64_t last = static_cast<int64_t>(gain) + static_cast<int64_t>(frames) * step;
    if (frames > kRampFrameLimit || step <= -kRampStepLimit || step >= kRampStepLimit ||
        first < 0 || first >= kRampGainLimit || last < 0 || last >= kRampGainLimit) {
        return false;
    }
    ramp.step = ScaleGainUp(step);
    ramp.scaled = ScaleGainUp(first) + (int64_t{1} << 15) - ramp.step;
    return true;
}

// To the next frame's gain, for either form of the gain.
inline void NextGain(GainRamp& ramp, int32_t) {
    ramp.scaled += ramp.step;
}
inline void NextGain(int32_t& gain, int32_t step) {
    gain += step;
}

// ApplyGain(value, the frame's gain), for |value| <= 32768.
inline int32_t ApplyGain(int32_t value, const GainRamp& ramp) {
    const int64_t factor = ramp.scaled >> 15;
    return static_cast<int32_t>((value * factor + (int64_t{1} << 46)) >> 47);
}

// The gain after `frames` steps, as the per-frame additions leave it.
inline int32_t GainAfter(int32_t gain, int32_t step, int32_t frames) {
    return static_cast<int32_t>(gain + static_cast<int64_t>(frames) * step);
}
