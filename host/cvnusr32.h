// CVNUSR32.dll, the host's user-interface library: the preset dialog, the
// progress display, the custom controls and their scroll procedures, the UI
// fonts. Standard Windows calling convention.
#pragma once

#include <windows.h>

#include "host/host_records.h"
#include "host/preset_dialog_request.h"

extern "C" {

// Runs the tool's dialog inside the host's preset dialog. Negative: cancelled;
// otherwise the request's record holds the accepted parameters.
LONG WINAPI PresetDialogBox(HWND parent, PresetDialogRequest* request);

// mode 0 for an operation (owner null), 18 for a preview (owner: the dialog).
constexpr LONG kProgressModeOperation = 0;
constexpr LONG kProgressModePreview = 18;
LONG WINAPI ProgressPrepare(HWND owner, ProgressRecord* progress, LONG reserved1, LONG reserved2,
                            LONG mode);
// Starts a display of range `total` (caption null: keep the caption).
LONG WINAPI ProgressInitEx(LONG reserved, ProgressRecord* progress, LPCSTR caption, LONG total);
// Nonzero: go on; 0: the user cancelled.
LONG WINAPI ProgressUpdateEx(ProgressRecord* progress, LONG reserved, LONG position, LONG mode);
LONG WINAPI ProgressEnd(ProgressRecord* progress);
LONG WINAPI ProgressUnprepare(ProgressRecord* progress);

// The new value of a custom control after a scroll notification.
LONG WINAPI Spinner_DefScrollProc(UINT message, WPARAM wParam, HWND control, LONG smallStep,
                                  LONG largeStep, LONG current);
LONG WINAPI Fader_DefScrollProc(UINT message, WPARAM wParam, HWND control, LONG smallStep,
                                LONG largeStep);
LONG WINAPI Trackbar_DefScrollProc(UINT message, WPARAM wParam, HWND control, LONG smallStep,
                                   LONG largeStep);
HFONT WINAPI CvGetUIFont(LONG index);

} // extern "C"
