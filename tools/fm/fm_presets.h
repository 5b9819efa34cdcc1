// The FM tool's built-in patches. Row 0 has no name: it is the default patch
// that the process function starts from. Rows 1..17 are the named presets of
// the host's preset dialog.
#pragma once

#include "tools/fm/fm_patch.h"

struct FmPreset {
    const char* name; // null for row 0
    FmPatch patch;
};

constexpr uint32_t kFmPresetCount = 18;
extern const FmPreset FmToolPresets[kFmPresetCount];
