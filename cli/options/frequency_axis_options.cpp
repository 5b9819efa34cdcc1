/*
 * Turns the two frequency options into a plot axis, or throws CliError with the reason. The kind
 * of axis is read first, because whether a range may start at 0 depends on it. An option left out
 * keeps what FrequencyAxis starts with.
 */
#include "cli/options/frequency_axis_options.h"

#include "cli/cli_error.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace cli {

namespace {

bool ReadHertz(const std::string& text, double* hertz) {
    // strtod would read an empty text as 0 with nothing left over, and would take hexadecimal such
    // as 0x10.
    if (text.empty() || text.find_first_of("xX") != std::string::npos) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    *hertz = std::strtod(text.c_str(), &end);
    // The whole text must be used up. strtod also accepts "inf" and "nan", which isfinite refuses,
    // and reports an overflow through errno.
    return *end == '\0' && errno == 0 && std::isfinite(*hertz) && *hertz >= 0.0;
}

} // namespace

const char kFrequencyAxisHelp[] =
    "  --frequency-axis log|linear\n"
    "                       the spectrogram's frequency axis: log (the default; from\n"
    "                       20 Hz, each octave the same height) or linear (from 0 Hz)\n"
    "  --frequency-range LOW-HIGH\n"
    "                       the spectrogram from LOW to HIGH hertz (HIGH at most half\n"
    "                       the rate; LOW above 0 on a log axis)\n";

plot::FrequencyAxis ReadFrequencyAxis(const CommandLine& line) {
    plot::FrequencyAxis axis;
    if (const std::string* kind = LastValue(line, "--frequency-axis")) {
        if (*kind != "log" && *kind != "linear") {
            throw CliError{"--frequency-axis: '" + *kind + "' is not one of log, linear"};
        }
        axis.logarithmic = *kind == "log";
    }
    if (const std::string* range = LastValue(line, "--frequency-range")) {
        // The first dash splits the range: "20-2000" gives 20 and 2000. "-5-100" leaves an empty
        // LOW and is refused, as is an exponent with a minus sign in LOW.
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
        // "0-2000" is therefore taken on a linear axis only.
        if (axis.logarithmic && low <= 0.0) {
            throw CliError{"--frequency-range: " + *range +
                           ": a log axis starts above 0 Hz (or give --frequency-axis linear)"};
        }
        axis.low = low;
        axis.high = high;
    }
    return axis;
}

} // namespace cli
