// The messages that the host's preset dialog sends to a tool's dialog
// procedure while it is open (lParam: a record of the tool's type). The
// procedure answers each with its result in DWLP_MSGRESULT and returns TRUE.
#pragma once

#include <windows.h>

constexpr UINT kMsgLoadOrRead =
    0x600;                       // wParam n: load built-in preset n; 0xFFFF: read the controls
constexpr UINT kMsgShow = 0x601; // validate, then show the record
constexpr UINT kMsgValidate = 0x602;
constexpr UINT kMsgPreview = 0x604; // render the record into the request's preview document
constexpr WORD kReadAllControls = 0xFFFF;
