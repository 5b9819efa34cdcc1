// The user's input as this build keeps it: the keyboard focus, the mouse
// capture, a virtual mouse cursor in screen coordinates, and key states that
// programs and tests set. Nothing routes the mouse here: a test sends mouse
// messages to the window it means, and the capture only records who asked.
#include "win32/native.h"
#include "win32/window_core.h"

#include <map>

namespace {

struct InputState {
    HWND focus = nullptr;
    HWND capture = nullptr;
    POINT cursor{0, 0};
    std::map<int, SHORT> keys;
};

InputState& Input() {
    static InputState state;
    return state;
}

} // namespace

namespace win32 {

void ForgetFocusOf(HWND window) {
    if (Input().focus == window) {
        Input().focus = nullptr;
    }
    if (Input().capture == window) {
        Input().capture = nullptr;
    }
}

} // namespace win32

// WM_KILLFOCUS to the window losing the focus, then WM_SETFOCUS to the one
// gaining it; returns the previous focus.
extern "C" HWND WINAPI SetFocus(HWND window) {
    if (window != nullptr && win32::WindowOrError(window) == nullptr) {
        return nullptr;
    }
    const HWND previous = Input().focus;
    if (previous == window) {
        return previous;
    }
    Input().focus = window;
    if (win32::FindWindowRecord(previous) != nullptr) {
        SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    }
    if (window != nullptr && Input().focus == window) {
        SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

extern "C" HWND WINAPI GetFocus(void) {
    return Input().focus;
}

// WM_CAPTURECHANGED to the window losing the capture (lParam: the new one);
// returns the previous capture.
extern "C" HWND WINAPI SetCapture(HWND window) {
    if (window != nullptr && win32::WindowOrError(window) == nullptr) {
        return nullptr;
    }
    const HWND previous = Input().capture;
    Input().capture = window;
    if (previous != window && win32::FindWindowRecord(previous) != nullptr) {
        SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    }
    return previous;
}

extern "C" BOOL WINAPI ReleaseCapture(void) {
    SetCapture(nullptr);
    return TRUE;
}

extern "C" HWND WINAPI GetCapture(void) {
    return Input().capture;
}

extern "C" BOOL WINAPI GetCursorPos(LPPOINT point) {
    if (point == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *point = Input().cursor;
    return TRUE;
}

extern "C" BOOL WINAPI SetCursorPos(int x, int y) {
    Input().cursor = {x, y};
    return TRUE;
}

extern "C" SHORT WINAPI GetKeyState(int virtualKey) {
    const auto& keys = Input().keys;
    auto it = keys.find(virtualKey);
    return it != keys.end() ? it->second : 0;
}

void Win32SetKeyState(int virtualKey, SHORT state) {
    win32::Guarded<bool>(false, [&] {
        Input().keys[virtualKey] = state;
        return true;
    });
}
