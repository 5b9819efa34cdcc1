// The helper threads of the native build: std::thread, std::mutex and
// std::condition_variable. The helpers are joined when the process's statics
// are destroyed.

#include "generators/helper_threads.h"

#include <sched.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct NativeHelpers {
    std::mutex lock;
    std::condition_variable work;
    std::condition_variable result;
    std::thread threads[kMaxHelperThreads];
    bool stopping = false;

    ~NativeHelpers() {
        {
            std::lock_guard<std::mutex> held(lock);
            stopping = true;
        }
        work.notify_all();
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

bool WaitForHelperWork() {
    WaitHeld(Helpers().work);
    return true;
}

void WakeHelpers() {
    Helpers().work.notify_all();
}

void WaitForHelperResult() {
    WaitHeld(Helpers().result);
}

void WakeRenderThread() {
    Helpers().result.notify_one();
}

bool HelperThreadsStopping() {
    return Helpers().stopping;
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
