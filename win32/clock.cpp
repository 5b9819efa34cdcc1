// GetTickCount: milliseconds since the program started, wrapping at 32 bits,
// unless a test has fixed it. Sleep really waits; it does not move a fixed
// clock.
#include "win32/native.h"

#include <chrono>
#include <thread>

namespace {

struct TickClock {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool fixed = false;
    DWORD fixedTicks = 0;
    DWORD offset = 0; // added by Win32AdvanceTickCount to the running clock
};

TickClock& Clock() {
    static TickClock clock;
    return clock;
}

} // namespace

extern "C" DWORD WINAPI GetTickCount(void) {
    TickClock& clock = Clock();
    if (clock.fixed) {
        return clock.fixedTicks;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - clock.start);
    return static_cast<DWORD>(static_cast<uint64_t>(elapsed.count())) + clock.offset;
}

extern "C" void WINAPI Sleep(DWORD milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Win32FixTickCount(DWORD ticks) {
    Clock().fixed = true;
    Clock().fixedTicks = ticks;
}

void Win32ReleaseTickCount() {
    Clock().fixed = false;
}

void Win32AdvanceTickCount(DWORD milliseconds) {
    TickClock& clock = Clock();
    if (clock.fixed) {
        clock.fixedTicks += milliseconds; // wraps like the real counter
    } else {
        clock.offset += milliseconds;
    }
}
