// What the generators render, as every tool and cvnsyn count it: a periodic
// shape's period in whole frames, the triangle's shortest one and the highest
// frequency a tool's field accepts. Constants
// only: the generators, the plug-in's refusal of a triangle, the tools and
// cvnsyn read them from here (cmake/layers.cmake gives the plug-in's layers
// this header alone of tools/).
#pragma once

#include <cstdint>

// The whole frames of one period of `frequency` (hundredths of a hertz, not
// 0) at `sampleRate`: sampleRate x 100 / frequency, unsigned 32-bit and
// truncated, as the renderers count it.
constexpr uint32_t PeriodFrames(uint32_t sampleRate, uint32_t frequency) {
    return sampleRate * 100u / frequency;
}

// The highest frequency (hundredths of a hertz) whose period at `sampleRate`
// is at least `frames` whole frames.
constexpr uint32_t HighestFrequencyForPeriod(uint32_t sampleRate, uint32_t frames) {
    return sampleRate * 100u / frames;
}

// The highest frequency (hundredths of a hertz) a tool's frequency field
// accepts at `sampleRate`: half the rate in whole hertz (truncated), x 100.
constexpr uint32_t HalfRateFrequencyCap(uint32_t sampleRate) {
    return (sampleRate / 2u) * 100u;
}

// A triangle's shortest period: under it a quarter of the cycle has no room
// for its ramp, and the oscillator renders nothing (-1).
inline constexpr uint32_t kMinTriangleFrames = 8;
