// The FM tool's constants in one place: its tool-table row, its dialog request
// and the control ids of dialog template 100. Used by the tool table, the
// dialog and cvnsyn. Constants only: no includes beyond <cstdint>, so that any
// layer may read it.
#pragma once

#include <cstdint>

inline constexpr uint32_t kFmToolId = 318;
inline constexpr uint32_t kFmTemplateId = 100;
inline constexpr uint32_t kFmDescriptionId = 100; // string table
inline constexpr char kFmItemText[] = "FM...";
inline constexpr char kFmTitle[] = "FM Synthesis"; // dialog, undo step, progress
// The host's preset store keeps the 348-byte patch under this format: the
// patch's three words, then four operators of five words and eight envelope
// points.
inline constexpr char kFmFieldFormat[] =
    "%u%u%lu"
    "%u%d%u%u%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu"
    "%u%d%u%u%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu"
    "%u%d%u%u%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu"
    "%u%d%u%u%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu";
static_assert(sizeof(kFmFieldFormat) - 1 == 259);

// Controls of template 100 (kFm<Role><Kind>, as in the other tools).
inline constexpr int kFmLengthEdit = 100; // lengthMs in seconds, three decimals
inline constexpr int kFmLengthSpinner = 101;
inline constexpr int kFmFrequencyEdit = 105; // the current operator's frequency in hertz
inline constexpr int kFmFrequencySpinner = 106;
inline constexpr int kFmShapeList = 107;      // combo box of the six shapes
inline constexpr int kFmAmplitudeFader = 108; // tenths of a dB
inline constexpr int kFmAmplitudeReadout = 109;
inline constexpr int kFmEnvelope = 110;              // the current operator's envelope editor
inline constexpr int kFmLengthReadout = 111;         // the time axis's end: the length
inline constexpr int kFmConfigurationTrackbar = 112; // 1..13
inline constexpr int kFmFeedbackTrackbar = 114;      // tenths of a percent
inline constexpr int kFmFeedbackReadout = 115;
inline constexpr int kFmConfigurationPicture = 116; // the configuration's diagram
inline constexpr int kFmResetButton = 117;          // resets the current envelope
inline constexpr int kFmInsertList = 118;           // combo box
inline constexpr int kFmFrequencyLabel = 119;
inline constexpr int kFmConfigurationLabel = 120;
inline constexpr int kFmStatusReadout = 121;  // the envelope editor's point under the mouse
inline constexpr int kFmFirstAxisLabel = 130; // 130..134: the envelope's axis labels
inline constexpr int kFmLastAxisLabel = 134;
inline constexpr int kFmOperator1Radio = 140; // 140..143: the current operator, 1..4
inline constexpr int kFmOperator4Radio = 143;

// Text buffer of a typed number: at most 29 characters are read.
inline constexpr int kFmEditBufferBytes = 30;
