// The dialog procedure of template 101, "Simple Synthesis", driven by the
// host's preset dialog.
#pragma once

#include <windows.h>

#include "tools/simple/simple_ids.h"
#include "tools/simple/simple_params.h"

INT_PTR CALLBACK SimpleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
