/*
 * Turns option text into the scaled integers that fields hold, and such integers back into text.
 * Decimal input is read by myatof, behind IsDialogNumber's check for empty text, while whole
 * numbers go through strtoll. The two parsers throw CliError with the option's name in front, and
 * the predicates just answer false. Going back to text, the functions divide integers, so no
 * floating-point error reaches the result.
 */
#include "cli/options/typed_values.h"

#include "cli/cli_error.h"
#include "host/cvnkrn32.h"
#include "host/level_floor.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace cli {

namespace {

// Tenths beyond this are clamped before conversion; the dialog clamps further.
constexpr double kTenthsLimit = 1000000.0;

bool IsMinusInfinity(const std::string& text) {
    return strcasecmp(text.c_str(), "-inf") == 0 || strcasecmp(text.c_str(), "-inf.") == 0 ||
           strcasecmp(text.c_str(), "-infinity") == 0;
}

} // namespace

bool IsDialogNumber(const std::string& text) {
    double value = 0.0;
    return !text.empty() && myatof(text.c_str(), &value) == 0;
}

int32_t ParseDecibelTenths(const std::string& option, const std::string& text) {
    // Tested before the number parser, so the accepted spellings of minus infinity never depend on
    // what myatof makes of them.
    if (IsMinusInfinity(text)) {
        return kSilentLevel;
    }
    double decibels = 0.0;
    if (!IsDialogNumber(text) || myatof(text.c_str(), &decibels) != 0) {
        throw CliError{option + ": '" + text + "' is not a level in decibels (e.g. -12.5 or -inf)"};
    }
    // "-12.25" gives -122.5 and so -123. The clamp below must come before the cast, because
    // converting a double outside int32_t's range is undefined.
    double tenths = std::round(decibels * 10.0); // halves away from zero
    if (tenths > kTenthsLimit) {
        tenths = kTenthsLimit;
    } else if (tenths < -kTenthsLimit) {
        tenths = -kTenthsLimit;
    }
    return static_cast<int32_t>(tenths);
}

bool HasDigitsBeyond(const std::string& text, int32_t scale) {
    double number = 0.0;
    if (!IsDialogNumber(text) || myatof(text.c_str(), &number) != 0) {
        return false;
    }
    const double units = number * scale;
    // With scale 1000, "1.001" lies about 1e-13 from 1001 and passes as kept; with scale 10,
    // "0.25" gives 2.5, half a unit from a whole number, and returns true.
    return std::fabs(units - std::round(units)) > kTypedRounding;
}

std::string DecimalsKept(int32_t scale) {
    int decimals = 0;
    for (; scale > 1; scale /= 10) {
        ++decimals;
    }
    return decimals == 0 ? std::string("whole numbers")
                         : std::to_string(decimals) + (decimals == 1 ? " decimal" : " decimals");
}

bool IsDigits(const std::string& text, size_t most) {
    if (text.empty() || text.size() > most) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

int64_t ParseWholeNumber(const std::string& option, const std::string& text, int64_t minimum,
                         int64_t maximum) {
    const std::string range = std::to_string(minimum) + " to " + std::to_string(maximum);
    if (text.empty()) {
        throw CliError{option + ": a whole number from " + range + " is needed"};
    }
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // strtoll skips leading blanks; looking at the first character refuses " 5". A lone "-"
    // converts nothing, leaves `end` at the sign and is refused by the next test.
    const bool signOrDigit = text[0] == '-' || text[0] == '+' || (text[0] >= '0' && text[0] <= '9');
    if (!signOrDigit || *end != '\0' || errno == ERANGE) {
        throw CliError{option + ": '" + text + "' is not a whole number"};
    }
    if (value < minimum || value > maximum) {
        throw CliError{option + ": " + text + " is out of range (" + range + ")"};
    }
    return value;
}

std::string TypedDecimal(uint32_t value, int decimals) {
    // Holds up to 10^9, so `decimals` may be at most 9.
    uint32_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%u.%0*u", value / scale, decimals, value % scale);
    std::string typed = text;
    // The point stops this loop before it reaches zeros of the whole part: 2000 with 2 decimals
    // goes from "20.00" to "20." and then "20".
    while (typed.back() == '0') {
        typed.pop_back();
    }
    if (typed.back() == '.') {
        typed.pop_back();
    }
    return typed;
}

std::string TenthsText(int32_t tenths) {
    char text[32];
    // The sign is printed separately because -5 / 10 is 0 and would lose it; -5 becomes "-0.5".
    const int32_t magnitude = tenths < 0 ? -tenths : tenths;
    std::snprintf(text, sizeof text, "%s%d.%d", tenths < 0 ? "-" : "", magnitude / 10,
                  magnitude % 10);
    return text;
}

std::string DecibelsText(int32_t tenths) {
    return tenths <= kSilentLevel ? "-inf" : TenthsText(tenths);
}

int DecimalsOfScale(int32_t scale) {
    int decimals = 0;
    for (; scale > 1; scale /= 10) {
        ++decimals;
    }
    return decimals;
}

} // namespace cli
