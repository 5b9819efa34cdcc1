// The helper threads of the Windows build: CreateThread, a slim reader/writer
// lock taken exclusively and condition variables, all of which need no
// set-up or tear-down, so the DLL's entry point has nothing to do for them.
// Each helper holds a reference to this module from before it starts; after
// kHelperIdleMs without work it may end, giving the reference back with
// FreeLibraryAndExitThread, so the host can unload the DLL only once no helper
// runs its code.
#ifdef _WIN32

#include "generators/helper_threads.h"

#include <windows.h>

namespace {

constexpr DWORD kHelperIdleMs = 2000;

SRWLOCK HelperLock = SRWLOCK_INIT;
CONDITION_VARIABLE HelperWork = CONDITION_VARIABLE_INIT;
CONDITION_VARIABLE HelperResult = CONDITION_VARIABLE_INIT;

struct HelperStart {
    HelperBody body;
    int32_t index;
    HMODULE module;
};
HelperStart HelperStarts[kMaxHelperThreads];

DWORD WINAPI RunHelperThread(LPVOID parameter) {
    const HelperStart start = *static_cast<const HelperStart*>(parameter);
    start.body(start.index);
    FreeLibraryAndExitThread(start.module, 0);
    return 0;
}

} // namespace

bool StartHelperThread(HelperBody body, int32_t index) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(&RunHelperThread), &module)) {
        return false;
    }
    // The slot is the helper's until it ends; a new helper of the same index
    // is started only after the pool has seen the old one leave its body.
    HelperStarts[index] = HelperStart{body, index, module};
    HANDLE thread = CreateThread(nullptr, 64 * 1024, RunHelperThread, &HelperStarts[index],
                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (thread == nullptr) {
        FreeLibrary(module);
        return false;
    }
    CloseHandle(thread);
    return true;
}

void LockHelpers() {
    AcquireSRWLockExclusive(&HelperLock);
}

void UnlockHelpers() {
    ReleaseSRWLockExclusive(&HelperLock);
}

bool WaitForHelperWork() {
    if (SleepConditionVariableSRW(&HelperWork, &HelperLock, kHelperIdleMs, 0)) {
        return true;
    }
    return GetLastError() != ERROR_TIMEOUT;
}

void WakeHelpers() {
    WakeAllConditionVariable(&HelperWork);
}

void WaitForHelperResult() {
    SleepConditionVariableSRW(&HelperResult, &HelperLock, INFINITE, 0);
}

void WakeRenderThread() {
    WakeConditionVariable(&HelperResult);
}

bool HelperThreadsStopping() {
    return false;
}

int32_t AvailableProcessors() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) {
        return 1;
    }
    int32_t count = 0;
    for (; process != 0; process &= process - 1) {
        ++count;
    }
    return count < 1 ? 1 : count;
}

int64_t SteadyMicroseconds() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<int64_t>(static_cast<long double>(now.QuadPart) * 1000000.0L /
                                static_cast<long double>(frequency.QuadPart));
}

#endif
