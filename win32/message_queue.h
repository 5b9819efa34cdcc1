// The filters that PeekMessageA applies to posted messages and timers alike.
// Internal to the Win32 subset.
#pragma once

#include <windows.h>

namespace win32 {

struct MessageFilter {
    HWND window; // null: any; (HWND)-1: only messages without a window
    UINT first;  // first == last == 0: any message
    UINT last;
};

bool FilterMatches(const MessageFilter& filter, HWND window, UINT message);

// The next due timer that passes the filter, as a WM_TIMER message. With
// `remove` its next period starts now.
bool TakeDueTimer(const MessageFilter& filter, bool remove, MSG& message);

} // namespace win32
