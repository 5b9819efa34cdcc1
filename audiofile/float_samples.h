// Floating-point samples as 16 bits, the one way every reader takes them:
// full scale is 1.0, as a 16-bit value v stands for v / 32768. libsndfile's
// own 16-bit reads of such a file take them as they are (a take becomes 0
// and ±1) or scaled to the file's own peak (a quiet take read at full
// level), so they are read as floats and converted here.
#pragma once

#include <cmath>
#include <cstdint>

namespace audiofile {

// Beyond full scale clipped; NaN silent.
inline int16_t SixteenBitsOf(float value) {
    const float scaled = value * 32768.0f;
    if (!(scaled > -32768.0f)) {
        return scaled < 0.0f ? int16_t{-32768} : int16_t{0};
    }
    if (scaled >= 32767.0f) {
        return 32767;
    }
    return static_cast<int16_t>(std::lrint(scaled));
}

// Whether a file of libsndfile's `format` holds floating-point samples.
bool IsFloatingPoint(int format);

} // namespace audiofile
