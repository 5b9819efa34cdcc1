// The dialog procedure of template 101, "Simple Synthesis", driven by the
// host's preset dialog, and the preview it runs.
#pragma once

#include <windows.h>

#include "tools/simple/simple_ids.h"
#include "tools/simple/simple_params.h"

INT_PTR CALLBACK SimpleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Empties the host's preview document and renders the record into it from
// frame 0, at the preview document's rate. 1 when the space was inserted and
// the render finished, else 0. No undo, no list fixing.
int PreviewSimpleWaveform(HWND dialog, const SimpleParams* record);
