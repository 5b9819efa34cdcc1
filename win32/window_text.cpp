// The window text functions, which go through the window's own procedure
// (WM_GETTEXT, WM_GETTEXTLENGTH, WM_SETTEXT), as for windows of the calling
// thread in Windows.
#include "win32/window_core.h"

extern "C" int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    if (win32::WindowOrError(window) == nullptr) {
        return 0;
    }
    return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(bufferSize),
                                         reinterpret_cast<LPARAM>(buffer)));
}

extern "C" int WINAPI GetWindowTextLengthA(HWND window) {
    if (win32::WindowOrError(window) == nullptr) {
        return 0;
    }
    return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

extern "C" BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
    if (win32::WindowOrError(window) == nullptr) {
        return FALSE;
    }
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}
