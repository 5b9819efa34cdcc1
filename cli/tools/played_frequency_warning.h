// cvnsyn's warning that a periodic shape plays away from the frequency asked,
// its cycle counted in whole frames (tools/played_frequency.h).
#pragma once

#include "tools/played_frequency.h"

#include <cstdint>
#include <string>

namespace cli {

// The warning, without "cvnsyn: warning: ", when the frequency played lies
// more than 0.1 % from the one asked ("square at 1,000 Hz plays at 1,002.27
// Hz: a cycle is a whole number of samples, 44 at 44,100 Hz"); "" otherwise.
std::string PlayedFrequencyWarning(uint32_t shape, uint32_t frequency, uint32_t sampleRate,
                                   ShapeRenderer renderer);

// A number to hundredths with thousands grouped and no trailing zeros:
// "1,002.27", "3,150", "5,512.5".
std::string GroupedHertz(double hertz);

} // namespace cli
