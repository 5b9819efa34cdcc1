// A render that the generators would refuse, found before anything changes
// and said to the user through the host's message box. The one refusal is the
// triangle's: RenderOscillator returns -1 for a period under 8 whole frames,
// since a quarter of the cycle then has no room for its ramp.
#pragma once

#include <cstdint>

// Whether RenderOscillator renders a triangle of `frequency` (hundredths of a
// hertz, not 0) at `sampleRate`: its PeriodFrames is at least
// kMinTriangleFrames (tools/render_limits.h).
bool TriangleRenders(uint32_t frequency, uint32_t sampleRate);

// The message, before any undo step or insertion, with the rate and the
// highest frequency that renders in the user's number format:
//   operatorNumber 0 (the tool's one waveform):
//     "The triangle wave cannot be generated at a sample rate of 44,100 Hz:
//     it needs at least 8 samples per cycle, so its frequency can be at most
//     5,512.50 Hz."
//   operatorNumber n (an FM operator, self-contained):
//     "Operator 2, a triangle wave without feedback, cannot be generated at a
//     sample rate of 44,100 Hz: it needs at least 8 samples per cycle, so its
//     frequency can be at most 5,512.50 Hz."
void ReportUnrenderableTriangle(uint32_t operatorNumber, uint32_t sampleRate);
