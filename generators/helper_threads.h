// The few thread services of the sine pool (sine_pool.cpp): helper threads,
// one lock, a word on which idle helpers sleep until another thread wakes
// them, and a condition under the lock on which the render thread waits for
// a batch (helper_threads_native.cpp: the standard library's threads and
// lock, and the kernel's futex for the word). The native build alone has
// them; the DLL has no helpers (sine_pool_serial.cpp).
//
// Helpers are started when a render first needs them and live on between
// renders. They end when the process's statics are destroyed
// (HelperThreadsStopping() turns true, every sleeper is woken, each is joined).
#pragma once

#include <cstdint>

constexpr int32_t kMaxHelperThreads = 15;

// The body of a helper; `index` 0 .. kMaxHelperThreads - 1. Called without the
// lock; returning ends the thread.
using HelperBody = void (*)(int32_t index);

// Starts helper `index`. False: the system refused a thread.
bool StartHelperThread(HelperBody body, int32_t index);

void LockHelpers();
void UnlockHelpers();

// A helper's sleep: it reads the mark, looks a last time for work, and sleeps
// only while no thread has woken helpers since it read the mark (the sleep
// may also end without a cause).
uint32_t HelperWakeMark();
void SleepUntilWoken(uint32_t mark);
// Wakes one sleeping helper; false when none was asleep.
bool WakeOneHelper();

// With the lock held. The render thread: waits until woken by WakeRenderThread.
void WaitForHelperResult();
void WakeRenderThread();

// True once the process is ending the helpers (any thread, no lock needed).
bool HelperThreadsStopping();

// The processors this process may run on (its affinity), at least 1.
int32_t AvailableProcessors();

// A steady clock in microseconds, for timing a wait.
int64_t SteadyMicroseconds();
