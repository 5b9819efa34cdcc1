// The render thread's side of the sine pool's ring (sine_pool.h) for one
// render, as both sines taken ahead keep it (sine_ahead.h,
// modulated_ahead.h): slots are filled and submitted in ring order, then
// taken back in the same order, each held while its values are read and
// released once they are used up.
#pragma once

#include "generators/sine_pool.h"

#include <cstdint>

struct SineSlotRing {
    uint32_t fillSlot;                // the next slot to fill
    uint32_t takeSlot;                // the next slot to take
    uint32_t inFlight;                // slots submitted and not yet released
    bool holding;                     // the slot before takeSlot is taken and being read
    const int32_t* values;            // the next value of the slot being read
    int32_t valuesLeft;               // values left there
    int32_t own[kMaxSineBatchFrames]; // a batch computed here while its helper is slow
};

// Whether the next slot may be filled.
inline bool SlotToFillFree(const SineSlotRing& ring) {
    return ring.inFlight < kSineSlots && SineSlotFree(ring.fillSlot);
}

// Hands the filled slot to the helpers; the next one is filled after it.
inline void SubmitFilledSlot(SineSlotRing& ring) {
    SubmitSineSlot(ring.fillSlot);
    ring.fillSlot = (ring.fillSlot + 1) % kSineSlots;
    ++ring.inFlight;
}

// Releases the slot being read, if any: its values are used up.
inline void ReleaseHeldSlot(SineSlotRing& ring) {
    if (ring.holding) {
        ReleaseSineSlot((ring.takeSlot + kSineSlots - 1) % kSineSlots);
        ring.holding = false;
        --ring.inFlight;
    }
}

// Takes the next slot in flight (no slot held, one in flight) and holds it:
// its first value; the others are read from `values`.
inline int32_t TakeNextSlot(SineSlotRing& ring) {
    const int32_t* values = TakeSineSlot(ring.takeSlot, ring.own);
    ring.values = values + 1;
    ring.valuesLeft = SineSlotBatch(ring.takeSlot)->count - 1;
    ring.takeSlot = (ring.takeSlot + 1) % kSineSlots;
    ring.holding = true;
    return values[0];
}
