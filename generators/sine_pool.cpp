#include "generators/sine_pool.h"

#include "generators/helper_threads.h"

#include <cfenv>
#include <cstdlib>

namespace {

enum class SlotState : int32_t {
    kFree,
    kPending, // submitted, not yet taken
    kClaimed, // being computed
    kDone,
};

struct SineSlot {
    SlotState state;
    int32_t count;
    double angles[kMaxSineBatchFrames];
    int32_t raw[kMaxSineBatchFrames];
};

// Everything below is read and written with the helpers' lock held, except a
// slot's angles and raw values, which belong to whoever moved the slot into
// its present state: the render thread while it is free, the one that
// claimed it while it is being computed, the render thread again once done.
struct SinePool {
    SineSlot slots[kSineSlots];
    bool jobActive;
    bool renderWaiting;
    int32_t activeHelpers; // helpers 0 .. activeHelpers - 1 take batches
    bool running[kMaxHelperThreads];
    uint32_t claimCursor; // where helpers look for the oldest pending slot
    RawOfAngles compute;
    std::fenv_t environment; // the render thread's, for the helpers
    uint32_t generation;     // counts the jobs, so a helper applies each job's environment once
};

SinePool Pool;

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

// With the lock held: the oldest pending slot, claimed, or -1.
int32_t ClaimPendingSlot() {
    for (uint32_t i = 0; i < kSineSlots; ++i) {
        const uint32_t slot = (Pool.claimCursor + i) % kSineSlots;
        if (Pool.slots[slot].state == SlotState::kPending) {
            Pool.slots[slot].state = SlotState::kClaimed;
            Pool.claimCursor = (slot + 1) % kSineSlots;
            return static_cast<int32_t>(slot);
        }
    }
    return -1;
}

void RunSineHelper(int32_t index) {
    uint32_t applied = 0; // the job whose environment this thread has
    LockHelpers();
    while (!HelperThreadsStopping()) {
        const int32_t slot = index < Pool.activeHelpers ? ClaimPendingSlot() : -1;
        if (slot >= 0) {
            const bool newJob = applied != Pool.generation;
            const std::fenv_t environment = Pool.environment;
            applied = Pool.generation;
            const RawOfAngles compute = Pool.compute;
            SineSlot& work = Pool.slots[slot];
            UnlockHelpers();
            if (newJob) {
                std::fesetenv(&environment);
            }
            compute(work.angles, work.raw, work.count);
            LockHelpers();
            work.state = SlotState::kDone;
            if (Pool.renderWaiting) {
                WakeRenderThread();
            }
            continue;
        }
        if (!WaitForHelperWork() && !Pool.jobActive) {
            break; // idle for long: the thread ends (Windows)
        }
    }
    Pool.running[index] = false;
    UnlockHelpers();
}

} // namespace

int32_t SineThreadCount() {
    const int32_t available = AvailableProcessors();
    const int32_t fallback = available < kDefaultSineThreads ? available : kDefaultSineThreads;
    return EnvironmentNumber("CVN_THREADS", 1, kMaxHelperThreads + 1, fallback);
}

bool BeginSineJob(int32_t frames, RawOfAngles compute, int32_t* batchFrames) {
    const int32_t threads = SineThreadCount();
    const int32_t batch = SineBatchFrames();
    if (threads <= 1 || frames / kMinSineBatches < batch) {
        return false;
    }
    LockHelpers();
    if (Pool.jobActive) {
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
        slot.state = SlotState::kFree;
    }
    Pool.activeHelpers = helpers;
    Pool.claimCursor = 0;
    Pool.compute = compute;
    std::fegetenv(&Pool.environment);
    ++Pool.generation;
    Pool.jobActive = true;
    UnlockHelpers();
    *batchFrames = batch;
    return true;
}

double* SineSlotAngles(uint32_t slot) {
    return Pool.slots[slot].angles;
}

void SubmitSineSlot(uint32_t slot, int32_t count) {
    LockHelpers();
    Pool.slots[slot].count = count;
    Pool.slots[slot].state = SlotState::kPending;
    UnlockHelpers();
    WakeHelpers();
}

const int32_t* TakeSineSlot(uint32_t slot) {
    SineSlot& work = Pool.slots[slot];
    LockHelpers();
    if (work.state == SlotState::kPending) {
        work.state = SlotState::kClaimed;
        UnlockHelpers();
        Pool.compute(work.angles, work.raw, work.count);
        LockHelpers();
        work.state = SlotState::kDone;
    }
    while (work.state != SlotState::kDone) {
        Pool.renderWaiting = true;
        WaitForHelperResult();
    }
    Pool.renderWaiting = false;
    UnlockHelpers();
    return work.raw;
}

void ReleaseSineSlot(uint32_t slot) {
    LockHelpers();
    Pool.slots[slot].state = SlotState::kFree;
    UnlockHelpers();
}

void EndSineJob() {
    LockHelpers();
    for (;;) {
        bool computing = false;
        for (SineSlot& slot : Pool.slots) {
            if (slot.state == SlotState::kPending) {
                slot.state = SlotState::kFree;
            }
            computing = computing || slot.state == SlotState::kClaimed;
        }
        if (!computing) {
            break;
        }
        Pool.renderWaiting = true;
        WaitForHelperResult();
    }
    Pool.renderWaiting = false;
    for (SineSlot& slot : Pool.slots) {
        slot.state = SlotState::kFree;
    }
    Pool.jobActive = false;
    UnlockHelpers();
}
