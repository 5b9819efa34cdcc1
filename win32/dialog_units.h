// Dialog units in pixels. This build has no fonts to measure, so every dialog
// has the same base units, 6 x 13 pixels: x pixels = x * 6 / 4 and y pixels =
// y * 13 / 8, rounded to nearest as MulDiv rounds (halves away from zero).
// Internal to the Win32 subset.
#pragma once

#include <windows.h>

namespace win32 {

constexpr int kBaseUnitX = 6;  // pixels per 4 horizontal dialog units
constexpr int kBaseUnitY = 13; // pixels per 8 vertical dialog units

inline LONG DialogUnitsToPixelsX(LONG units) {
    return MulDiv(units, kBaseUnitX, 4);
}
inline LONG DialogUnitsToPixelsY(LONG units) {
    return MulDiv(units, kBaseUnitY, 8);
}

} // namespace win32
