// The DTMF/MF tool's constants in one place: its tool-table row, its dialog
// request and the control ids of dialog template 102 (resources/dtmf_dialog.rc).
// Used by the tool table, the dialog and cvnsyn. Constants only: no includes
// beyond <cstdint>, so that any layer may read it.
#pragma once

#include <cstdint>

inline constexpr uint32_t kToneToolId = 317;
inline constexpr uint32_t kToneTemplateId = 102;
inline constexpr uint32_t kToneDescriptionId = 102; // string table
inline constexpr char kToneItemText[] = "DTMF/MF Tones...";
inline constexpr char kToneTitle[] = "DTMF/MF Tones"; // dialog, undo step, progress
// The host's preset store keeps the 111-byte record under this format.
inline constexpr char kToneFieldFormat[] = "%u%u%u%u%d%u%u%81s%2s";

// Controls of template 102.
inline constexpr int kToneLengthEdit = 200; // seconds
inline constexpr int kToneLengthSpinner = 201;
inline constexpr int kToneBreakEdit = 202; // seconds
inline constexpr int kToneBreakSpinner = 203;
inline constexpr int kToneAmplitudeFader = 204; // -960..0 tenths of a dB
inline constexpr int kToneAmplitudeReadout = 205;
inline constexpr int kToneDtmfRadio = 206; // radio pair 206/207: the checked id is the style
inline constexpr int kToneMfRadio = 207;
inline constexpr int kToneDialStringEdit = 208; // at most 80 characters
inline constexpr int kTonePauseEdit = 209;      // seconds
inline constexpr int kTonePauseSpinner = 210;
inline constexpr int kTonePauseCharacterEdit = 211; // one character
inline constexpr int kToneDialStringLabel = 212;    // names the keys of the style
inline constexpr int kToneFadeCheck = 213;          // check box
inline constexpr int kToneInsertList = 214;         // combo box

// The record's two text fields, which the dialog's edits limit to one less.
inline constexpr uint32_t kDialStringBytes = 81;    // 80 characters and the NUL
inline constexpr uint32_t kPauseCharacterBytes = 2; // one character and the NUL

// A seconds field is read from at most 19 characters.
inline constexpr int kToneEditBufferBytes = 20;
