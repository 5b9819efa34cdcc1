// DefWindowProcA and CallWindowProcA. The default procedure keeps the window
// text (set at WM_NCCREATE from the creation name) and closes a window by
// destroying it; every other message it answers with 0.
#include "win32/window_core.h"

#include <cstring>

extern "C" LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    win32::Window* record = win32::FindWindowRecord(window);
    if (record == nullptr) {
        return 0;
    }
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (create != nullptr && create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName)) {
            return win32::Guarded<LRESULT>(FALSE, [&]() -> LRESULT {
                record->text = create->lpszName;
                return TRUE;
            });
        }
        return TRUE;
    }
    case WM_SETTEXT:
        return win32::Guarded<LRESULT>(FALSE, [&]() -> LRESULT {
            const char* text = reinterpret_cast<const char*>(lParam);
            record->text = text != nullptr ? text : "";
            return TRUE;
        });
    case WM_GETTEXT: {
        // Copies at most wParam - 1 characters and terminates; returns the count.
        char* buffer = reinterpret_cast<char*>(lParam);
        if (buffer == nullptr || wParam == 0) {
            return 0;
        }
        const size_t count = record->text.size() < wParam - 1 ? record->text.size() : wParam - 1;
        std::memcpy(buffer, record->text.data(), count);
        buffer[count] = '\0';
        return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(record->text.size());
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    default:
        return 0;
    }
}

extern "C" LRESULT WINAPI CallWindowProcA(WNDPROC procedure, HWND window, UINT message,
                                          WPARAM wParam, LPARAM lParam) {
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}
