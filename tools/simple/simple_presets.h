// The Simple tool's built-in presets. Row 0 has no name: it is the default
// record that the process function starts from.
#pragma once

#include "tools/simple/simple_params.h"

struct SimplePreset {
    const char* name; // null for row 0
    SimpleParams params;
};

constexpr uint32_t kSimplePresetCount = 4;
extern const SimplePreset SimpleToolPresets[kSimplePresetCount];
