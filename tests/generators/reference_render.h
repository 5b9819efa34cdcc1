// An independent model of the two renderers, written step by step from the
// rules of the generators (envelope walk, gain rounding, each shape's raw value
// and its order of steps), in the plainest form: one frame at a time, closed
// forms where a shape has one. The golden tests compare the renderers with it.
// It models the samples and the result, not the host calls or the progress.
#pragma once

#include "generators/operator.h"

#include <cstdint>
#include <vector>

namespace reference {

struct Render {
    bool viaOperator; // RenderOperator (with modeFlag) or RenderOscillator
    int32_t modeFlag;
    int32_t mixFlag;
    uint32_t sampleRate;
    uint32_t ticks; // the fixed tick count that seeds the random numbers
};

struct Outcome {
    int32_t result;
    std::vector<bool> written;   // for each frame of the range: whether it was written
    std::vector<int32_t> frames; // channel 0 of each frame of the range afterwards
};

// `inPlace`: channel 0 of each frame of the range before the render; `start`
// is the range's first frame (the envelope's positions are absolute frames).
Outcome RenderRange(const Render& render, const Operator& op, int32_t start,
                    const std::vector<int16_t>& inPlace);

// The Windows C runtime's generator: state x 214013 + 2531011, bits 16..30.
struct WindowsRand {
    uint32_t state;
    int32_t Next() {
        state = state * 214013u + 2531011u;
        return static_cast<int32_t>((state >> 16) & 0x7FFF);
    }
};

} // namespace reference
