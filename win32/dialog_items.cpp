// The dialog item helpers: controls found by id among the dialog's own
// children, their texts, numbers and check states.
#include "win32/window_core.h"

#include <climits>
#include <cstdint>

extern "C" HWND WINAPI GetDlgItem(HWND dialog, int id) {
    const win32::Window* record = win32::WindowOrError(dialog);
    if (record == nullptr) {
        return nullptr;
    }
    for (HWND child : record->children) {
        const win32::Window* control = win32::FindWindowRecord(child);
        if (control != nullptr && static_cast<int>(control->idOrMenu) == id) {
            return child;
        }
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

// The id of a child window; 0 for a top-level one.
extern "C" int WINAPI GetDlgCtrlID(HWND window) {
    const win32::Window* record = win32::WindowOrError(window);
    if (record == nullptr || !win32::IsChildWindow(*record)) {
        return 0;
    }
    return static_cast<int>(record->idOrMenu);
}

extern "C" LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? SendMessageA(control, message, wParam, lParam) : 0;
}

// At most bufferSize - 1 characters, always terminated; returns their count.
extern "C" UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int bufferSize) {
    if (buffer != nullptr && bufferSize > 0) {
        buffer[0] = '\0';
    }
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? static_cast<UINT>(GetWindowTextA(control, buffer, bufferSize)) : 0;
}

extern "C" BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? SetWindowTextA(control, text) : FALSE;
}

// Leading blanks are skipped and reading stops at the first character that is
// not a digit; no digits, or a value out of range, is a failure (0).
extern "C" UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated != nullptr) {
        *translated = FALSE;
    }
    char text[64];
    if (GetDlgItem(dialog, id) == nullptr) {
        return 0;
    }
    GetDlgItemTextA(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    bool negative = false;
    if (*p == '-' && isSigned) {
        negative = true;
        ++p;
    } else if (*p == '+') {
        ++p;
    }
    if (*p < '0' || *p > '9') {
        return 0;
    }
    uint64_t magnitude = 0;
    const uint64_t limit = isSigned ? (negative ? uint64_t{1} << 31 : INT_MAX) : UINT_MAX;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(*p - '0');
        if (magnitude > limit) {
            return 0;
        }
    }
    if (translated != nullptr) {
        *translated = TRUE;
    }
    return negative ? static_cast<UINT>(0u - static_cast<uint32_t>(magnitude))
                    : static_cast<UINT>(magnitude);
}

extern "C" BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[16];
    wsprintfA(text, isSigned ? "%d" : "%u", value);
    return SetDlgItemTextA(dialog, id, text);
}

extern "C" BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) {
        return FALSE;
    }
    SendMessageA(control, BM_SETCHECK, check, 0);
    return TRUE;
}

extern "C" UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

// Checks checkId and unchecks every other button of the ids first..last.
extern "C" BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    if (win32::WindowOrError(dialog) == nullptr) {
        return FALSE;
    }
    for (int id = firstId; id <= lastId; ++id) {
        if (HWND control = GetDlgItem(dialog, id)) {
            SendMessageA(control, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return TRUE;
}
