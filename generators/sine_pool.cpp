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

// Polls of a state before the render thread sleeps on it, at the end of a
// render: a batch takes tens of microseconds.
constexpr int32_t kPollsBeforeSleep = 4000;

// How long an idle helper looks for work before it sleeps, and how many look
// at once. A wake-up costs the waking thread a system call of about 8 us and
// the helper about 20 us more before it runs (measured on a 15-processor
// virtual machine), against about 11 us of the render thread's time and 14 us
// of a helper's per batch; the render thread hands over no batch while it
// writes a block of the document out. The 60 s sine at 96000 Hz on two
// processors took 5 to 8 % longer with 0, 30 or 100 us than with 300 us;
// 1000 us took no less time than 300 us and more processor time.
constexpr int64_t kHelperSpinMicroseconds = 300;
constexpr int32_t kSpinningHelpers = 2;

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
    // kSpinningHelpers idle helpers at most look for work without sleeping;
    // the others sleep. A helper that takes a batch with more pending behind it, and the
    // render thread when it finds a batch that no helper has taken, wake one
    // sleeper, unless a helper is looking already or a wake-up is under way.
    // Nobody waits for a sleeper: the render thread computes a batch that no
    // helper has taken itself.
    std::atomic<int32_t> spinningHelpers;
    std::atomic<int32_t> sleepingHelpers;
    std::atomic<bool> waking;
    std::atomic<bool> renderWaiting;
    // With the helpers' lock held: which helpers run, and how many the
    // latest job asked for. The render thread starts the first that does not
    // run, and each new helper the next, so that it starts one at most.
    bool running[kMaxHelperThreads];
    int32_t wantedHelpers;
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

// Wakes a sleeping helper for pending work (see SinePool).
void WakeHelperForWork() {
    if (Pool.spinningHelpers.load() > 0 || Pool.sleepingHelpers.load() == 0) {
        return;
    }
    bool idle = false;
    if (Pool.waking.compare_exchange_strong(idle, true) && !WakeOneHelper()) {
        Pool.waking.store(false);
    }
}

// Claims a pending slot when helper `index` takes part in the job.
int32_t ClaimForHelper(int32_t index, uint32_t& cursor) {
    return index < Pool.activeHelpers.load(std::memory_order_relaxed) ? ClaimPendingSlot(cursor)
                                                                      : -1;
}

// Looks for work up to kHelperSpinMicroseconds, unless kSpinningHelpers
// look already; the slot claimed, or -1.
int32_t SpinForWork(int32_t index, uint32_t& cursor) {
    int32_t spinning = Pool.spinningHelpers.load();
    do {
        if (spinning >= kSpinningHelpers) {
            return -1;
        }
    } while (!Pool.spinningHelpers.compare_exchange_weak(spinning, spinning + 1));
    int32_t slot = -1;
    const int64_t since = SteadyMicroseconds();
    for (int32_t polls = 1;; ++polls) {
        slot = ClaimForHelper(index, cursor);
        if (slot >= 0) {
            break;
        }
        PausePoll();
        if (polls % 16 == 0 &&
            (HelperThreadsStopping() || SteadyMicroseconds() - since > kHelperSpinMicroseconds)) {
            break;
        }
    }
    Pool.spinningHelpers.fetch_sub(1);
    return slot;
}

// Sleeps until woken, unless there is work for helper `index` at the last look.
void SleepForWork(int32_t index) {
    Pool.sleepingHelpers.fetch_add(1);
    const uint32_t mark = HelperWakeMark();
    if (!HelperThreadsStopping() && !(index < Pool.activeHelpers.load() && AnySlotPending())) {
        SleepUntilWoken(mark);
    }
    Pool.sleepingHelpers.fetch_sub(1);
    Pool.waking.store(false);
}

void RunSineHelper(int32_t index);

// Starts the first helper after `index` that does not run, up to the number
// the latest job asked for. With the helpers' lock held.
void StartNextHelper(int32_t index) {
    for (int32_t next = index + 1; next < Pool.wantedHelpers; ++next) {
        if (!Pool.running[next]) {
            Pool.running[next] = StartHelperThread(RunSineHelper, next);
            return;
        }
    }
}

void RunSineHelper(int32_t index) {
    LockHelpers();
    StartNextHelper(index);
    UnlockHelpers();
    uint32_t applied = 0; // the job whose environment this thread has
    uint32_t cursor = 0;
    while (!HelperThreadsStopping()) {
        int32_t slot = ClaimForHelper(index, cursor);
        if (slot < 0) {
            slot = SpinForWork(index, cursor);
        }
        if (slot < 0) {
            SleepForWork(index);
            continue;
        }
        if (Pool.slots[cursor].state.load(std::memory_order_relaxed) == kSlotPending) {
            WakeHelperForWork();
        }
        if (applied != Pool.generation) {
            applied = Pool.generation;
            std::fesetenv(&Pool.environment);
        }
        ComputeSlot(Pool.slots[slot], Pool.compute);
    }
    LockHelpers();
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

// The thread count in force (sine_pool.h).
int32_t SineThreadCount() {
    const int32_t available = AvailableProcessors();
    const int32_t fallback = available < kDefaultSineThreads ? available : kDefaultSineThreads;
    return EnvironmentNumber("CVN_THREADS", 1, kMaxHelperThreads + 1, fallback);
}

} // namespace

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
    const int32_t helpers = threads - 1;
    Pool.wantedHelpers = helpers;
    StartNextHelper(-1);
    if (!Pool.running[0]) {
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
    WakeHelperForWork();
    *batchFrames = batch;
    return true;
}

SineBatch* SineSlotBatch(uint32_t slot) {
    return &Pool.slots[slot].batch;
}

void SubmitSineSlot(uint32_t slot) {
    Pool.slots[slot].state.store(kSlotPending);
}

bool SineSlotFree(uint32_t slot) {
    return Pool.slots[slot].state.load(std::memory_order_acquire) == kSlotFree;
}

const int32_t* TakeSineSlot(uint32_t slot, int32_t* own) {
    SineSlot& work = Pool.slots[slot];
    int32_t pending = kSlotPending;
    if (work.state.compare_exchange_strong(pending, kSlotClaimed)) {
        // No helper has taken it yet: computed here rather than waited for,
        // and a helper woken for the batches after it.
        WakeHelperForWork();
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
