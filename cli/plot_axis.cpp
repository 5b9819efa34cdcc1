/*
 * Builds the frequency axis of a spectrogram and maps between hertz and positions along it.
 * ReadFrequencyAxis checks the options before the sample rate is known; ResolveFrequencyAxis then
 * fills in the open ends and limits the top to half the rate. AxisFrequency, AxisFraction and
 * AxisTicks need that resolved axis, because they divide by its span or by its low end. The first
 * two are inverses of each other within the axis.
 */
#include "cli/plot_axis.h"

#include "cli/cli_error.h"

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cli {

namespace {

constexpr double kLogLow = 20.0; // Hz: the bottom of a logarithmic axis by default
constexpr int kMostLinearTicks = 8;

bool ReadHertz(const std::string& text, double* hertz) {
    // strtod would also read hexadecimal such as "0x10", so an x anywhere refuses the text.
    if (text.empty() || text.find_first_of("xX") != std::string::npos) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    *hertz = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, and isfinite drops "inf" and "nan", which strtod accepts.
    return *end == '\0' && errno == 0 && std::isfinite(*hertz) && *hertz >= 0.0;
}

// A step of 1, 2 or 5 times a power of ten that cuts `span` into at most `most` parts.
double NiceStep(double span, int most) {
    // For a span of 22050 and at most 8 parts, `rough` is 2756.25 and `power` 1000; 1000 and 2000
    // are too small, so the step is 5000.
    const double rough = span / most;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    // Reached when `rough` exceeds five powers: 6000 gives 10000.
    return 10 * power;
}

} // namespace

const std::vector<OptionName> kFrequencyAxisOptions = {{"--frequency-axis", true},
                                                       {"--frequency-range", true}};

const char kFrequencyAxisHelp[] =
    "  --frequency-axis log|linear\n"
    "                       the spectrogram's frequency axis: log (the default; from\n"
    "                       20 Hz, each octave the same height) or linear (from 0 Hz)\n"
    "  --frequency-range LOW-HIGH\n"
    "                       the spectrogram from LOW to HIGH hertz (HIGH at most half\n"
    "                       the rate; LOW above 0 on a log axis)\n";

FrequencyAxis ReadFrequencyAxis(const CommandLine& line) {
    FrequencyAxis axis;
    if (const std::string* kind = LastValue(line, "--frequency-axis")) {
        if (*kind != "log" && *kind != "linear") {
            throw CliError{"--frequency-axis: '" + *kind + "' is not one of log, linear"};
        }
        axis.logarithmic = *kind == "log";
    }
    if (const std::string* range = LastValue(line, "--frequency-range")) {
        // Splits at the first dash, so an exponent with a minus sign cannot be used: "1e-3-20"
        // leaves "1e", which ReadHertz refuses.
        const size_t dash = range->find('-');
        double low = 0.0;
        double high = 0.0;
        if (dash == std::string::npos || !ReadHertz(range->substr(0, dash), &low) ||
            !ReadHertz(range->substr(dash + 1), &high)) {
            throw CliError{"--frequency-range: '" + *range +
                           "' is not LOW-HIGH in hertz (for instance 20-2000)"};
        }
        if (high <= low) {
            throw CliError{"--frequency-range: " + *range + ": HIGH is not above LOW"};
        }
        if (axis.logarithmic && low <= 0.0) {
            throw CliError{"--frequency-range: " + *range +
                           ": a log axis starts above 0 Hz (or give --frequency-axis linear)"};
        }
        axis.low = low;
        axis.high = high;
    }
    return axis;
}

FrequencyAxis ResolveFrequencyAxis(FrequencyAxis axis, uint32_t sampleRate) {
    const double nyquist = sampleRate / 2.0;
    // A negative low end means not given. At 44100 Hz a log axis then starts at 20 Hz; at a rate
    // of 30 Hz, half the rate is 15, so it starts at 7.5 and stays below the top.
    if (axis.low < 0.0) {
        axis.low = axis.logarithmic ? std::min(kLogLow, nyquist / 2) : 0.0;
    }
    if (axis.high <= 0.0 || axis.high > nyquist) {
        axis.high = nyquist;
    }
    // Can still happen after ReadFrequencyAxis accepted the range: 30000-40000 at 44100 Hz has its
    // top cut to 22050, below its low end.
    if (axis.low >= axis.high) {
        char text[96];
        std::snprintf(text, sizeof text, "%g Hz is not below half the rate (%g Hz)", axis.low,
                      nyquist);
        throw CliError{"--frequency-range: " + std::string(text)};
    }
    return axis;
}

double AxisFrequency(const FrequencyAxis& axis, double fraction) {
    if (axis.logarithmic) {
        // Equal steps of `fraction` multiply the frequency equally: halfway between 20 and 20000
        // Hz is about 632 Hz.
        return axis.low * std::pow(axis.high / axis.low, fraction);
    }
    return axis.low + (axis.high - axis.low) * fraction;
}

double AxisFraction(const FrequencyAxis& axis, double hertz) {
    if (axis.logarithmic) {
        // Zero and below have no logarithm, so -1 places them under the axis. Other frequencies
        // outside the range are not clamped and give fractions below 0 or above 1.
        return hertz <= 0.0 ? -1.0 : std::log(hertz / axis.low) / std::log(axis.high / axis.low);
    }
    return (hertz - axis.low) / (axis.high - axis.low);
}

std::vector<double> AxisTicks(const FrequencyAxis& axis) {
    std::vector<double> ticks;
    if (axis.logarithmic) {
        // Starts at the power of ten at or below the low end: from 20 Hz that is 10, whose first
        // tick is dropped by the range test, leaving 20, 50, 100 and so on.
        for (double power = std::pow(10.0, std::floor(std::log10(axis.low))); power <= axis.high;
             power *= 10) {
            for (double factor : {1.0, 2.0, 5.0}) {
                const double f = factor * power;
                // The small tolerance keeps a tick that rounding puts just outside an end of the
                // axis.
                if (f >= axis.low * (1 - 1e-9) && f <= axis.high * (1 + 1e-9)) {
                    ticks.push_back(f);
                }
            }
        }
        return ticks;
    }
    const double step = NiceStep(axis.high - axis.low, kMostLinearTicks);
    // The first multiple of `step` at or above the low end; subtracting 1e-9 keeps a low end that
    // is itself a multiple from being rounded up to the next.
    for (double f = std::ceil(axis.low / step - 1e-9) * step; f <= axis.high + step * 1e-6;
         f += step) {
        ticks.push_back(std::fabs(f) < step * 1e-9 ? 0.0 : f); // 0 Hz, not -0
    }
    return ticks;
}

} // namespace cli
