// Enabled and visible states (WS_DISABLED, WS_VISIBLE) with their
// notifications, the menu handle, and painting, which this build does not do.
#include "win32/window_core.h"

// Reads and changes the enabled and visible bits in a window record's style, and sends the
// matching message only after the bit has changed, so a handler that asks sees the new state.
// EnableWindow and ShowWindow return the previous state and send nothing when the request changes
// nothing. The two queries use the plain lookup, which leaves the last error alone; the functions
// that go through WindowOrError set it for an unknown handle. InvalidateRect and UpdateWindow just
// report success.
extern "C" BOOL WINAPI EnableWindow(HWND window, BOOL enable) {
    win32::Window* record = win32::WindowOrError(window);
    if (record == nullptr) {
        return FALSE;
    }
    const bool wasDisabled = (record->style & WS_DISABLED) != 0;
    // True when the request matches the current state: enable = 1 on an enabled window compares
    // false with false and returns FALSE without a message.
    if (wasDisabled == !enable) {
        return wasDisabled ? TRUE : FALSE;
    }
    if (enable) {
        record->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        record->style |= WS_DISABLED;
        // The focus may sit on a child, so the check climbs from the focus window up to this one.
        if (win32::IsSelfOrDescendant(window, GetFocus())) {
            SetFocus(nullptr); // a disabled window keeps no keyboard focus
        }
    }
    SendMessageA(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

extern "C" BOOL WINAPI IsWindowEnabled(HWND window) {
    win32::Window* record = win32::FindWindowRecord(window);
    return record != nullptr && (record->style & WS_DISABLED) == 0;
}

// Returns whether the window was visible before.
extern "C" BOOL WINAPI ShowWindow(HWND window, int command) {
    win32::Window* record = win32::WindowOrError(window);
    if (record == nullptr) {
        return FALSE;
    }
    const bool wasVisible = (record->style & WS_VISIBLE) != 0;
    // Every command other than SW_HIDE counts as showing; minimizing and maximizing are not told
    // apart.
    const bool show = command != SW_HIDE;
    if (show != wasVisible) {
        if (show) {
            record->style |= WS_VISIBLE;
        } else {
            record->style &= ~static_cast<DWORD>(WS_VISIBLE);
        }
        SendMessageA(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    }
    return wasVisible ? TRUE : FALSE;
}

// Visible when the window and every parent have WS_VISIBLE.
extern "C" BOOL WINAPI IsWindowVisible(HWND window) {
    win32::Window* record = win32::FindWindowRecord(window);
    while (record != nullptr) {
        if ((record->style & WS_VISIBLE) == 0) {
            return FALSE;
        }
        if (!win32::IsChildWindow(*record)) {
            return TRUE;
        }
        record = win32::FindWindowRecord(record->parent);
    }
    return FALSE;
}

extern "C" HMENU WINAPI GetMenu(HWND window) {
    win32::Window* record = win32::WindowOrError(window);
    // For a child the same field holds its control ID, which must not be handed out as a menu
    // handle.
    if (record == nullptr || win32::IsChildWindow(*record)) {
        return nullptr;
    }
    return reinterpret_cast<HMENU>(record->idOrMenu);
}

extern "C" BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    (void)window;
    (void)rect;
    (void)erase;
    return TRUE;
}

extern "C" BOOL WINAPI UpdateWindow(HWND window) {
    (void)window;
    return TRUE;
}
