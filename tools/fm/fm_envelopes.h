// From patch units to render units: the conversion that a render runs on its
// own copy of a patch, just before RenderFmConfiguration.
#pragma once

#include "tools/fm/fm_patch.h"

#include <cstdint>

// Rewrites the operators in use for a render of `length` frames from frame
// `start`, in place:
//   position  start + position x length / 500 (64-bit product, truncated);
//             point 0 always lands on `start`, whatever position it holds,
//             since the renderers need the envelope to begin with the range
//   gain      10 x level x c billionths, where c = CvGetPercentFromdB(
//             amplitude, 4, 1, 0) (1 000 000 at 0 dB); for a frequency of 0
//             (the level output) 500 000 000 + 10 x (level - 50) x c, so that
//             50 % writes silence whatever the amplitude
// The other words stay. Expects a clamped patch; of a point count beyond 8
// only the record's 8 points are converted.
void ConvertFmEnvelopes(FmPatch* patch, int32_t start, int32_t length);
