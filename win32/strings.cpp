// The KERNEL32 string functions of the subset. Windows guards them against bad
// pointers; here a null pointer is the one bad pointer they survive.
#include <windows.h>

#include "win32/ansi_text.h"

extern "C" LPSTR WINAPI lstrcpyA(LPSTR destination, LPCSTR source) {
    if (destination == nullptr || source == nullptr) {
        return nullptr;
    }
    LPSTR out = destination;
    while ((*out++ = *source++) != '\0') {
    }
    return destination;
}

// Copies at most maxLength - 1 characters and always terminates (maxLength 0
// writes nothing).
extern "C" LPSTR WINAPI lstrcpynA(LPSTR destination, LPCSTR source, int maxLength) {
    if (destination == nullptr || source == nullptr) {
        return nullptr;
    }
    LPSTR out = destination;
    int room = maxLength;
    while (room > 1 && *source != '\0') {
        *out++ = *source++;
        --room;
    }
    if (room > 0) {
        *out = '\0';
    }
    return destination;
}

extern "C" int WINAPI lstrlenA(LPCSTR text) {
    if (text == nullptr) {
        return 0;
    }
    int length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    return length;
}

// Case-insensitive in code page 1252, ordered by byte value after lower-casing
// (not the linguistic order of the Windows locale).
extern "C" int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b) {
    return win32::AnsiCompareNoCase(a, b);
}
