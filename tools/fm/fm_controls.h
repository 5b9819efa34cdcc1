// The controls of dialog template 100, the FM dialog's state, and the moves of
// single fields between an FM patch and the controls.
#pragma once

#include <windows.h>

#include "tools/fm/fm_patch.h"

#include <cstdint>

constexpr int kFmLengthEdit = 100; // lengthMs in seconds, three decimals
constexpr int kFmLengthSpinner = 101;
constexpr int kFmFrequencyEdit = 105; // the current operator's frequency in hertz
constexpr int kFmFrequencySpinner = 106;
constexpr int kFmShapeList = 107;
constexpr int kFmAmplitudeFader = 108; // tenths of a dB
constexpr int kFmAmplitudeReadout = 109;
constexpr int kFmEnvelope = 110; // the current operator's envelope, patch units
constexpr int kFmLengthAxisEnd = 111;
constexpr int kFmConfigurationTrackbar = 112;
constexpr int kFmFeedbackTrackbar = 114; // tenths of a percent
constexpr int kFmFeedbackReadout = 115;
constexpr int kFmConfigurationDiagram = 116;
constexpr int kFmResetButton = 117;
constexpr int kFmInsertList = 118;
constexpr int kFmFrequencyLabel = 119;
constexpr int kFmConfigurationLabel = 120;
constexpr int kFmEnvelopeStatus = 121;
constexpr int kFmFirstAxisLabel = 130; // 130..134: "100 %", "50 %", "0 %", "0", "Length (seconds)"
constexpr int kFmLastAxisLabel = 134;
constexpr int kFmFirstOperatorButton = 140; // 140..143: operators 1..4
constexpr int kFmLastOperatorButton = 143;
// The host's control under which the configuration group hangs.
constexpr int kHostAnchorControl = 70;

// Text buffer of a typed number: at most 29 characters are read.
constexpr int kFmEditBufferBytes = 30;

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
