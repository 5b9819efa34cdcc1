// The controls of dialog template 102 and the per-field show and read
// functions that move one ToneParams field into or out of its controls.
#pragma once

#include <windows.h>

#include "tools/dtmf/tone_params.h"

constexpr uint32_t kToneDialogTemplate = 102;

// Control ids of template 102.
constexpr int kIdToneLength = 200; // edit, seconds
constexpr int kIdToneSpinner = 201;
constexpr int kIdBreakLength = 202; // edit, seconds
constexpr int kIdBreakSpinner = 203;
constexpr int kIdAmplitudeFader = 204; // -960..0 tenths of a dB
constexpr int kIdAmplitudeReadout = 205;
constexpr int kIdStyleDtmf = 206; // radio pair 206/207: the id is the style
constexpr int kIdStyleMf = 207;
constexpr int kIdDialString = 208;  // edit, at most 80 characters
constexpr int kIdPauseLength = 209; // edit, seconds
constexpr int kIdPauseSpinner = 210;
constexpr int kIdPauseCharacter = 211;  // edit, one character
constexpr int kIdDialStringLabel = 212; // names the keys of the style
constexpr int kIdFadeEdges = 213;       // check box
constexpr int kIdInsertPosition = 214;  // combo box

// The keys each style offers, as the dial-string label lists them.
extern const char kDtmfKeyList[]; // "1234567890ABCD*#"
extern const char kMfKeyList[];   // "1234567890ABC*#"

// The millisecond field behind seconds edit 200, 202 or 209 (the record is
// packed, so it is reached by value, never by pointer).
uint32_t SecondsFieldValue(const ToneParams& params, int editId);
void SetSecondsFieldValue(ToneParams& params, int editId, uint32_t milliseconds);

// Writes the field that control `id` shows (200, 202, 204, 206, 208, 209, 211,
// 213, 214; 206 stands for the radio pair). 1, or 0 for an unknown id.
int ShowToneControl(HWND dialog, const ToneParams& params, int id);
// Reads control `id` into its field; the same ids. 1, or 0 for an unknown id.
int ReadToneControl(HWND dialog, ToneParams& params, int id);
