// The sines of a long render taken ahead of the frame loop (sine_pool.h).
// A sine wave splits into the walk of its angles, NextAngle, and the raw value
// of each angle, AngleRawValue (oscillator_waves.h). The render thread walks
// the frames in order, with the same additions and wraps as the serial wave,
// and hands each batch over as the walk's state at its first frame; a helper
// walks the batch again from that state, the same operations on the same
// values, and takes the sines; the frame loop reads the raw values in frame
// order as it would compute them, and does everything else as it always does:
// every host call stays on the render thread, in the same order with the same
// arguments.
//
// The plain sine's and the absolute sine's angles do not depend on the
// document, so the walk runs ahead up to the end of the range. (The modulated
// sine, whose angles follow the samples in place, has a walk of its own:
// modulated_ahead.h.)
#pragma once

#include "generators/frame_loop.h"
#include "generators/operator.h"
#include "generators/output.h"
#include "generators/sine_pool.h"
#include "generators/sine_slot_ring.h"
#include "generators/wave.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// The raw values of `count` frames for the wave type Base, walked from the
// state `walk` (`inPlace` unused): the one compiled function that the
// helpers and the render thread's own batches use.
// The angles are walked first, then their raw values taken together
// (AngleRawValues: a faster sine that gives the same values, scaled_sine.h).
template <class Base>
__attribute__((noinline)) void ComputeBaseSines(const void* walk, const int16_t*, int32_t* raw,
                                                int32_t count) {
    Base wave;
    std::memcpy(&wave, walk, sizeof(Base));
    double angles[kMaxSineBatchFrames];
    for (int32_t i = 0; i < count; ++i) {
        angles[i] = NextAngle(wave, 0);
    }
    AngleRawValues(wave, angles, raw, count);
}

// The render thread's side of the pool for one render.
template <class Base> struct SineAhead {
    static_assert(std::is_trivially_copyable_v<Base> && sizeof(Base) <= kSineWalkBytes &&
                  !Base::kReadsInPlace);
    Base walk;           // the walk's state: the frames up to `walked` are walked
    int32_t batchFrames; // per slot
    bool started;        // `walked` is set (at the frame loop's first frame)
    int32_t walked;      // the next frame to walk
    SineSlotRing slots;  // the raw values
};

// The frame loop's wave for a sine taken ahead.
template <class Base> struct AheadWave {
    static constexpr bool kReadsInPlace = Base::kReadsInPlace;
    static constexpr bool kRawFitsSample = Base::kRawFitsSample;
    SineAhead<Base>* ahead;
};

// The next frame's raw value once the slot being read is used up: from the
// next slot in flight, or walked and computed here when the walk has not
// reached the frame.
template <class Base> __attribute__((noinline)) int32_t NextAheadRaw(SineAhead<Base>& ahead) {
    ReleaseHeldSlot(ahead.slots);
    if (ahead.slots.inFlight > 0) {
        return TakeNextSlot(ahead.slots);
    }
    const double angle = NextAngle(ahead.walk, 0);
    int32_t raw;
    AngleRawValues(ahead.walk, &angle, &raw, 1);
    ++ahead.walked;
    return raw;
}

template <class Base> inline int32_t RawValue(AheadWave<Base>& wave, int32_t) {
    SineSlotRing& slots = wave.ahead->slots;
    if (slots.valuesLeft > 0) {
        --slots.valuesLeft;
        return *slots.values++;
    }
    return NextAheadRaw(*wave.ahead);
}

// The raw values of a slot being read, as a wave of their own for a run of
// the frame loop: read through a pointer that stays in a register, and, when
// every value of the run lies in -32768..32767 (kFits), with the gain's ramp
// (the sines' values are NaN's -2^31 only with a zero period).
template <bool kFits> struct TakenRaw {
    static constexpr bool kReadsInPlace = false;
    static constexpr bool kRawFitsSample = kFits;
    const int32_t* raw;
};

template <bool kFits> inline int32_t RawValue(TakenRaw<kFits>& wave, int32_t) {
    return *wave.raw++;
}

inline bool RawFitSample(const int32_t* raw, int32_t count) {
    int32_t low = 0;
    int32_t high = 0;
    for (int32_t i = 0; i < count; ++i) {
        low = raw[i] < low ? raw[i] : low;
        high = raw[i] > high ? raw[i] : high;
    }
    return low >= -32768 && high <= 32767;
}

// The frame loop's run (RenderWindowFrames, frame_loop.h) for a sine taken
// ahead: the frames whose raw values the slot being read holds run as
// TakenRaw; a frame after the slot's last takes the next slot (or is walked
// and computed here) as any frame does. The raw values, the gains and every
// sample are the same as frame by frame.
template <bool kMix, int32_t kChannels, class Base>
inline int32_t RenderWindowFrames(AheadWave<Base>& wave, int16_t* samples, int32_t gain,
                                  int32_t step, int32_t frames) {
    SineSlotRing& slots = wave.ahead->slots;
    while (frames > 0) {
        if (slots.valuesLeft == 0) {
            RenderGainedFrames<kMix, kChannels>(wave, samples, 1, gain, step);
            gain = GainAfter(gain, step, 1);
            samples += kChannels;
            --frames;
            continue;
        }
        const int32_t piece = frames < slots.valuesLeft ? frames : slots.valuesLeft;
        if (gain == kUnityGain && step == 0) {
            // ApplyGain(v, unity) is v for every 32-bit v: the raw values as they are.
            for (int32_t i = 0; i < piece; ++i) {
                PutWindowFrame<kMix, kChannels>(samples + i * kChannels, slots.values[i]);
            }
        } else if (RawFitSample(slots.values, piece)) {
            TakenRaw<true> run{slots.values};
            gain = RenderWindowFrames<kMix, kChannels>(run, samples, gain, step, piece);
        } else {
            TakenRaw<false> run{slots.values};
            gain = RenderWindowFrames<kMix, kChannels>(run, samples, gain, step, piece);
        }
        slots.values += piece;
        slots.valuesLeft -= piece;
        samples += piece * kChannels;
        frames -= piece;
    }
    return gain;
}

// Walks the angles from `walked` on into free slots and submits them, up to
// the range's last frame.
template <class Base>
__attribute__((noinline)) void WalkSineBatches(SineAhead<Base>& ahead, int32_t last) {
    while (ahead.walked <= last && SlotToFillFree(ahead.slots)) {
        const int32_t left = last - ahead.walked + 1;
        const int32_t frames = left < ahead.batchFrames ? left : ahead.batchFrames;
        SineBatch& batch = *SineSlotBatch(ahead.slots.fillSlot);
        std::memcpy(batch.walk, &ahead.walk, sizeof(Base));
        batch.count = frames;
        for (int32_t i = 0; i < frames; ++i) {
            NextAngle(ahead.walk, 0);
        }
        SubmitFilledSlot(ahead.slots);
        ahead.walked += frames;
    }
}

// The frame loop's call before frame n (wave.h): the walk starts at the
// loop's first frame and is kept ahead while slots are free.
template <int32_t kChannels, class Base>
inline void WalkAhead(AheadWave<Base>& wave, const WindowFrames&, int32_t n, int32_t last) {
    SineAhead<Base>& ahead = *wave.ahead;
    if (!ahead.started) {
        ahead.started = true;
        ahead.walked = n;
    }
    if (ahead.slots.inFlight < kSineSlots && ahead.walked <= last) {
        WalkSineBatches(ahead, last);
    }
}

// RunWave (frame_loop.h) for a sine wave `base`, its sines taken ahead on the
// pool when the pool takes the render, otherwise the serial wave itself.
template <class Base>
int32_t RunSineWave(DocumentContext* document, int32_t start, int32_t count, const Operator* op,
                    int32_t mixFlag, const Base& base) {
    SineAhead<Base> ahead{};
    if (!BeginSineJob(count, &ComputeBaseSines<Base>, &ahead.batchFrames)) {
        return RunWave(document, start, count, op, mixFlag, base);
    }
    ahead.walk = base;
    const int32_t result = RunWave(document, start, count, op, mixFlag, AheadWave<Base>{&ahead});
    EndSineJob();
    return result;
}
