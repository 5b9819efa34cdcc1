// What a wave state offers the frame loop (frame_loop.h), as free functions
// found by overloading on the state's type:
//   RawValue(wave, inPlace)  the frame's raw value, -32768..32767, moving the
//                            wave on (inPlace: the sample in place when the
//                            wave reads it, otherwise 0)
//   FrameValue(wave, raw, g) the value before mixing: ApplyGain by default
//   AfterWrite(wave, out)    after the frame is written with `out`; nothing by
//                            default
// and `static constexpr bool kReadsInPlace`: whether the sample in place is
// read on every frame, before the raw value (the modulated shapes), rather
// than only when mixing, after the envelope step.
#pragma once

#include "generators/output.h"

#include <cstdint>

template <class Wave> inline int32_t FrameValue(const Wave&, int32_t raw, int32_t gain) {
    return ApplyGain(raw, gain);
}

template <class Wave> inline void AfterWrite(Wave&, int32_t) {}
