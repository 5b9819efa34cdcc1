/*
 * Works out where frequencies lie on the spectrogram's axis and which of them get labels.
 * ResolveFrequencyAxis comes first, since the other axis functions divide by or take logarithms of
 * limits it has filled in. NiceStep stands apart and serves the time axes too.
 */
#include "plot/plot_axis.h"

#include "plot/plot_error.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plot {

namespace {

constexpr double kLogLow = 20.0; // Hz: the bottom of a logarithmic axis by default
constexpr int kMostLinearTicks = 8;

} // namespace

// For 22050 in at most 8 parts, rough is 2756.25 and power 1000; 1000 and 2000 are too small, so
// the step is 5000.
double NiceStep(double span, int most) {
    const double rough = span / most;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    return 10 * power;
}

FrequencyAxis ResolveFrequencyAxis(FrequencyAxis axis, uint32_t sampleRate) {
    const double nyquist = sampleRate / 2.0;
    if (axis.low < 0.0) {
        // At a rate of 60 the top is 30 Hz, and the bottom becomes 15 Hz rather than 20.
        axis.low = axis.logarithmic ? std::min(kLogLow, nyquist / 2) : 0.0;
    }
    if (axis.high <= 0.0 || axis.high > nyquist) {
        axis.high = nyquist;
    }
    if (axis.low >= axis.high) {
        char text[96];
        std::snprintf(text, sizeof text, "%g Hz is not below half the rate (%g Hz)", axis.low,
                      nyquist);
        throw PlotError{"--frequency-range: " + std::string(text)};
    }
    return axis;
}

// On a logarithmic axis equal heights are equal ratios: halfway from 20 to 20000 Hz lies about 632
// Hz.
double AxisFrequency(const FrequencyAxis& axis, double fraction) {
    if (axis.logarithmic) {
        return axis.low * std::pow(axis.high / axis.low, fraction);
    }
    return axis.low + (axis.high - axis.low) * fraction;
}

double AxisFraction(const FrequencyAxis& axis, double hertz) {
    if (axis.logarithmic) {
        return hertz <= 0.0 ? -1.0 : std::log(hertz / axis.low) / std::log(axis.high / axis.low);
    }
    return (hertz - axis.low) / (axis.high - axis.low);
}

std::vector<double> AxisTicks(const FrequencyAxis& axis) {
    std::vector<double> ticks;
    if (axis.logarithmic) {
        // Starts at the power of ten at or below the bottom: from 20 Hz that is 10, whose own tick
        // is then skipped.
        for (double power = std::pow(10.0, std::floor(std::log10(axis.low))); power <= axis.high;
             power *= 10) {
            for (double factor : {1.0, 2.0, 5.0}) {
                const double f = factor * power;
                if (f >= axis.low * (1 - 1e-9) && f <= axis.high * (1 + 1e-9)) {
                    ticks.push_back(f);
                }
            }
        }
        return ticks;
    }
    const double step = NiceStep(axis.high - axis.low, kMostLinearTicks);
    // Starts at the first multiple of the step not below the bottom; the small tolerances keep end
    // ticks that rounding would drop.
    for (double f = std::ceil(axis.low / step - 1e-9) * step; f <= axis.high + step * 1e-6;
         f += step) {
        ticks.push_back(std::fabs(f) < step * 1e-9 ? 0.0 : f); // 0 Hz, not -0
    }
    return ticks;
}

} // namespace plot
