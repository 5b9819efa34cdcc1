// The raw values of the operator renderer's shapes, which follow a modulator:
// the sample already in place (frequency modulation by an operator rendered
// into the range before), the operator's own recent output (self-feedback), or
// both. The mode is a template argument, fixed once per call. Each wave reads
// the sample in place on every frame, before its raw value, in every mode.
#pragma once

#include "generators/oscillator_waves.h"

#include <cmath>
#include <cstdint>

enum class Modulation {
    kFeedback,          // not modulated by the document; feedback not 0
    kModulated,         // modulated by the sample in place; no feedback
    kModulatedFeedback, // both
};

// The modulator's full scale: two 16-bit values are summed when both act.
template <Modulation kMode>
constexpr double kModulatorScale = kMode == Modulation::kModulatedFeedback ? 65536.0 : 32768.0;

// Rate multiplier of the square, saw and triangle: 1 + 10 m / L for m >= 0,
// 1 / (1 + 10 |m| / L) below; a full-scale modulator speeds the wave up or
// slows it down about elevenfold.
inline double RateFactor(double modulator, double scale) {
    return modulator >= 0.0 ? 1.0 + 10.0 * modulator / scale
                            : 1.0 / (1.0 + 10.0 * -modulator / scale);
}

// The modulator m from the sample in place e and the feedback memory S, with
// fb the feedback as a fraction 0.0..1.0.
template <Modulation kMode>
inline double Modulator(double feedback, int32_t inPlace, double memory) {
    if constexpr (kMode == Modulation::kFeedback) {
        return feedback * memory;
    } else if constexpr (kMode == Modulation::kModulated) {
        return inPlace;
    } else {
        return feedback * (inPlace + memory);
    }
}

// The rate factor of a frame, from its sample in place and the feedback memory.
template <Modulation kMode>
inline double RateFactorOf(double feedback, int32_t inPlace, double memory) {
    return RateFactor(Modulator<kMode>(feedback, inPlace, memory), kModulatorScale<kMode>);
}

// The phase bound of the sines: one hundred cycles of the 6.2831853 step.
constexpr double kPhaseWrap = 628.31853;

// Sine over the whole-frame period P. The phase advances before the sine is
// taken (by p, or by p (1 + 0.004 e) when modulated; the factor may be zero or
// negative), the raw value 32767 sin(phase + k S) is truncated, with k = fb x
// 0.0004 radians per unit and S the previous raw value, and the phase wraps by
// one hundred cycles. kAbsolute: the raw value is made non-negative after the
// wrap and S is the value written, not the raw value.
template <Modulation kMode, bool kAbsolute> struct OperatorSineWave {
    static constexpr bool kReadsInPlace = true;
    static constexpr bool kRawFitsSample = false; // a zero period makes the sine NaN
    double phase;
    double step;
    double depth;  // k, radians per unit of S
    double memory; // S
};
template <Modulation kMode, bool kAbsolute>
inline OperatorSineWave<kMode, kAbsolute> MakeOperatorSineWave(uint32_t period, double feedback) {
    return OperatorSineWave<kMode, kAbsolute>{0.0, kTwoPi / period, feedback * 0.0004, 0.0};
}
// A modulated sine without feedback split as the plain sines are
// (oscillator_waves.h): the angle walks from the samples in place alone, and
// the raw value depends on the angle alone; its feedback memory is never read.
// NextAngle is the phase's addition of the frame's increment, which depends
// on the sample in place alone (AngleIncrement), and the wrap (StepAngle):
// a walk over many frames may take their increments first.
template <bool kAbsolute>
inline double AngleIncrement(const OperatorSineWave<Modulation::kModulated, kAbsolute>& wave,
                             int32_t inPlace) {
    return wave.step * (1.0 + 0.004 * inPlace);
}
template <bool kAbsolute>
inline double StepAngle(OperatorSineWave<Modulation::kModulated, kAbsolute>& wave,
                        double increment) {
    wave.phase += increment;
    const double angle = wave.phase;
    if (wave.phase > kPhaseWrap) {
        wave.phase -= kPhaseWrap;
    } else if (wave.phase < -kPhaseWrap) {
        wave.phase += kPhaseWrap;
    }
    return angle;
}
template <bool kAbsolute>
inline double NextAngle(OperatorSineWave<Modulation::kModulated, kAbsolute>& wave,
                        int32_t inPlace) {
    return StepAngle(wave, AngleIncrement(wave, inPlace));
}
template <bool kAbsolute>
inline int32_t AngleRawValue(const OperatorSineWave<Modulation::kModulated, kAbsolute>&,
                             double angle) {
    const int32_t value = static_cast<int32_t>(32767.0 * std::sin(angle));
    if constexpr (kAbsolute) {
        return value < 0 ? -value : value;
    }
    return value;
}
template <bool kAbsolute>
inline void AngleRawValues(const OperatorSineWave<Modulation::kModulated, kAbsolute>&,
                           const double* angles, int32_t* raw, int32_t count) {
    ScaledSines<SineRounding::kTruncate>(angles, raw, count);
    if constexpr (kAbsolute) {
        for (int32_t i = 0; i < count; ++i) {
            raw[i] = raw[i] < 0 ? -raw[i] : raw[i];
        }
    }
}
template <Modulation kMode, bool kAbsolute>
inline int32_t RawValue(OperatorSineWave<kMode, kAbsolute>& wave, int32_t inPlace) {
    if constexpr (kMode == Modulation::kModulated) {
        // The feedback memory is never read without feedback.
        return AngleRawValue(wave, NextAngle(wave, inPlace));
    }
    if constexpr (kMode == Modulation::kFeedback) {
        wave.phase += wave.step;
    } else {
        wave.phase += wave.step * (1.0 + 0.004 * inPlace);
    }
    const double angle = wave.phase + wave.depth * wave.memory;
    int32_t value = static_cast<int32_t>(32767.0 * std::sin(angle));
    if (wave.phase > kPhaseWrap) {
        wave.phase -= kPhaseWrap;
    } else if (wave.phase < -kPhaseWrap) {
        wave.phase += kPhaseWrap;
    }
    if constexpr (kAbsolute) {
        value = value < 0 ? -value : value;
    } else {
        wave.memory = value;
    }
    return value;
}
template <Modulation kMode, bool kAbsolute>
inline void AfterWrite(OperatorSineWave<kMode, kAbsolute>& wave, int32_t out) {
    if constexpr (kAbsolute) {
        wave.memory = out;
    }
}

// Square: a frame count phi that advances by the rate factor; at half = P / 2
// or more it drops by half and the level changes sign. The feedback memory is
// the value written two frames before, or, on the frame after a sign change,
// the frame just before it.
template <Modulation kMode> struct OperatorSquareWave {
    static constexpr bool kReadsInPlace = true;
    static constexpr bool kRawFitsSample = true;
    double phase;
    double half;
    int32_t level;
    double feedback;
    double memory;    // S
    int32_t previous; // the value written at the previous frame
};
template <Modulation kMode>
inline OperatorSquareWave<kMode> MakeOperatorSquareWave(uint32_t period, double feedback) {
    return OperatorSquareWave<kMode>{
        0.0, static_cast<double>(period / 2), kFullScale, feedback, 0.0, 0};
}
template <Modulation kMode>
inline int32_t RawValue(OperatorSquareWave<kMode>& wave, int32_t inPlace) {
    wave.phase += RateFactorOf<kMode>(wave.feedback, inPlace, wave.memory);
    return wave.level;
}
template <Modulation kMode> inline void AfterWrite(OperatorSquareWave<kMode>& wave, int32_t out) {
    wave.memory = wave.previous;
    wave.previous = out;
    if (wave.phase >= wave.half) {
        wave.phase -= wave.half;
        wave.level = -wave.level;
        wave.memory = out;
    }
}

// Saw: a value A rising by 32767 / P x the rate factor from 0; at 32767 or
// more it restarts at -32767 (the excess is dropped), so each later ramp takes
// 2P frames. The raw value is A truncated; the feedback memory is the value
// just written.
template <Modulation kMode> struct OperatorSawWave {
    static constexpr bool kReadsInPlace = true;
    static constexpr bool kRawFitsSample = true;
    double step;
    double value;     // A
    double increment; // B of this frame
    double feedback;
    double memory; // S
};
template <Modulation kMode>
inline OperatorSawWave<kMode> MakeOperatorSawWave(uint32_t period, double feedback) {
    return OperatorSawWave<kMode>{32767.0 / period, 0.0, 0.0, feedback, 0.0};
}
template <Modulation kMode> inline int32_t RawValue(OperatorSawWave<kMode>& wave, int32_t inPlace) {
    wave.increment = wave.step * RateFactorOf<kMode>(wave.feedback, inPlace, wave.memory);
    return static_cast<int32_t>(wave.value);
}
template <Modulation kMode> inline void AfterWrite(OperatorSawWave<kMode>& wave, int32_t out) {
    wave.value += wave.increment;
    if (wave.value >= 32767.0) {
        wave.value = -32767.0;
    }
    wave.memory = out;
}

// Triangle: a value A moving by 65534 / P x direction x the rate factor from
// 0; at 32767 or more, or -32767 or less, it stops at the bound and turns. The
// first slope takes P / 2 frames, each later one P. The raw value is A
// truncated; the feedback memory is the value written two frames before.
template <Modulation kMode> struct OperatorTriangleWave {
    static constexpr bool kReadsInPlace = true;
    static constexpr bool kRawFitsSample = true;
    double step;
    double direction;
    double value;     // A
    double increment; // B of this frame
    double feedback;
    double memory;    // S
    int32_t previous; // the value written at the previous frame
};
template <Modulation kMode>
inline OperatorTriangleWave<kMode> MakeOperatorTriangleWave(uint32_t period, double feedback) {
    return OperatorTriangleWave<kMode>{65534.0 / period, 1.0, 0.0, 0.0, feedback, 0.0, 0};
}
template <Modulation kMode>
inline int32_t RawValue(OperatorTriangleWave<kMode>& wave, int32_t inPlace) {
    wave.increment =
        wave.step * wave.direction * RateFactorOf<kMode>(wave.feedback, inPlace, wave.memory);
    return static_cast<int32_t>(wave.value);
}
template <Modulation kMode> inline void AfterWrite(OperatorTriangleWave<kMode>& wave, int32_t out) {
    wave.memory = wave.previous;
    wave.previous = out;
    wave.value += wave.increment;
    if (wave.value >= 32767.0) {
        wave.direction = -wave.direction;
        wave.value = 32767.0;
    } else if (wave.value <= -32767.0) {
        wave.direction = -wave.direction;
        wave.value = -32767.0;
    }
}
