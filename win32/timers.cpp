// Window timers, delivered as WM_TIMER by PeekMessageA once GetTickCount has
// reached them. As in Windows, a late timer produces one WM_TIMER, not one per
// missed period, and the period is at least 10 ms.
#include "win32/message_queue.h"
#include "win32/window_core.h"

#include <cstdint>

namespace {

constexpr UINT kMinimumPeriod = 10;         // ms
constexpr UINT kMaximumPeriod = 0x7FFFFFFF; // ms

struct Timer {
    HWND window;
    UINT_PTR id;
    UINT period; // ms
    TIMERPROC procedure;
    DWORD due; // GetTickCount value
};

std::vector<Timer>& Timers() {
    static std::vector<Timer> timers;
    return timers;
}

// Compared across the 32-bit wrap of the tick counter.
bool Reached(DWORD now, DWORD due) {
    return static_cast<int32_t>(now - due) >= 0;
}

Timer* Find(HWND window, UINT_PTR id) {
    for (Timer& timer : Timers()) {
        if (timer.window == window && timer.id == id) {
            return &timer;
        }
    }
    return nullptr;
}

} // namespace

namespace win32 {

void ForgetTimersOf(HWND window) {
    auto& timers = Timers();
    for (auto it = timers.begin(); it != timers.end();) {
        it = it->window == window ? timers.erase(it) : it + 1;
    }
}

bool TakeDueTimer(const MessageFilter& filter, bool remove, MSG& message) {
    const DWORD now = GetTickCount();
    Timer* chosen = nullptr;
    for (Timer& timer : Timers()) {
        if (!Reached(now, timer.due) || !FilterMatches(filter, timer.window, WM_TIMER)) {
            continue;
        }
        // The one due longest goes first; ties keep the order of setting.
        if (chosen == nullptr || static_cast<int32_t>(timer.due - chosen->due) < 0) {
            chosen = &timer;
        }
    }
    if (chosen == nullptr) {
        return false;
    }
    message = MSG{};
    message.hwnd = chosen->window;
    message.message = WM_TIMER;
    message.wParam = chosen->id;
    message.lParam = reinterpret_cast<LPARAM>(chosen->procedure);
    message.time = now;
    GetCursorPos(&message.pt);
    if (remove) {
        chosen->due = now + chosen->period;
    }
    return true;
}

} // namespace win32

// A window's timer of the same id is replaced. Without a window the id is
// the given one only when it names an existing thread timer; otherwise a new
// one is chosen.
extern "C" UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
    if (window != nullptr && win32::WindowOrError(window) == nullptr) {
        return 0;
    }
    const UINT period = elapse < kMinimumPeriod   ? kMinimumPeriod
                        : elapse > kMaximumPeriod ? kMaximumPeriod
                                                  : elapse;
    if (window == nullptr && (id == 0 || Find(nullptr, id) == nullptr)) {
        id = 1;
        while (Find(nullptr, id) != nullptr) {
            ++id;
        }
    }
    const DWORD due = GetTickCount() + period;
    if (Timer* existing = Find(window, id)) {
        existing->period = period;
        existing->procedure = procedure;
        existing->due = due;
        return window != nullptr && id == 0 ? 1 : id;
    }
    return win32::Guarded<UINT_PTR>(0, [&]() -> UINT_PTR {
        Timers().push_back({window, id, period, procedure, due});
        return window != nullptr && id == 0 ? 1 : id;
    });
}

extern "C" BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
    auto& timers = Timers();
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->window == window && it->id == id) {
            timers.erase(it);
            return TRUE;
        }
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}
