// The few thread services of the sine pool (sine_pool.cpp): helper threads,
// one lock, and two conditions under it, one on which idle helpers wait for
// work and one on which the render thread waits for a batch: the standard
// library's (helper_threads_native.cpp). The native build alone has them; the
// DLL has no helpers (sine_pool_serial.cpp).
//
// Helpers are started on the render thread when a render first needs them and
// live on between renders. They end when the process's statics are destroyed
// (HelperThreadsStopping() turns true, each is woken and joined).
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

// With the lock held. Helpers: waits until woken by WakeHelpers. False when it
// returned after an idle time with nobody waking it.
bool WaitForHelperWork();
void WakeHelpers();

// With the lock held. The render thread: waits until woken by WakeRenderThread.
void WaitForHelperResult();
void WakeRenderThread();

// With the lock held: true once the process is ending the helpers.
bool HelperThreadsStopping();

// The processors this process may run on (its affinity), at least 1.
int32_t AvailableProcessors();

// A steady clock in microseconds, for timing a wait.
int64_t SteadyMicroseconds();
