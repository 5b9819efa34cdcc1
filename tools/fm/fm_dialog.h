// The dialog procedure of template 100, "FM Synthesis", driven by the host's
// preset dialog, and the helpers it is built from.
#pragma once

#include <windows.h>

#include "tools/fm/fm_patch.h"

#include <cstdint>

INT_PTR CALLBACK FmDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The status line for the envelope editor's point (position in 500ths of the
// length, level in percent), as "50.0 % (-6.0 dB) at 0.500" in the user's
// number format. The length is read from its edit first, so a typed length
// counts. `text` holds at least kFmStatusBytes.
constexpr int kFmStatusBytes = 96;
void FormatEnvelopeStatus(HWND dialog, char* text, int32_t position, int32_t level);

// Moves the configuration label, diagram and trackbar under the host's
// control 70 (in the dialog, or else in the window that holds it), keeping
// their sizes; without that control, under the template's own controls, and
// the dialog grows to hold them.
void PlaceConfigurationControls(HWND dialog);
