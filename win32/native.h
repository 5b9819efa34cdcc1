// Controls of the native Win32 subset that Windows itself does not offer. Hosts
// and tests use them to fix the clock and the keyboard, to link modules into one
// program in place of loading DLLs, and to pump the timers. Native build only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// GetTickCount returns `ticks` from now on, until released.
void Win32FixTickCount(DWORD ticks);
void Win32ReleaseTickCount();
// Moves a fixed clock forward (due timers then fire at the next PeekMessage).
void Win32AdvanceTickCount(DWORD milliseconds);

// GetKeyState(virtualKey) returns `state` from now on (negative: the key is down).
void Win32SetKeyState(int virtualKey, SHORT state);

// A module linked into the program, found by LoadLibraryA under its file name
// (compared case-insensitively). LoadLibraryA calls `entry` with
// DLL_PROCESS_ATTACH on the first load, FreeLibrary with DLL_PROCESS_DETACH on
// the last. Its resources are a compiled .res file (as windres -O res writes it).
struct Win32LinkedExport {
    const char* name;
    FARPROC address;
};
struct Win32LinkedModule {
    const char* fileName;
    const unsigned char* resources;
    size_t resourceSize;
    BOOL(WINAPI* entry)(HINSTANCE instance, DWORD reason, LPVOID reserved);
    const Win32LinkedExport* exports;
    size_t exportCount;
};
void Win32RegisterLinkedModule(const Win32LinkedModule* module);

// The instance of a module made from compiled resources alone (a host's own
// templates, for instance). Lives until the end of the program.
HINSTANCE Win32ResourceModule(const unsigned char* resources, size_t size);

// Gives the program's own module (GetModuleHandleA(NULL)) compiled resources;
// without them it has none. Resource handles found in it before stay valid
// only until the next call.
void Win32SetProgramResources(const unsigned char* resources, size_t size);

// Whether EndDialog has been called on `dialog`, and with which result. A
// host that runs a dialog modally polls this between messages.
BOOL Win32DialogEnded(HWND dialog, INT_PTR* result);

// The module and integer resource id that LoadBitmapA loaded `bitmap` from.
BOOL Win32BitmapResource(HBITMAP bitmap, HMODULE* module, UINT* id);

// MessageBoxA: the answer of the next box (IDOK, IDYES, IDNO, ...), in the
// order set; without one, a box answers with its default button. What each box
// said and how it was answered, until Win32ForgetMessageBoxes.
struct Win32MessageBoxSeen {
    std::string text;
    UINT type;
    int answer;
};
void Win32AnswerNextMessageBox(int answer);
const std::vector<Win32MessageBoxSeen>& Win32MessageBoxesSeen();
void Win32ForgetMessageBoxes();
