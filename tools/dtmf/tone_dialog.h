// The dialog procedure of template 102 inside the host's preset dialog.
#pragma once

#include <windows.h>

// TRUE for WM_INITDIALOG, for WM_COMMAND from the style buttons and for the
// host's messages 0x600, 0x601, 0x602 and 0x604 (their results go through
// DWLP_MSGRESULT); FALSE for everything else, WM_VSCROLL included.
INT_PTR CALLBACK ToneDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
