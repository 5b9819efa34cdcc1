// The frequency a periodic shape plays at, as the generators count its
// cycle: in whole frames of the period rate x 100 / frequency (truncated),
// so that a tone plays above the frequency asked (1,000 Hz at 44,100 Hz is
// 44 frames, 1,002.27 Hz). A standalone operator without feedback (and the
// Simple tool) renders through the oscillator, whose sine alone keeps the
// exact period; a modulated operator or one with feedback counts every
// periodic shape, the sine included, in whole frames, and its saw and
// triangle take two periods a cycle. Read by the programs that tell a user
// what plays (cvnsyn's warning); not part of the plug-in.
#pragma once

#include <cstdint>

// Which of the generators renders the shape.
enum class ShapeRenderer : uint8_t {
    Oscillator, // a standalone operator without feedback, the Simple tool
    Operator,   // a modulated operator or one with feedback
};

// The frames of one cycle of `shape` at `frequency` (hundredths of a hertz)
// and `sampleRate`; 0 when the shape keeps no whole-frame cycle (the
// oscillator's sine, the noise, the level of frequency 0) or renders nothing.
uint32_t CycleFrames(uint32_t shape, uint32_t frequency, uint32_t sampleRate,
                     ShapeRenderer renderer);
