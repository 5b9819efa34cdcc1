// Amplitudes in tenths of a decibel as linear percentages of full scale, and
// the amplitude read-out of the dialogs.
#include "standin/kernel/documents.h"
#include "standin/kernel/float_state.h"
#include "standin/kernel/number_text.h"

#include "host/cvnkrn32.h"
#include "host/level_floor.h"
#include "standin/host_log.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// 10^(level / 200) x 10^(decimals + 2): the percentage scaled by 10^decimals,
// halves away from zero, 0 at the silent level; at most 0xFFFFFFFF.
DWORD PercentFromLevel(LONG level, LONG decimals) {
    if (level <= kSilentLevel) {
        return 0;
    }
    const standin::KernelFloatState arithmetic;
    const double scaled = std::pow(10.0, level / 200.0) * std::pow(10.0, decimals + 2.0);
    const double rounded = std::floor(scaled + 0.5);
    if (!(rounded < 4294967296.0)) {
        return 0xFFFFFFFFu;
    }
    return static_cast<DWORD>(rounded);
}

} // namespace

extern "C" DWORD WINAPI CvGetPercentFromdB(LONG level, LONG decimals, LONG mode, LONG reserved) {
    try {
        if (standin::HostLogging()) {
            standin::LogHostCall("CvGetPercentFromdB", {level, decimals, mode, reserved});
        }
    } catch (...) {
    }
    return PercentFromLevel(level, decimals);
}

// The read-out has two lines: the level in dB with one decimal, and the
// percentage of full scale with `decimals` decimals in parentheses, both with
// the user's separators:
//   "-12.0 dB\n(25.12 %)"      "0.0 dB\n(100.00 %)"
// At `floor` and below the level is "-Inf." and the percentage zero:
//   "-Inf. dB\n(0.00 %)"
extern "C" LONG WINAPI CvFormatdBPercent(LPSTR buffer, LONG level, LONG decimals, LONG mode,
                                         LONG floor) {
    try {
        if (standin::HostLogging()) {
            standin::LogHostCall("CvFormatdBPercent", {level, decimals, mode, floor});
        }
    } catch (...) {
    }
    if (buffer == nullptr) {
        return 0;
    }
    if (decimals < 0) {
        decimals = 0;
    } else if (decimals > 6) {
        decimals = 6;
    }
    const char decimal = standin::DecimalSeparator();
    const bool silent = level <= floor || level <= kSilentLevel;

    char decibels[32];
    if (silent) {
        std::snprintf(decibels, sizeof decibels, "-Inf.");
    } else {
        const int64_t magnitude = level < 0 ? -int64_t{level} : int64_t{level};
        std::snprintf(decibels, sizeof decibels, "%s%lld%c%lld", level < 0 ? "-" : "",
                      static_cast<long long>(magnitude / 10), decimal,
                      static_cast<long long>(magnitude % 10));
    }

    // The whole percent grouped by thousands (room for the separators), then the decimals.
    const DWORD scaled = silent ? 0 : PercentFromLevel(level, decimals);
    DWORD divisor = 1;
    for (LONG i = 0; i < decimals; ++i) {
        divisor *= 10;
    }
    char whole[32];
    std::snprintf(whole, sizeof whole, "%lu", static_cast<unsigned long>(scaled / divisor));
    standin::GroupThousands(whole);
    char percent[48];
    if (decimals > 0) {
        std::snprintf(percent, sizeof percent, "%s%c%0*lu", whole, decimal,
                      static_cast<int>(decimals), static_cast<unsigned long>(scaled % divisor));
    } else {
        std::snprintf(percent, sizeof percent, "%s", whole);
    }
    const int length = std::sprintf(buffer, "%s dB\n(%s %%)", decibels, percent);
    return length;
}
