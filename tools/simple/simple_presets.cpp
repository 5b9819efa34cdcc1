#include "tools/simple/simple_presets.h"

// {insertPosition, shape, lengthMs, amplitude, frequency}: every row a sine at
// -12.0 dB inserted at the end of the file.
const SimplePreset SimpleToolPresets[kSimplePresetCount] = {
    {nullptr, {1, 0, 1000, -120, 6000}},
    {"440 Hz sync tone (5 seconds)", {1, 0, 5000, -120, 44000}},
    {"1 kHz sync tone (5 seconds)", {1, 0, 5000, -120, 100000}},
    {"Middle C reference (3 seconds)", {1, 0, 3000, -120, 26163}},
};
