// The window records of the subset and the helpers shared by the files that
// implement USER32's window functions. A window handle is a number that is
// never reused, so a handle kept past DestroyWindow finds no record rather
// than another window. Everything runs on one (the user-interface) thread.
// Internal to the Win32 subset.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win32 {

struct WindowClass {
    std::string name; // as registered; compared case-insensitively
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int windowExtra = 0; // cbWndExtra bytes
    HINSTANCE instance = nullptr;
    bool system = false; // a predefined class (Button, Edit, ...)
    int windows = 0;     // live windows of the class
};

// Local classes of `instance` first, then the CS_GLOBALCLASS ones, then the
// predefined ones. `name` may be an atom (MAKEINTATOM).
WindowClass* FindWindowClass(LPCSTR name, HINSTANCE instance);

struct Window {
    HWND handle = nullptr;
    WindowClass* windowClass = nullptr;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR idOrMenu = 0; // the control id of a child, the menu of a top-level window
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<unsigned char> extra; // cbWndExtra bytes, zeroed at creation
    std::string text;
    HWND parent = nullptr;      // of a child window
    HWND owner = nullptr;       // of a top-level window
    std::vector<HWND> children; // z-order, top first: creation order unless moved
    RECT rect{};                // in the parent's client coordinates, or on the screen
    bool destroying = false;
    bool dialog = false; // made by the dialog manager: its DWLP_ slots are pointer-sized
};

// The record of a live window, or null.
Window* FindWindowRecord(HWND window);
// Fails with ERROR_INVALID_WINDOW_HANDLE when `window` names no live window.
Window* WindowOrError(HWND window);
// The siblings of a window in z-order: its parent's children, or the
// top-level windows.
std::vector<HWND>& Siblings(const Window& window);
std::vector<HWND>& TopLevelWindows();
bool IsChildWindow(const Window& window);
// True when `descendant` is `ancestor` or lies inside it (through parents).
bool IsSelfOrDescendant(HWND ancestor, HWND descendant);

// The non-client frame: 1 pixel of border with WS_BORDER (which WS_CAPTION
// includes) and a caption bar of kCaptionHeight pixels with WS_CAPTION.
constexpr LONG kCaptionHeight = 18;
RECT NonClientInsets(DWORD style);
// The screen position of the top-left corner of the client area.
POINT ClientOriginOnScreen(const Window& window);

// Removes what other parts keep for a window that is going: timers, posted
// messages, focus and capture.
void ForgetTimersOf(HWND window);
void ForgetPostedMessagesOf(HWND window);
void ForgetFocusOf(HWND window);

// The predefined classes' window procedures.
LRESULT CALLBACK ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sends WM_COMMAND with (id, code) and the control to the control's parent.
void NotifyParent(HWND control, WORD code);

// Runs `body`, turning an exception (out of memory) into `failure` with
// ERROR_NOT_ENOUGH_MEMORY: nothing is thrown across the Win32 interface.
template <typename Result, typename Body> Result Guarded(Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return failure;
    }
}

} // namespace win32
