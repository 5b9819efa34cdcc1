#include "tools/dtmf/tone_presets.h"

// Every preset: -12.0 dB, faded edges, at the end of the file, "," pauses.
const TonePreset ToneToolPresets[kTonePresetCount] = {
    {nullptr, {kToneStyleDtmf, 200, 100, 200, -120, 1, 1, "1234567890ABCD*#", ","}},
    {"Entire DTMF range (1234567890ABCD*#)",
     {kToneStyleDtmf, 200, 100, 200, -120, 1, 1, "1234567890ABCD*#", ","}},
    {"Entire MF range (1234567890ABC*#)",
     {kToneStyleMf, 200, 100, 200, -120, 1, 1, "1234567890ABC*#", ","}},
    {"Mary had a little lamb",
     {kToneStyleDtmf, 100, 100, 200, -120, 1, 1, "3212333,222,333,3212333,22321", ","}},
    {"Ostrel, Inc.", {kToneStyleDtmf, 200, 100, 200, -120, 1, 1, "(555) 014-7720", ","}},
};
