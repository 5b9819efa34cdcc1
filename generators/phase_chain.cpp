#include "generators/phase_chain.h"

#if !defined(_WIN32)
#include <sched.h>
#endif

// (The DLL takes no batches ahead, so it never waits here.)
void WaitPause(int32_t polls) {
#if defined(__i386__) || defined(__x86_64__)
    __builtin_ia32_pause();
#endif
#if !defined(_WIN32)
    if (polls >= kSpinPolls) {
        sched_yield();
    }
#else
    (void)polls;
#endif
}

namespace {

PhaseChainEntry& EntryOf(PhaseChain& chain, int64_t batch) {
    return chain.entries[static_cast<uint64_t>(batch) % kPhaseChainEntries];
}

} // namespace

void ClearPhaseChain(PhaseChain& chain) {
    for (PhaseChainEntry& entry : chain.entries) {
        entry.tag.store(-1, std::memory_order_relaxed);
        entry.phase.store(0.0, std::memory_order_relaxed);
    }
    chain.ending.store(false, std::memory_order_relaxed);
}

void PublishPhase(PhaseChain& chain, int64_t batch, double phase) {
    PhaseChainEntry& entry = EntryOf(chain, batch);
    const int64_t writing = 2 * batch;
    int64_t tag = entry.tag.load(std::memory_order_relaxed);
    do {
        if (tag >= writing) {
            return; // claimed for this batch already, or for a later one
        }
    } while (!entry.tag.compare_exchange_weak(tag, writing, std::memory_order_acquire,
                                              std::memory_order_relaxed));
    // Released, so that a reader that sees this phase sees the tag it replaced moved on.
    entry.phase.store(phase, std::memory_order_release);
    entry.tag.store(writing + 1, std::memory_order_release);
}

bool AwaitPhase(PhaseChain& chain, int64_t batch, double& phase) {
    PhaseChainEntry& entry = EntryOf(chain, batch);
    const int64_t written = 2 * batch + 1;
    for (int32_t polls = 0;; polls += polls < kSpinPolls ? 1 : 0) {
        const int64_t before = entry.tag.load(std::memory_order_acquire);
        if (before == written) {
            const double value = entry.phase.load(std::memory_order_acquire);
            if (entry.tag.load(std::memory_order_relaxed) != written) {
                return false; // written again for a later batch meanwhile
            }
            phase = value;
            return true;
        }
        if (before > written || chain.ending.load(std::memory_order_relaxed)) {
            return false;
        }
        WaitPause(polls);
    }
}
