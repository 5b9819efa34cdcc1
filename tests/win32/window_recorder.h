// A window class whose procedure records every message it gets, for the
// tests of the window core.
#pragma once

#include <windows.h>

#include <vector>

struct RecordedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<RecordedMessage>& RecordedMessages();
// The messages of one kind (or of all kinds with 0) recorded for `window`.
std::vector<UINT> MessagesOf(HWND window);
// Registers (once) the global class "Recorder" with `cbWndExtra` 16.
LPCSTR RecorderClass();
HWND CreateRecorder(HWND parent, DWORD style, int id, RECT rect);
