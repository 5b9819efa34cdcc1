#include "generators/sine_pool.h"

#include "generators/helper_threads.h"

#include <atomic>
#include <cfenv>
#include <cstdlib>

namespace {

enum SlotState : int32_t {
    kSlotFree,
    kSlotPending,   // submitted, not yet claimed
    kSlotClaimed,   // being computed
    kSlotDone,      // computed, not yet released
    kSlotAbandoned, // released while a helper still computes it: free once it is done
};

// A slot's batch and raw values belong to whoever moved its state
// last: the render thread while it is free and once it is done, the thread
// that claimed it while it is claimed or abandoned (the render thread may
// still read the batch then, never the raw values). The state moves with
// release and acquire, which hands them over.
struct SineSlot {
    std::atomic<int32_t> state;
    SineBatch batch;
    int32_t raw[kMaxSineBatchFrames];
};

// Polls of a state before a thread sleeps on it: a batch takes tens of
// microseconds, and a sleep and its wake-up cost system calls on both sides.
constexpr int32_t kPollsBeforeSleep = 4000;

// How long the render thread waits for a helper's batch before it computes
// the batch itself: many times what a batch takes, but below the time for
// which a busy system stops a thread.
constexpr int64_t kSlowHelperMicroseconds = 2000;

struct SinePool {
    SineSlot slots[kSineSlots];
    // Set by the render thread before the first slot of a job is submitted,
    // read by a helper after it claims a slot.
    ComputeSines compute;
    std::fenv_t environment; // the render thread's, for the helpers
    uint32_t generation;     // counts the jobs, so a helper applies each job's environment once
    // Helpers 0 .. activeHelpers - 1 take batches; 0 while no job is active.
    // Changed with the helpers' lock held.
    std::atomic<int32_t> activeHelpers;
    // Sleepers announce themselves before their last look, and whoever hands
    // them something looks after publishing it, so no wake-up is lost.
    std::atomic<int32_t> sleepingHelpers;
    std::atomic<bool> renderWaiting;
    // With the helpers' lock held.
    bool running[kMaxHelperThreads];
};

SinePool Pool;

inline void PausePoll() {
#if defined(__i386__) || defined(__x86_64__)
    __builtin_ia32_pause();
#endif
}

// The value of environment variable `name` when it is a whole number in
// low..high, otherwise `fallback`.
int32_t EnvironmentNumber(const char* name, int32_t low, int32_t high, int32_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < low || value > high) {
        return fallback;
    }
    return static_cast<int32_t>(value);
}

int32_t SineBatchFrames() {
    return EnvironmentNumber("CVN_SINE_BATCH", 1, kMaxSineBatchFrames, kMaxSineBatchFrames);
}

// Claims a pending slot, the oldest first from `cursor`; -1 when none is.
int32_t ClaimPendingSlot(uint32_t& cursor) {
    for (uint32_t i = 0; i < kSineSlots; ++i) {
        const uint32_t slot = (cursor + i) % kSineSlots;
        int32_t pending = kSlotPending;
        if (Pool.slots[slot].state.load(std::memory_order_relaxed) == kSlotPending &&
            Pool.slots[slot].state.compare_exchange_strong(pending, kSlotClaimed,
                                                           std::memory_order_acquire)) {
            cursor = (slot + 1) % kSineSlots;
            return static_cast<int32_t>(slot);
        }
    }
    return -1;
}

bool AnySlotPending() {
    for (const SineSlot& slot : Pool.slots) {
        if (slot.state.load() == kSlotPending) {
            return true;
        }
    }
    return false;
}

// The claimed slot's raw values; then it is done (or free, when the render
// thread has given up waiting for it), and a render thread waiting for the
// helpers is woken.
void ComputeSlot(SineSlot& slot, ComputeSines compute) {
    compute(slot.batch.walk, slot.batch.inPlace, slot.raw, slot.batch.count);
    int32_t claimed = kSlotClaimed;
    if (!slot.state.compare_exchange_strong(claimed, kSlotDone)) {
        slot.state.store(kSlotFree);
    }
    if (Pool.renderWaiting.load()) {
        LockHelpers();
        UnlockHelpers();
        WakeRenderThread();
    }
}

void RunSineHelper(int32_t index) {
    uint32_t applied = 0; // the job whose environment this thread has
    uint32_t cursor = 0;
    int32_t polls = 0;
    for (;;) {
        const int32_t slot = index < Pool.activeHelpers.load(std::memory_order_relaxed)
                                 ? ClaimPendingSlot(cursor)
                                 : -1;
        if (slot >= 0) {
            if (applied != Pool.generation) {
                applied = Pool.generation;
                std::fesetenv(&Pool.environment);
            }
            ComputeSlot(Pool.slots[slot], Pool.compute);
            polls = 0;
            continue;
        }
        if (++polls < kPollsBeforeSleep) {
            PausePoll();
            continue;
        }
        polls = 0;
        LockHelpers();
        if (HelperThreadsStopping()) {
            break;
        }
        Pool.sleepingHelpers.fetch_add(1);
        bool ending = false;
        if (!AnySlotPending() || index >= Pool.activeHelpers.load()) {
            ending = !WaitForHelperWork() && Pool.activeHelpers.load() == 0;
        }
        Pool.sleepingHelpers.fetch_sub(1);
        if (ending || HelperThreadsStopping()) {
            break; // idle for long (Windows), or the process is ending
        }
        UnlockHelpers();
    }
    Pool.running[index] = false;
    UnlockHelpers();
}

// Whether a helper is computing a slot.
bool HelpersComputing() {
    for (const SineSlot& each : Pool.slots) {
        const int32_t state = each.state.load();
        if (state == kSlotClaimed || state == kSlotAbandoned) {
            return true;
        }
    }
    return false;
}

// The render thread, until no helper computes a slot.
void WaitForHelpers() {
    for (int32_t polls = 0; polls < kPollsBeforeSleep; ++polls) {
        if (!HelpersComputing()) {
            return;
        }
        PausePoll();
    }
    LockHelpers();
    Pool.renderWaiting.store(true);
    while (HelpersComputing()) {
        WaitForHelperResult();
    }
    Pool.renderWaiting.store(false);
    UnlockHelpers();
}

} // namespace

int32_t SineThreadCount() {
    const int32_t available = AvailableProcessors();
    const int32_t fallback = available < kDefaultSineThreads ? available : kDefaultSineThreads;
    return EnvironmentNumber("CVN_THREADS", 1, kMaxHelperThreads + 1, fallback);
}

bool BeginSineJob(int32_t frames, ComputeSines compute, int32_t* batchFrames) {
    const int32_t threads = SineThreadCount();
    const int32_t batch = SineBatchFrames();
    if (threads <= 1 || frames / kMinSineBatches < batch) {
        return false;
    }
    LockHelpers();
    if (Pool.activeHelpers.load() > 0) {
        UnlockHelpers();
        return false;
    }
    int32_t helpers = threads - 1;
    for (int32_t index = 0; index < helpers; ++index) {
        if (Pool.running[index]) {
            continue;
        }
        Pool.running[index] = true;
        if (!StartHelperThread(RunSineHelper, index)) {
            Pool.running[index] = false;
            helpers = index;
        }
    }
    if (helpers == 0) {
        UnlockHelpers();
        return false;
    }
    for (SineSlot& slot : Pool.slots) {
        slot.state.store(kSlotFree);
    }
    Pool.compute = compute;
    std::fegetenv(&Pool.environment);
    ++Pool.generation;
    Pool.activeHelpers.store(helpers);
    UnlockHelpers();
    *batchFrames = batch;
    return true;
}

SineBatch* SineSlotBatch(uint32_t slot) {
    return &Pool.slots[slot].batch;
}

void SubmitSineSlot(uint32_t slot) {
    Pool.slots[slot].state.store(kSlotPending);
    if (Pool.sleepingHelpers.load() > 0) {
        LockHelpers();
        UnlockHelpers();
        WakeHelpers();
    }
}

bool SineSlotFree(uint32_t slot) {
    return Pool.slots[slot].state.load(std::memory_order_acquire) == kSlotFree;
}

const int32_t* TakeSineSlot(uint32_t slot, int32_t* own) {
    SineSlot& work = Pool.slots[slot];
    int32_t pending = kSlotPending;
    if (work.state.compare_exchange_strong(pending, kSlotClaimed)) {
        // No helper has taken it yet: computed here rather than waited for.
        Pool.compute(work.batch.walk, work.batch.inPlace, work.raw, work.batch.count);
        work.state.store(kSlotDone, std::memory_order_relaxed);
        return work.raw;
    }
    // A helper computes it: meanwhile the render thread computes later
    // batches that no helper has taken yet.
    const int64_t since = SteadyMicroseconds();
    for (int32_t polls = 1;; ++polls) {
        if (work.state.load(std::memory_order_acquire) == kSlotDone) {
            return work.raw;
        }
        uint32_t cursor = (slot + 1) % kSineSlots;
        const int32_t later = ClaimPendingSlot(cursor);
        if (later >= 0) {
            ComputeSlot(Pool.slots[later], Pool.compute);
            continue;
        }
        PausePoll();
        if (polls % 64 == 0 && SteadyMicroseconds() - since > kSlowHelperMicroseconds) {
            break;
        }
    }
    // The helper is slow (the system may have taken its processor away): the
    // same values computed here, into the render thread's own buffer.
    Pool.compute(work.batch.walk, work.batch.inPlace, own, work.batch.count);
    return own;
}

void ReleaseSineSlot(uint32_t slot) {
    std::atomic<int32_t>& state = Pool.slots[slot].state;
    int32_t now = state.load();
    while (!state.compare_exchange_weak(now, now == kSlotClaimed ? kSlotAbandoned : kSlotFree)) {
    }
}

void EndSineJob() {
    for (SineSlot& slot : Pool.slots) {
        int32_t pending = kSlotPending;
        slot.state.compare_exchange_strong(pending, kSlotFree);
    }
    WaitForHelpers();
    LockHelpers();
    Pool.activeHelpers.store(0);
    UnlockHelpers();
}
