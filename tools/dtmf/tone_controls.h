// The per-field show and read functions that move one ToneParams field into
// or out of its controls of dialog template 102 (ids in tone_ids.h).
#pragma once

#include <windows.h>

#include "tools/dtmf/tone_ids.h"
#include "tools/dtmf/tone_params.h"

// The millisecond field behind seconds edit 200, 202 or 209 (the record is
// packed, so a field is read and written whole, never through a pointer to it).
uint32_t SecondsFieldValue(const ToneParams* params, int editId);
void SetSecondsFieldValue(ToneParams* params, int editId, uint32_t milliseconds);

// Writes the field that control `id` shows (200, 202, 204, 206, 208, 209, 211,
// 213, 214; 206 stands for the radio pair). 1, or 0 for an unknown id.
int ShowToneControl(HWND dialog, const ToneParams* params, int id);
// Reads control `id` into its field; the same ids. 1, or 0 for an unknown id.
int ReadToneControl(HWND dialog, ToneParams* params, int id);
