// The phases at which the batches of a modulated sine end (modulated_ahead.h),
// handed from the thread that walks one batch to the thread that walks the
// next: the walk is one chain of additions, but it need not run on the render
// thread. Batch s is walked from the phase after batch s - 1.
//
// An entry holds the phase after batch `tag`; batch s writes entry
// s % kPhaseChainEntries. A batch may be computed twice at once (a helper
// that the system holds up, and the render thread in its place): the first to
// claim the entry writes it, the other leaves it. The same phase is written
// either way, as both walk the same additions from the same phase.
//
// No entry can be written again while the batch that needs it may still be
// computed for the render: with kSineSlots slots in flight, batch s - 1 +
// kPhaseChainEntries is not submitted before batch s is released. Only a
// helper whose batch the render thread has already computed and released can
// find its entry written again; it sees that (the tag has moved on) and its
// values, which nobody reads, are left undone.
#pragma once

#include "generators/sine_pool.h"

#include <atomic>
#include <cstdint>

constexpr uint32_t kPhaseChainEntries = kSineSlots + 1;

struct PhaseChainEntry {
    // 2 s + 1: the phase of batch s is in place; 2 s: it is being written;
    // -1: never written.
    std::atomic<int64_t> tag;
    std::atomic<double> phase;
};
static_assert(std::atomic<int64_t>::is_always_lock_free &&
              std::atomic<double>::is_always_lock_free);

struct PhaseChain {
    PhaseChainEntry entries[kPhaseChainEntries];
    std::atomic<bool> ending; // the render ends: nobody waits for a batch any more
};

// A pause in a loop that polls another thread's progress: after kSpinPolls
// polls the processor is offered to other threads at each poll, so that a
// thread the system has taken off its processor (the one being waited for,
// on a busy system) gets it back sooner.
constexpr int32_t kSpinPolls = 256;
void WaitPause(int32_t polls);

// Empties every entry, before the render's first batch is submitted.
void ClearPhaseChain(PhaseChain& chain);

// The phase after batch `batch` is `phase`, unless another thread has claimed
// the entry first.
void PublishPhase(PhaseChain& chain, int64_t batch, double phase);

// The phase after batch `batch` into `phase`, waiting until it is written.
// False: the entry has moved on to a later batch, or the render ends.
bool AwaitPhase(PhaseChain& chain, int64_t batch, double& phase);
