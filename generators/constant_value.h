// Frames that share one raw value, as the square's frames do between its sign
// changes: only the gain moves from frame to frame.
#pragma once

#include "generators/gain_ramp.h"
#include "generators/output.h"

#include <cstdint>

// `frames` frames of the window from `samples` (kChannels samples each) with
// the raw value `value`, mixed or replacing. `gain` (billionths, or its ramp)
// stands before the first frame and is left after the last. On a constant
// segment (step 0) value x gain is one product, so every frame has the value
// of the first.
template <bool kMix, int32_t kChannels, class Gain>
inline void RenderConstantValue(int16_t* samples, int32_t frames, int32_t value, Gain& gain,
                                int32_t step) {
    int16_t* const end = samples + frames * kChannels;
    if (step == 0) {
        NextGain(gain, step);
        const int32_t out = ApplyGain(value, gain);
        for (; samples != end; samples += kChannels) {
            PutWindowFrame<kMix, kChannels>(samples, out);
        }
        return;
    }
    for (; samples != end; samples += kChannels) {
        NextGain(gain, step);
        PutWindowFrame<kMix, kChannels>(samples, ApplyGain(value, gain));
    }
}
