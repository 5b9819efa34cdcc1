// The helper threads of the native build: std::thread, std::mutex and
// std::condition_variable. The helpers are joined when the process's statics
// are destroyed.
#ifndef _WIN32

#include "generators/helper_threads.h"

#include <sched.h>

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
    NativeHelpers& helpers = Helpers();
    std::unique_lock<std::mutex> held(helpers.lock, std::adopt_lock);
    helpers.work.wait(held);
    held.release();
    return true;
}

void WakeHelpers() {
    Helpers().work.notify_all();
}

void WaitForHelperResult() {
    NativeHelpers& helpers = Helpers();
    std::unique_lock<std::mutex> held(helpers.lock, std::adopt_lock);
    helpers.result.wait(held);
    held.release();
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

#endif
