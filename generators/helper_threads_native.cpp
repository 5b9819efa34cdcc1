// The helper threads of the native build: std::thread, std::mutex and
// std::condition_variable, and a futex (Linux) as the word idle helpers sleep
// on. The helpers are joined when the process's statics are destroyed.

#include "generators/helper_threads.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct NativeHelpers {
    std::mutex lock;
    std::condition_variable result;
    std::thread threads[kMaxHelperThreads];
    std::atomic<bool> stopping{false};
    // Counts the wake-ups; a helper sleeps while it holds the mark it read.
    std::atomic<uint32_t> wakeWord{0};

    // The futex operation `op` on the wake word; the kernel reads the word as
    // the 32-bit integer that std::atomic<uint32_t> holds.
    long Futex(int op, uint32_t value) {
        static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) &&
                      std::atomic<uint32_t>::is_always_lock_free);
        return syscall(SYS_futex, reinterpret_cast<uint32_t*>(&wakeWord), op, value, nullptr,
                       nullptr, 0);
    }

    ~NativeHelpers() {
        stopping.store(true);
        wakeWord.fetch_add(1);
        Futex(FUTEX_WAKE_PRIVATE, static_cast<uint32_t>(INT_MAX));
        for (std::thread& thread : threads) {
            if (thread.joinable()) {
                thread.join();
            }
        }
    }
};

NativeHelpers& Helpers() {
    static NativeHelpers helpers;
    return helpers;
}

// Waits on `condition` with the lock that the caller holds, and holds it again
// on return.
void WaitHeld(std::condition_variable& condition) {
    std::unique_lock<std::mutex> held(Helpers().lock, std::adopt_lock);
    condition.wait(held);
    held.release();
}

} // namespace

bool StartHelperThread(HelperBody body, int32_t index) {
    std::thread& thread = Helpers().threads[index];
    if (thread.joinable()) {
        // A helper that returned on its own earlier.
        thread.join();
    }
    try {
        thread = std::thread(body, index);
    } catch (...) {
        return false;
    }
    return true;
}

void LockHelpers() {
    Helpers().lock.lock();
}

void UnlockHelpers() {
    Helpers().lock.unlock();
}

uint32_t HelperWakeMark() {
    return Helpers().wakeWord.load();
}

void SleepUntilWoken(uint32_t mark) {
    // Returns at once when the word no longer holds the mark.
    Helpers().Futex(FUTEX_WAIT_PRIVATE, mark);
}

bool WakeOneHelper() {
    NativeHelpers& helpers = Helpers();
    helpers.wakeWord.fetch_add(1);
    return helpers.Futex(FUTEX_WAKE_PRIVATE, 1) > 0;
}

void WaitForHelperResult() {
    WaitHeld(Helpers().result);
}

void WakeRenderThread() {
    Helpers().result.notify_one();
}

bool HelperThreadsStopping() {
    return Helpers().stopping.load(std::memory_order_relaxed);
}

int32_t AvailableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        return 1;
    }
    const int count = CPU_COUNT(&set);
    return count < 1 ? 1 : count;
}

int64_t SteadyMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
