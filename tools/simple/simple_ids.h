// The Simple tool's constants in one place: its tool-table row, its dialog
// request and the control ids of dialog template 101 (resources/simple_dialog.rc).
// Used by the tool table, the dialog and cvnsyn. Constants only: no includes
// beyond <cstdint>, so that any layer may read it.
#pragma once

#include <cstdint>

inline constexpr uint32_t kSimpleToolId = 319;
inline constexpr uint32_t kSimpleTemplateId = 101;
inline constexpr uint32_t kSimpleDescriptionId = 101; // string table
inline constexpr char kSimpleItemText[] = "Simple...";
inline constexpr char kSimpleTitle[] = "Simple Synthesis"; // dialog, undo step, progress
// The host's preset store keeps the 20-byte record under this format.
inline constexpr char kSimpleFieldFormat[] = "%u%u%lu%d%lu";

// Controls of template 101.
inline constexpr int kSimpleLengthEdit = 100; // seconds, three decimals
inline constexpr int kSimpleLengthSpinner = 101;
inline constexpr int kSimpleFrequencyEdit = 105; // hertz, two decimals
inline constexpr int kSimpleFrequencySpinner = 106;
inline constexpr int kSimpleShapeList = 107;      // combo box of the six shapes
inline constexpr int kSimpleAmplitudeFader = 108; // tenths of a dB
inline constexpr int kSimpleAmplitudeReadout = 109;
inline constexpr int kSimpleInsertList = 110; // combo box
inline constexpr int kSimpleFrequencyLabel = 111;

// Text buffer of a typed number: at most 19 characters are read.
inline constexpr int kSimpleEditBufferBytes = 20;
