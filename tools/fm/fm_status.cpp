#include "tools/fm/fm_dialog.h"

#include "host/cvnkrn32.h"
#include "plugin/float_state.h"
#include "plugin/preset_dialog.h"
#include "tools/fm/fm_controls.h"

#include <cmath>

void FormatEnvelopeStatus(HWND dialog, char* text, int32_t position, int32_t level) {
    FmPatch* patch = static_cast<FmPatch*>(DialogRequest(dialog)->record);
    ReadFmControl(dialog, patch, kFmLengthEdit);
    const uint32_t ms = patch->lengthMs;

    const double fraction = level * 0.01;
    const int32_t tenths = static_cast<int32_t>(fraction * 1000.0); // tenths of a percent
    // Tenths of a dB; a level at or below 0 has none (the editor's levels
    // start at 0, and the logarithm of a negative number is no number).
    const int32_t decibels =
        fraction > 0.0 ? static_cast<int32_t>(200.0 * std::log10(fraction)) : kSilentLevel;
    // The point's time in milliseconds, rounded. The length may be a typed one
    // not yet validated: 64 bits hold any 32-bit length at any 16-bit position.
    const int64_t time = static_cast<int64_t>(ms * (position * 0.002) + 0.5);

    char format[64];
    CallHost(InternationalizeFmt, format, "%ld#%.03ld", '#', ',');
    char timeText[32];
    wsprintfA(timeText, format, static_cast<LONG>(time / 1000), static_cast<LONG>(time % 1000));

    const int32_t dbTenth = decibels % 10 < 0 ? -(decibels % 10) : decibels % 10;
    if (tenths == 0) {
        CallHost(InternationalizeFmt, format, "%d#%u %% (-Inf. dB) at %s", '#', ',');
        wsprintfA(text, format, 0, 0u, timeText);
    } else if (decibels < 0 && decibels / 10 == 0) {
        // -0.1 .. -0.9 dB: the sign that a whole part of 0 would lose.
        CallHost(InternationalizeFmt, format, "%d#%u %% (-0#%u dB) at %s", '#', ',');
        wsprintfA(text, format, tenths / 10, static_cast<uint32_t>(tenths % 10),
                  static_cast<uint32_t>(dbTenth), timeText);
    } else {
        CallHost(InternationalizeFmt, format, "%d#%u %% (%d#%u dB) at %s", '#', ',');
        wsprintfA(text, format, tenths / 10, static_cast<uint32_t>(tenths % 10), decibels / 10,
                  static_cast<uint32_t>(dbTenth), timeText);
    }
}
