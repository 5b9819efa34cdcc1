// The raw values of the plain shapes (no modulation, no feedback), one wave
// state per shape (wave.h). Each RawValue takes the frame's value first and
// then moves the wave on, so the counters advance after the frame; at the
// frame where the envelope ends the render the move is never seen. Periods are whole frames
// (sampleRate x 100 / frequency, frequency in hundredths of a hertz) except for the sine, which
// steps by the exact period.
#pragma once

#include <windows.h>

#include "generators/constant_value.h"
#include "generators/output.h"
#include "generators/scaled_sine.h"
#include "generators/two_pi.h"
#include "generators/wave.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

// A zero frequency: the envelope itself is the waveform, for every shape.
struct LevelWave {
    static constexpr bool kReadsInPlace = false;
    static constexpr bool kRawFitsSample = true;
};
inline int32_t RawValue(LevelWave&, int32_t) {
    return 0;
}
template <class Gain> inline int32_t FrameValue(const LevelWave&, int32_t, const Gain& gain) {
    return LevelOutput(gain);
}

// 32767 sin(phase), rounded with halves away from zero; the phase grows by
// 6.2831853 / exact period and is never wrapped. The first frame is sin(0).
struct SineWave {
    static constexpr bool kReadsInPlace = false;
    static constexpr bool kRawFitsSample = false; // a zero period makes the sine NaN
    double phase;
    double step;
};
inline SineWave MakeSineWave(double exactPeriod) {
    return SineWave{0.0, kTwoPi / exactPeriod};
}
// The sines split in two, so that their sines can be taken ahead (sine_ahead.h):
// NextAngle(wave, inPlace) walks the angle of the frame and moves the wave
// on; AngleRawValue(wave, angle) is the raw value of that angle, which
// depends on nothing else.
inline double NextAngle(SineWave& wave, int32_t) {
    const double angle = wave.phase;
    wave.phase += wave.step;
    return angle;
}
inline int32_t AngleRawValue(const SineWave&, double angle) {
    const double x = 32767.0 * std::sin(angle);
    return static_cast<int32_t>(x > 0.0 ? x + 0.5 : x - 0.5);
}
inline int32_t RawValue(SineWave& wave, int32_t) {
    return AngleRawValue(wave, NextAngle(wave, 0));
}
// AngleRawValue of each angle (scaled_sine.h).
inline void AngleRawValues(const SineWave&, const double* angles, int32_t* raw, int32_t count) {
    ScaledSines<SineRounding::kHalfAway>(angles, raw, count);
}

// half = P / 2 frames at +32767, then half frames at -32767, and so on.
struct SquareWave {
    static constexpr bool kReadsInPlace = false;
    static constexpr bool kRawFitsSample = true;
    int32_t level;
    uint32_t counter;
    uint32_t half;
};
inline SquareWave MakeSquareWave(uint32_t period) {
    return SquareWave{kFullScale, 0, period / 2};
}
inline int32_t RawValue(SquareWave& wave, int32_t) {
    const int32_t value = wave.level;
    if (++wave.counter == wave.half) {
        wave.counter = 0;
        wave.level = -wave.level;
    }
    return value;
}

// The square's frames of a run (frame_loop.h) in stretches of one level, each
// up to the frame after which the level changes: half - counter frames, or
// the whole run when half is 0 (the level then changes only when the counter
// wraps). `gain` (billionths, or its ramp) stands before the first frame.
template <bool kMix, int32_t kChannels, class Gain>
inline void RenderSquareFrames(SquareWave& wave, int16_t* samples, int32_t frames, Gain gain,
                               int32_t step) {
    while (frames > 0) {
        const uint32_t toChange = wave.half - wave.counter;
        const int32_t stretch = toChange != 0 && toChange < static_cast<uint32_t>(frames)
                                    ? static_cast<int32_t>(toChange)
                                    : frames;
        RenderConstantValue<kMix, kChannels>(samples, stretch, wave.level, gain, step);
        samples += stretch * kChannels;
        wave.counter += static_cast<uint32_t>(stretch);
        if (wave.counter == wave.half) {
            wave.counter = 0;
            wave.level = -wave.level;
        }
        frames -= stretch;
    }
}

// The square's overload of the frame loop's run (RenderWindowFrames).
template <bool kMix, int32_t kChannels>
inline int32_t RenderWindowFrames(SquareWave& wave, int16_t* samples, int32_t gain, int32_t step,
                                  int32_t frames) {
    GainRamp ramp;
    if (MakeGainRamp(gain, step, frames, ramp)) {
        RenderSquareFrames<kMix, kChannels>(wave, samples, frames, ramp, step);
    } else {
        RenderSquareFrames<kMix, kChannels>(wave, samples, frames, gain, step);
    }
    return GainAfter(gain, step, frames);
}

// (w x 65534) / (P - 1) - 32767 for the frame counter w: -32767 at w = 0 up
// to +32767 at w = P - 1; P is at least 2.
struct SawWave {
    static constexpr bool kReadsInPlace = false;
    static constexpr bool kRawFitsSample = true;
    uint32_t counter;
    uint32_t period;
};
inline SawWave MakeSawWave(uint32_t period) {
    return SawWave{0, period < 2 ? 2u : period};
}
inline int32_t RawValue(SawWave& wave, int32_t) {
    const int64_t rise = static_cast<int64_t>(wave.counter) * 65534 / (wave.period - 1);
    if (++wave.counter == wave.period) {
        wave.counter = 0;
    }
    return static_cast<int32_t>(rise - 32767);
}

// Four quarters of q = P / 4 frames: K, 32767 - K, -K, K - 32767 with
// K = MulDiv(peak, k, q) for the frame k of the quarter and
// peak = MulDiv(32767, q - 1, q). The rising quarter stops short of 32767
// (about 32767 ((q - 1) / q)^2) while the falling one starts at 32767, so the
// step into each quarter is about twice the step within it.
struct TriangleWave {
    static constexpr bool kReadsInPlace = false;
    static constexpr bool kRawFitsSample = true;
    int32_t quarterFrames; // q, at least 2
    int32_t peak;
    uint32_t counter;
    uint32_t quarter; // 0..3
};
inline TriangleWave MakeTriangleWave(uint32_t quarterFrames) {
    const int32_t q = static_cast<int32_t>(quarterFrames);
    return TriangleWave{q, MulDiv(kFullScale, q - 1, q), 0, 0};
}
inline int32_t RawValue(TriangleWave& wave, int32_t) {
    const int32_t k = MulDiv(wave.peak, static_cast<int32_t>(wave.counter), wave.quarterFrames);
    int32_t value;
    switch (wave.quarter) {
    case 0:
        value = k;
        break;
    case 1:
        value = kFullScale - k;
        break;
    case 2:
        value = -k;
        break;
    default:
        value = k - kFullScale;
        break;
    }
    if (++wave.counter == static_cast<uint32_t>(wave.quarterFrames)) {
        wave.counter = 0;
        wave.quarter = (wave.quarter + 1) & 3u;
    }
    return value;
}

// White noise 2 rand() - 32768 (even, -32768..32766) through a one-pole
// low-pass: y = x (1 - D) + D y', truncated, with D = e^(-2 pi f / rate) for
// f in hertz, so the corner lies near the operator's frequency.
struct NoiseWave {
    static constexpr bool kReadsInPlace = false;
    static constexpr bool kRawFitsSample = true;
    double coefficient; // D
    double previous;    // y of the previous frame
};
inline NoiseWave MakeNoiseWave(uint32_t frequency, uint32_t documentRate) {
    return NoiseWave{std::exp(-0.062831853 * frequency / documentRate), 0.0};
}
inline int32_t RawValue(NoiseWave& wave, int32_t) {
    const int32_t x = 2 * rand() - 32768;
    const double d = wave.coefficient;
    const int32_t y = static_cast<int32_t>(x * (1.0 - d) + d * wave.previous);
    wave.previous = y;
    return y;
}

// |32767 sin(j x 6.2831853 / P)|, truncated, for the frame counter j of the
// whole-frame period P; it repeats every half period.
struct AbsoluteSineWave {
    static constexpr bool kReadsInPlace = false;
    static constexpr bool kRawFitsSample = false; // a zero period makes the sine NaN
    double step;
    uint32_t counter;
    uint32_t period;
};
inline AbsoluteSineWave MakeAbsoluteSineWave(uint32_t period) {
    return AbsoluteSineWave{kTwoPi / period, 0, period};
}
inline double NextAngle(AbsoluteSineWave& wave, int32_t) {
    const double angle = wave.counter * wave.step;
    if (++wave.counter == wave.period) {
        wave.counter = 0;
    }
    return angle;
}
inline int32_t AngleRawValue(const AbsoluteSineWave&, double angle) {
    const int32_t value = static_cast<int32_t>(32767.0 * std::sin(angle));
    return value < 0 ? -value : value;
}
inline int32_t RawValue(AbsoluteSineWave& wave, int32_t) {
    return AngleRawValue(wave, NextAngle(wave, 0));
}
inline void AngleRawValues(const AbsoluteSineWave&, const double* angles, int32_t* raw,
                           int32_t count) {
    ScaledSines<SineRounding::kTruncate>(angles, raw, count);
    for (int32_t i = 0; i < count; ++i) {
        raw[i] = raw[i] < 0 ? -raw[i] : raw[i];
    }
}
