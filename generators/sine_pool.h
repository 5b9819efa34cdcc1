// The sine pool: the sines of a long render computed ahead on helper threads
// (helper_threads.h), in batches of frames whose angles the render thread
// walks in frame order (sine_ahead.h). A ring of kSineSlots slots, each one batch:
// the render thread fills a free slot's angles and submits it; a helper, or
// the render thread itself when it needs the batch before any helper has
// taken it, turns the angles into raw values with the render's own function;
// the render thread takes the slots back in ring order and frees them.
//
// The helpers touch only the slots: never the document, the host or any
// state of the render. Each applies the render thread's floating-point
// environment before the batches of a render, and every batch goes through
// the same compiled function, so a raw value does not depend on the thread
// that computed it, on the number of threads or on the batch size.
//
// The thread count is the environment variable CVN_THREADS when it holds 1 to
// kMaxHelperThreads + 1, otherwise the processors of the process's affinity
// up to kDefaultSineThreads; 1 computes every sine on the render thread, as
// the serial renders do. N threads are the render thread and N - 1 helpers.
// CVN_SINE_BATCH (1 to kMaxSineBatchFrames) sets the frames of a batch, for
// the tests; a render uses the pool only when its range holds at least
// kMinSineBatches batches.
#pragma once

#include <cstdint>

constexpr int32_t kMaxSineBatchFrames = 4096;
constexpr uint32_t kSineSlots = 16;
constexpr int32_t kMinSineBatches = 16;
constexpr int32_t kDefaultSineThreads = 6;
constexpr uint32_t kSineWalkBytes = 64;

// One batch as the render thread hands it over: the wave's walk state at the
// batch's first frame (a copy of the trivially copyable wave, sine_ahead.h;
// the modulated sine's start of the batch, modulated_ahead.h) and, for the
// modulated sine, which follows the samples in place, a copy of those samples.
struct SineBatch {
    alignas(8) unsigned char walk[kSineWalkBytes];
    int32_t count;
    int16_t inPlace[kMaxSineBatchFrames];
};

// The raw values of `count` frames from the walk state `walk` (the wave's
// own type) and the samples in place `inPlace` (unused by a wave that does
// not follow them), in order.
using ComputeSines = void (*)(const void* walk, const int16_t* inPlace, int32_t* raw,
                              int32_t count);

// Begins the pool's work for one render of `frames` frames whose raw values
// come from `compute`; gives the frames of a batch. Starts one helper at most
// (each new helper starts the next) and waits for none: the render thread
// computes each batch that no helper has taken when it needs it. False: the
// render computes its sines itself (one thread, a short range, the pool busy,
// or no helper runs and none could be started).
bool BeginSineJob(int32_t frames, ComputeSines compute, int32_t* batchFrames);

// The batch of a free slot, for the render thread to fill.
SineBatch* SineSlotBatch(uint32_t slot);

// Hands the slot's batch to the helpers.
void SubmitSineSlot(uint32_t slot);

// Whether a slot may be filled: released, and no helper computes it any more.
bool SineSlotFree(uint32_t slot);

// The raw values of a submitted slot: computed here when no helper has taken
// the slot yet; otherwise the helper's once it is done (computing later
// slots that no helper has taken meanwhile), or, should it not be done after
// a short wait, computed here into `own` (kMaxSineBatchFrames
// values), so that a helper the system has stopped does not hold the render
// up.
const int32_t* TakeSineSlot(uint32_t slot, int32_t* own);

// A taken slot is released; it is free once no helper computes it.
void ReleaseSineSlot(uint32_t slot);

// Ends the render's work: slots not yet taken by a helper are dropped, those
// being computed are waited for; then the pool is free for the next render.
void EndSineJob();
