// The controls of dialog template 100, the FM dialog's state, and the moves of
// single fields between an FM patch and the controls.
#pragma once

#include <windows.h>

#include "tools/fm/fm_ids.h"
#include "tools/fm/fm_patch.h"

#include <cstdint>

// The host's control under which the configuration group hangs.
constexpr int kHostAnchorControl = 70;

// The dialog's state; the host shows one dialog at a time. Between a show and
// a read the current operator's values live in the controls and the other
// three in workingOperators, which carries them into whatever record the host
// asks the dialog to fill.
struct FmDialogState {
    Operator workingOperators[kFmOperatorCount];
    uint32_t currentOperator; // 0..3: the operator the per-operator controls show
    int32_t previewRunning;   // the status line is left alone meanwhile
    UINT_PTR statusTimer;     // the 750 ms timer, 0 when none runs
};
extern FmDialogState FmDialog;

// Writes the field of control `id` (100, 105, 107, 108, 110, 112, 114 or 118)
// into its controls and readouts: TRUE, or FALSE doing nothing for any other id.
// Showing 112 also enables the operators' radio buttons that the configuration
// uses and selects operator 1, storing the current operator's edits first.
BOOL ShowFmControl(HWND dialog, const FmPatch* patch, int id);

// Reads control `id` (the same ids) into its field of the patch: TRUE, or
// FALSE for any other id. No clamping: validation follows. Per-operator fields
// go through workingOperators, so the patch receives all four operators.
BOOL ReadFmControl(HWND dialog, FmPatch* patch, int id);
