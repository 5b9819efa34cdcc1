// Sent and posted messages. SendMessageA calls the window procedure at once;
// PostMessageA queues a message that PeekMessageA returns (posted messages
// first, then WM_TIMER for due timers) and DispatchMessageA delivers. The
// queue of a window that is destroyed is emptied with it.
#include "win32/message_queue.h"
#include "win32/window_core.h"

#include <deque>

namespace {

std::deque<MSG>& Queue() {
    static std::deque<MSG> queue;
    return queue;
}

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    GetCursorPos(&msg.pt);
    return msg;
}

bool IsLetter(WPARAM key) {
    return key >= 'A' && key <= 'Z';
}

} // namespace

namespace win32 {

bool FilterMatches(const MessageFilter& filter, HWND window, UINT message) {
    if (filter.window == reinterpret_cast<HWND>(-1)) {
        if (window != nullptr) {
            return false;
        }
    } else if (filter.window != nullptr && !IsSelfOrDescendant(filter.window, window)) {
        return false;
    }
    return (filter.first == 0 && filter.last == 0) ||
           (message >= filter.first && message <= filter.last);
}

void ForgetPostedMessagesOf(HWND window) {
    auto& queue = Queue();
    for (auto it = queue.begin(); it != queue.end();) {
        it = it->hwnd == window ? queue.erase(it) : it + 1;
    }
}

} // namespace win32

extern "C" LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    win32::Window* record = win32::WindowOrError(window);
    if (record == nullptr) {
        return 0;
    }
    return CallWindowProcA(record->procedure, window, message, wParam, lParam);
}

extern "C" BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && win32::WindowOrError(window) == nullptr) {
        return FALSE;
    }
    return win32::Guarded<BOOL>(FALSE, [&] {
        Queue().push_back(MakeMessage(window, message, wParam, lParam));
        return TRUE;
    });
}

extern "C" BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT first, UINT last,
                                    UINT remove) {
    if (message == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const win32::MessageFilter filter{window, first, last};
    auto& queue = Queue();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (win32::FilterMatches(filter, it->hwnd, it->message)) {
            *message = *it;
            if ((remove & PM_REMOVE) != 0) {
                queue.erase(it);
            }
            return TRUE;
        }
    }
    return win32::TakeDueTimer(filter, (remove & PM_REMOVE) != 0, *message) ? TRUE : FALSE;
}

// Posts WM_CHAR for the keys that make characters without a keyboard layout:
// letters (lower case unless Shift is down), digits, space, Enter, Escape,
// Tab and Backspace.
extern "C" BOOL WINAPI TranslateMessage(const MSG* message) {
    if (message == nullptr || message->message != WM_KEYDOWN) {
        return FALSE;
    }
    const WPARAM key = message->wParam;
    WPARAM character = 0;
    if (IsLetter(key)) {
        character = GetKeyState(VK_SHIFT) < 0 ? key : key - 'A' + 'a';
    } else if ((key >= '0' && key <= '9') || key == VK_SPACE || key == VK_RETURN ||
               key == VK_ESCAPE || key == VK_TAB || key == VK_BACK) {
        character = key;
    } else {
        return FALSE;
    }
    return PostMessageA(message->hwnd, WM_CHAR, character, message->lParam);
}

// A WM_TIMER carrying a timer procedure calls it instead of the window's.
extern "C" LRESULT WINAPI DispatchMessageA(const MSG* message) {
    if (message == nullptr) {
        return 0;
    }
    if (message->message == WM_TIMER && message->lParam != 0) {
        auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
        procedure(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
        return 0;
    }
    if (message->hwnd == nullptr) {
        return 0;
    }
    return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
}
