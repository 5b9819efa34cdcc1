// The level scale of the host's fader and its decibel helpers: tenths of a
// decibel, 0 at full scale. At the floor and below the host counts a level as
// silence: CvGetPercentFromdB gives 0 and the read-out shows "-Inf.". The
// plug-in's amplitudes go from the floor to 0. Constants only.
#pragma once

#include <cstdint>

inline constexpr int32_t kSilentLevel = -960;
