// Measuring the frequency of a sine in a stretch of samples: the frequency at
// which a Goertzel filter over the Hann-windowed stretch peaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Power of the windowed stretch at `hz`.
double ToneLevel(const std::vector<double>& windowed, double hz, double rate);

// The stretch [first, first + count) of `samples`, Hann-windowed.
std::vector<double> HannWindowed(const std::vector<int16_t>& samples, size_t first, size_t count);

// The peak within `nominal` +-2 %: a scan in 0.25 % steps, then a
// golden-section search around the best step, to about 0.001 Hz.
double PeakFrequency(const std::vector<double>& windowed, double nominal, double rate);
