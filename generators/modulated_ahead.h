// The modulated sine without feedback taken ahead of the frame loop with the
// walk of its angles, its gains and its sines on the helpers (sine_pool.h),
// so that the render thread only copies the samples in place into the
// batches and the finished values into the window.
//
// The angle of frame n is the phase after the additions of every frame
// before, each from that frame's sample in place: one chain, whose order the
// helpers keep (phase_chain.h): batch s is walked from the phase after batch
// s - 1, the same additions on the same values as the serial wave makes. The
// envelope's gain of a frame depends on the frame alone: the render thread
// moves the envelope's cursor over each batch as the frame loop will
// (AdvanceEnvelope at every frame, in closed form between breakpoints) and
// hands it over with the batch; the helper steps it frame by frame and
// applies each frame's gain to its raw value (ApplyGain). The frame loop then
// takes the values as they are; only a frame that the walk has not reached (a
// frame outside the window) is walked and computed on the render thread,
// with the frame loop's own gain, and the next batch starts from the phase
// after it. Every host call stays on the render thread, in the same order
// with the same arguments, as sine_ahead.h keeps them.
//
// (The plain sine gains nothing from it: its walk, one addition a frame,
// takes as long on the helpers as its whole frame loop on the render thread.)
#pragma once

#include "generators/envelope.h"
#include "generators/frame_loop.h"
#include "generators/operator_waves.h"
#include "generators/output.h"
#include "generators/phase_chain.h"
#include "generators/sine_pool.h"
#include "generators/sine_slot_ring.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

template <bool kAbsolute> using ModulatedSine = OperatorSineWave<Modulation::kModulated, kAbsolute>;

// What the threads computing a render's batches share: set before the first
// batch is submitted, and only the chain changes after.
template <bool kAbsolute> struct ModulatedShared {
    PhaseChain chain;
    ModulatedSine<kAbsolute> base; // the step; the phase at the range's first frame
    const Operator* op;            // the envelope's points, which no one changes meanwhile
    // The batch whose computing began, and the batch computed, in each slot:
    // for the render thread to wait for a batch being computed rather than
    // take later ones, which would wait for the walk of every batch between.
    std::atomic<int64_t> begun[kSineSlots];
    std::atomic<int64_t> computed[kSineSlots];
};

// A batch's start, in its walk bytes.
struct ModulatedBatchStart {
    const void* shared;    // ModulatedShared<kAbsolute>
    int64_t batch;         // its number in the render, from 0
    double phase;          // the phase at its first frame, when fromPhase
    EnvelopeCursor cursor; // the envelope's cursor before its first frame
    int32_t frame;         // its first frame
    uint16_t slot;
    uint16_t fromPhase; // 1: walked from `phase`; 0: from the batch before's
};
static_assert(std::is_trivially_copyable_v<ModulatedBatchStart> &&
              sizeof(ModulatedBatchStart) <= kSineWalkBytes);

// Of the `count` frames from `frame` on (`frame` not at a breakpoint), those
// before the next breakpoint: the run that the envelope's step alone moves.
inline int32_t FramesBeforeBreakpoint(const EnvelopeCursor& cursor, int32_t frame, int32_t count) {
    const int64_t toBreakpoint = static_cast<int64_t>(cursor.nextBreakpoint) - frame;
    return toBreakpoint > 0 && toBreakpoint < count ? static_cast<int32_t>(toBreakpoint) : count;
}

// The envelope's cursor moved over frames frame .. frame + count - 1 as
// AdvanceEnvelope moves it frame by frame. False: the render ends at one of
// them.
inline bool AdvanceEnvelopeOver(EnvelopeCursor& cursor, const Operator* op, int32_t frame,
                                int32_t count) {
    while (count > 0) {
        if (frame == cursor.nextBreakpoint) {
            int32_t gain;
            if (!AdvanceEnvelope(cursor, op, frame, gain)) {
                return false;
            }
            ++frame;
            --count;
            continue;
        }
        const int32_t frames = FramesBeforeBreakpoint(cursor, frame, count);
        cursor.gain = GainAfter(cursor.gain, cursor.step, frames);
        frame += frames;
        count -= frames;
    }
    return true;
}

// ApplyGain of each frame's gain to the raw values of frames frame ..
// frame + count - 1, the envelope's cursor standing before the first, as
// AdvanceEnvelope gives the gains frame by frame; between breakpoints by the
// gain's ramp (gain_ramp.h) when every raw value lies within full scale
// (`fits`: a finite step; a zero period's NaN sines do not). Frames from the
// one at which the render ends on are never read: they are left 0.
inline void ApplyBatchGains(EnvelopeCursor cursor, const Operator* op, int32_t frame, bool fits,
                            int32_t* values, int32_t count) {
    int32_t i = 0;
    while (i < count) {
        if (frame + i == cursor.nextBreakpoint) {
            int32_t gain;
            if (!AdvanceEnvelope(cursor, op, frame + i, gain)) {
                std::memset(values + i, 0, sizeof(int32_t) * static_cast<uint32_t>(count - i));
                return;
            }
            values[i] = ApplyGain(values[i], gain);
            ++i;
            continue;
        }
        const int32_t run = FramesBeforeBreakpoint(cursor, frame + i, count - i);
        GainRamp ramp;
        if (fits && MakeGainRamp(cursor.gain, cursor.step, run, ramp)) {
            for (int32_t k = i; k < i + run; ++k) {
                NextGain(ramp, cursor.step);
                values[k] = ApplyGain(values[k], ramp);
            }
        } else {
            int32_t gain = cursor.gain;
            for (int32_t k = i; k < i + run; ++k) {
                NextGain(gain, cursor.step);
                values[k] = ApplyGain(values[k], gain);
            }
        }
        cursor.gain = GainAfter(cursor.gain, cursor.step, run);
        i += run;
    }
}

// The values before mixing of a batch's `count` frames: walked, their sines
// taken and their gains applied. The one compiled function for every thread.
template <bool kAbsolute>
__attribute__((noinline)) void ComputeModulatedValues(const void* walk, const int16_t* inPlace,
                                                      int32_t* values, int32_t count) {
    ModulatedBatchStart start;
    std::memcpy(&start, walk, sizeof(start));
    auto& shared = *static_cast<ModulatedShared<kAbsolute>*>(const_cast<void*>(start.shared));
    shared.begun[start.slot].store(start.batch, std::memory_order_relaxed);
    ModulatedSine<kAbsolute> wave = shared.base;
    // The increments first, while the batch before may still be walked: the
    // chain then holds the additions alone.
    double angles[kMaxSineBatchFrames];
    for (int32_t i = 0; i < count; ++i) {
        angles[i] = AngleIncrement(wave, inPlace[i]);
    }
    if (start.fromPhase != 0) {
        wave.phase = start.phase;
    } else if (!AwaitPhase(shared.chain, start.batch - 1, wave.phase)) {
        // A batch that the render no longer reads (phase_chain.h).
        std::memset(values, 0, sizeof(int32_t) * static_cast<uint32_t>(count));
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        angles[i] = StepAngle(wave, angles[i]);
    }
    PublishPhase(shared.chain, start.batch, wave.phase);
    AngleRawValues(wave, angles, values, count);
    ApplyBatchGains(start.cursor, shared.op, start.frame, std::isfinite(wave.step), values, count);
    shared.computed[start.slot].store(start.batch, std::memory_order_release);
}

// Polls of a batch being computed before the render thread leaves the wait
// to TakeSineSlot (which then waits by the clock).
constexpr int32_t kBatchPolls = 1 << 16;

// Until the batch in `slot` is computed, while a thread computes it.
template <bool kAbsolute>
void AwaitBatch(ModulatedShared<kAbsolute>& shared, uint32_t slot, int64_t batch) {
    for (int32_t polls = 0; polls < kBatchPolls; ++polls) {
        if (shared.computed[slot].load(std::memory_order_relaxed) == batch ||
            shared.begun[slot].load(std::memory_order_relaxed) != batch) {
            return;
        }
        WaitPause(polls);
    }
}

// The render thread's side for one render.
template <bool kAbsolute> struct ModulatedAhead {
    ModulatedShared<kAbsolute> shared;
    ModulatedSine<kAbsolute> walk; // the render thread's own walk, while walkCurrent
    bool walkCurrent;              // false: the phase is the chain's, after batch `batch` - 1
    int32_t batchFrames;
    bool started;
    bool envelopeEnded;    // the walk has reached the frame at which the render ends
    int32_t walked;        // the next frame to hand over or walk here
    EnvelopeCursor cursor; // the envelope before frame `walked`
    int64_t batch;         // the number of the next batch; the batch in the slot to
                           // take is `batch` - `inFlight` while no slot is held
    bool gained;           // the last value handed out has its gain
    SineSlotRing slots;    // the values with their gains
};

template <bool kAbsolute> struct ModulatedAheadWave {
    static constexpr bool kReadsInPlace = true;
    static constexpr bool kRawFitsSample = false;
    ModulatedAhead<kAbsolute>* ahead;
};

// The next frame's value once the slot being read is used up: from the next
// slot in flight (with its gain), or walked and computed here (without).
template <bool kAbsolute>
__attribute__((noinline)) int32_t NextModulatedValue(ModulatedAhead<kAbsolute>& ahead,
                                                     int32_t inPlace) {
    ReleaseHeldSlot(ahead.slots);
    if (ahead.slots.inFlight > 0) {
        AwaitBatch(ahead.shared, ahead.slots.takeSlot, ahead.batch - ahead.slots.inFlight);
        ahead.gained = true;
        return TakeNextSlot(ahead.slots);
    }
    if (!ahead.walkCurrent) {
        // Every batch is taken: the last one's phase is written and stays.
        AwaitPhase(ahead.shared.chain, ahead.batch - 1, ahead.walk.phase);
        ahead.walkCurrent = true;
    }
    const double angle = NextAngle(ahead.walk, static_cast<int16_t>(inPlace));
    int32_t raw;
    AngleRawValues(ahead.walk, &angle, &raw, 1);
    if (!ahead.envelopeEnded &&
        !AdvanceEnvelopeOver(ahead.cursor, ahead.shared.op, ahead.walked, 1)) {
        ahead.envelopeEnded = true;
    }
    ++ahead.walked;
    ahead.gained = false;
    return raw;
}

template <bool kAbsolute>
inline int32_t RawValue(ModulatedAheadWave<kAbsolute>& wave, int32_t inPlace) {
    SineSlotRing& slots = wave.ahead->slots;
    if (slots.valuesLeft > 0) {
        --slots.valuesLeft;
        return *slots.values++;
    }
    return NextModulatedValue(*wave.ahead, inPlace);
}

template <bool kAbsolute, class Gain>
inline int32_t FrameValue(const ModulatedAheadWave<kAbsolute>& wave, int32_t value,
                          const Gain& gain) {
    return wave.ahead->gained ? value : ApplyGain(value, gain);
}

// RenderWindowFrames (frame_loop.h) for the values taken ahead: stored as
// they come, a slot's run at a time.
template <bool kMix, int32_t kChannels, bool kAbsolute>
inline int32_t RenderWindowFrames(ModulatedAheadWave<kAbsolute>& wave, int16_t* samples,
                                  int32_t gain, int32_t step, int32_t frames) {
    ModulatedAhead<kAbsolute>& ahead = *wave.ahead;
    SineSlotRing& slots = ahead.slots;
    int32_t done = 0;
    while (done < frames) {
        if (slots.valuesLeft > 0) {
            const int32_t run = slots.valuesLeft < frames - done ? slots.valuesLeft : frames - done;
            const int32_t* values = slots.values;
            int16_t* at = samples + done * kChannels;
            for (int32_t i = 0; i < run; ++i) {
                PutWindowFrame<kMix, kChannels>(at + i * kChannels, values[i]);
            }
            slots.values += run;
            slots.valuesLeft -= run;
            done += run;
            continue;
        }
        int16_t* at = samples + done * kChannels;
        const int32_t value = NextModulatedValue(ahead, at[0]);
        ++done;
        PutWindowFrame<kMix, kChannels>(at, FrameValue(wave, value, GainAfter(gain, step, done)));
    }
    return GainAfter(gain, step, frames);
}

// Hands the frames from `walked` on over in free slots: up to the range's
// last frame, over the frames that `window` holds, and not past the frame at
// which the envelope ends the render.
template <int32_t kChannels, bool kAbsolute>
__attribute__((noinline)) void HandOverModulated(ModulatedAhead<kAbsolute>& ahead,
                                                 const WindowFrames& window, int32_t last) {
    if (ahead.walked < window.first || ahead.walked > window.last) {
        return;
    }
    const int32_t limit = window.last < last ? window.last : last;
    while (ahead.walked <= limit && !ahead.envelopeEnded && SlotToFillFree(ahead.slots)) {
        const int32_t left = limit - ahead.walked + 1;
        const int32_t frames = left < ahead.batchFrames ? left : ahead.batchFrames;
        SineBatch& batch = *SineSlotBatch(ahead.slots.fillSlot);
        const ModulatedBatchStart start{&ahead.shared,
                                        ahead.batch,
                                        ahead.walk.phase,
                                        ahead.cursor,
                                        ahead.walked,
                                        static_cast<uint16_t>(ahead.slots.fillSlot),
                                        static_cast<uint16_t>(ahead.walkCurrent ? 1 : 0)};
        std::memcpy(batch.walk, &start, sizeof(start));
        batch.count = frames;
        const int16_t* samples = reinterpret_cast<const int16_t*>(
            window.bytes + (ahead.walked * (2 * kChannels) - window.start));
        for (int32_t i = 0; i < frames; ++i) {
            batch.inPlace[i] = samples[i * kChannels];
        }
        SubmitFilledSlot(ahead.slots);
        if (!AdvanceEnvelopeOver(ahead.cursor, ahead.shared.op, ahead.walked, frames)) {
            ahead.envelopeEnded = true;
        }
        ++ahead.batch;
        ahead.walkCurrent = false;
        ahead.walked += frames;
    }
}

// The frame loop's call before frame n (wave.h).
template <int32_t kChannels, bool kAbsolute>
inline void WalkAhead(ModulatedAheadWave<kAbsolute>& wave, const WindowFrames& window, int32_t n,
                      int32_t last) {
    ModulatedAhead<kAbsolute>& ahead = *wave.ahead;
    if (!ahead.started) {
        ahead.started = true;
        ahead.walked = n;
    }
    if (ahead.slots.inFlight < kSineSlots && ahead.walked <= last && !ahead.envelopeEnded) {
        HandOverModulated<kChannels>(ahead, window, last);
    }
}

// RunWave (frame_loop.h) for the modulated sine `base`, taken ahead on the
// pool when the pool takes the render, otherwise the serial wave itself.
template <bool kAbsolute>
int32_t RunModulatedSine(DocumentContext* document, int32_t start, int32_t count,
                         const Operator* op, int32_t mixFlag,
                         const ModulatedSine<kAbsolute>& base) {
    ModulatedAhead<kAbsolute> ahead{};
    if (!BeginSineJob(count, &ComputeModulatedValues<kAbsolute>, &ahead.batchFrames)) {
        return RunWave(document, start, count, op, mixFlag, base);
    }
    ClearPhaseChain(ahead.shared.chain);
    for (uint32_t slot = 0; slot < kSineSlots; ++slot) {
        ahead.shared.begun[slot].store(-1, std::memory_order_relaxed);
        ahead.shared.computed[slot].store(-1, std::memory_order_relaxed);
    }
    ahead.shared.base = base;
    ahead.shared.op = op;
    ahead.walk = base;
    ahead.walkCurrent = true;
    ahead.cursor = StartEnvelope(op, start);
    const int32_t result =
        RunWave(document, start, count, op, mixFlag, ModulatedAheadWave<kAbsolute>{&ahead});
    ahead.shared.chain.ending.store(true, std::memory_order_relaxed);
    EndSineJob();
    return result;
}
