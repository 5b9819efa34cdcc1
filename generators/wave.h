// What a wave state offers the frame loop (frame_loop.h), as free functions
// found by overloading on the state's type:
//   RawValue(wave, inPlace)  the frame's raw value, moving the
//                            wave on (inPlace: the sample in place when the
//                            wave reads it, otherwise 0)
//   FrameValue(wave, raw, g) the value before mixing: ApplyGain by default;
//                            g is the gain in billionths or its ramp
//                            (gain_ramp.h), for ApplyGain of either
//   WalkAhead<kChannels>(wave, window, n, last)
//                            before frame n of the loop (last: the range's
//                            last frame), with the window as it stands; a
//                            sine whose sines are taken ahead walks its
//                            angles there (sine_ahead.h); nothing by default
//   AfterWrite(wave, out)    after the frame is written; `out` is the value
//                            stored, its low 16 bits (the feedback follows the
//                            sample as the document holds it); nothing by
//                            default
// and two flags, `static constexpr bool`:
//   kReadsInPlace            whether the sample in place is read on every
//                            frame, before the raw value (the modulated
//                            shapes), rather than only when mixing, after the
//                            envelope step
//   kRawFitsSample           whether every raw value lies in -32768..32767
//                            whatever the period, as the gain ramp
//                            (gain_ramp.h) needs; not so for the sines: with
//                            a zero period the sine is NaN, which the
//                            conversion turns into -2^31
#pragma once

#include "generators/gain_ramp.h"
#include "generators/output.h"

#include <cstdint>

template <class Wave, class Gain>
inline int32_t FrameValue(const Wave&, int32_t raw, const Gain& gain) {
    return ApplyGain(raw, gain);
}

template <class Wave> inline void AfterWrite(Wave&, int32_t) {}

template <int32_t kChannels, class Wave>
inline void WalkAhead(Wave&, const WindowFrames&, int32_t, int32_t) {}
