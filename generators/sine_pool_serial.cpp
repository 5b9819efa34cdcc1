// The sine pool of a build without helper threads (the DLL, in its host's
// process): no job ever begins, so every render walks and computes its sines
// in its own frame loop, as the native build does with one thread. The slot
// functions are never reached.
#include "generators/sine_pool.h"

bool BeginSineJob(int32_t frames, ComputeSines compute, int32_t* batchFrames) {
    (void)frames;
    (void)compute;
    (void)batchFrames;
    return false;
}

SineBatch* SineSlotBatch(uint32_t slot) {
    (void)slot;
    return nullptr;
}

void SubmitSineSlot(uint32_t slot) {
    (void)slot;
}

bool SineSlotFree(uint32_t slot) {
    (void)slot;
    return false;
}

const int32_t* TakeSineSlot(uint32_t slot, int32_t* own) {
    (void)slot;
    return own;
}

void ReleaseSineSlot(uint32_t slot) {
    (void)slot;
}

void EndSineJob() {}
