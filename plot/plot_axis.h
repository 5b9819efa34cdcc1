// The frequency axis of the spectrogram: logarithmic (by default, from 20 Hz,
// as sound designers read a spectrum: each octave the same height) or linear
// (from 0 Hz), up to half the rate or over the range asked.
#pragma once

#include <cstdint>
#include <vector>

namespace plot {

struct FrequencyAxis {
    bool logarithmic = true;
    double low = -1.0; // Hz at the bottom edge; below 0: the default (20 Hz, or 0 linear)
    double high = 0.0; // Hz at the top edge; 0: half the rate
};

// The axis drawn at `sampleRate`: the defaults filled in, the top at half
// the rate at most. Throws PlotError when nothing of the range lies below it.
FrequencyAxis ResolveFrequencyAxis(FrequencyAxis axis, uint32_t sampleRate);

// The frequency at `fraction` of the height from the bottom (0 to 1) of a
// resolved axis, and the fraction at which `hertz` lies.
double AxisFrequency(const FrequencyAxis& axis, double fraction);
double AxisFraction(const FrequencyAxis& axis, double hertz);

// A step of 1, 2 or 5 times a power of ten that cuts `span` into at most
// `most` parts (of the frequency axis and of the time axes alike).
double NiceStep(double span, int most);

// The frequencies labelled on a resolved axis: 1, 2 and 5 times the powers
// of ten on a logarithmic one, even steps on a linear one.
std::vector<double> AxisTicks(const FrequencyAxis& axis);

} // namespace plot
