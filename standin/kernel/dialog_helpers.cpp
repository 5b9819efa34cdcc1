// The kernel's helpers for dialog controls.
#include "host/cvnkrn32.h"
#include "standin/host_log.h"

#include <cstdarg>
#include <cstdint>

// Logs the unexpanded format, then expands it and returns the length from wvsprintfA. A null
// format returns 0 and leaves the control's text alone.
extern "C" LONG CDECL CvSetDlgItemText(HWND dialog, int id, LPCSTR format, ...) {
    try {
        if (standin::HostLogging()) {
            standin::LogHostCall("CvSetDlgItemText", {id}, format);
        }
        if (format == nullptr) {
            return 0;
        }
        // wsprintf writes at most 1024 characters and the terminating zero.
        char text[1025] = {};
        va_list arguments;
        va_start(arguments, format);
        const int length = wvsprintfA(text, format, arguments);
        va_end(arguments);
        SetDlgItemTextA(dialog, id, text);
        return length;
    } catch (...) {
        return 0;
    }
}

extern "C" LONG WINAPI DlgWhichRadioButton(HWND dialog, int first, int last, int fallback) {
    try {
        if (standin::HostLogging()) {
            standin::LogHostCall("DlgWhichRadioButton", {first, last, fallback});
        }
    } catch (...) {
    }
    // Both ends are included and the first checked button wins. The 64-bit counter can step past a
    // last of INT_MAX, where an int would overflow; a last below first goes straight to the
    // fallback.
    for (int64_t id = first; id <= last; ++id) {
        if (IsDlgButtonChecked(dialog, static_cast<int>(id)) == BST_CHECKED) {
            return static_cast<LONG>(id);
        }
    }
    return fallback;
}
