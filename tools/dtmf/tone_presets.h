// The tone tool's built-in presets. Row 0, without a name, is the default
// record that the process function starts from.
#pragma once

#include "tools/dtmf/tone_params.h"

struct TonePreset {
    const char* name; // null: no name (row 0)
    ToneParams params;
};

constexpr int kTonePresetCount = 5;
extern const TonePreset ToneToolPresets[kTonePresetCount];
