// MessageBoxA has no one to ask in this build: it writes the caption and text
// on stderr and answers IDOK.
#include <windows.h>

#include <cstdio>

extern "C" int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    (void)owner;
    (void)type;
    std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "Error",
                 text != nullptr ? text : "");
    return IDOK;
}
