// The frame loop that every shape of both renderers runs, once per call with
// the shape's own wave state (wave.h) and the mix choice fixed, so that the
// per-frame path has no switch.
#pragma once

#include "generators/envelope.h"
#include "generators/gain_ramp.h"
#include "generators/operator.h"
#include "generators/output.h"
#include "generators/progress.h"
#include "generators/wave.h"
#include "host/document_context.h"
#include "plugin/sample_access.h"

#include <cstdint>

// One frame, every step in its order: the sample in place (a modulated
// wave), the raw value, the envelope (false: the render ends here, the frame
// is not written), the gain, the mix and the write. Frames at a breakpoint
// and frames the window does not wholly hold take this path; the samples
// outside the window go to the host's calls.
template <class Wave, bool kMix, int32_t kChannels>
inline bool RenderFrame(DocumentContext* document, WindowFrames& window, const Operator* op,
                        EnvelopeCursor& cursor, Wave& wave, int32_t n) {
    int32_t inPlace = 0;
    if constexpr (Wave::kReadsInPlace) {
        inPlace = ReadFrame<kChannels>(document, window, n);
    }
    const int32_t raw = RawValue(wave, inPlace);
    int32_t gain;
    if (!AdvanceEnvelope(cursor, op, n, gain)) {
        return false;
    }
    int32_t out = FrameValue(wave, raw, gain);
    if constexpr (kMix) {
        if constexpr (!Wave::kReadsInPlace) {
            inPlace = ReadFrame<kChannels>(document, window, n);
        }
        out = MixInPlace(out, inPlace);
    }
    WriteFrame<kChannels>(document, window, n, out);
    AfterWrite(wave, static_cast<int16_t>(out));
    return true;
}

// `frames` frames of the window from `samples` (kChannels samples each), all
// inside one envelope segment, with no progress report due: the same steps as
// RenderFrame with nothing left to test. `gain` stands before the first frame:
// the gain in billionths (int32_t) or its ramp (gain_ramp.h), in registers.
template <bool kMix, int32_t kChannels, class Wave, class Gain>
inline void RenderGainedFrames(Wave& wave, int16_t* samples, int32_t frames, Gain gain,
                               int32_t step) {
    int16_t* const end = samples + frames * kChannels;
    for (; samples != end; samples += kChannels) {
        int32_t inPlace = 0;
        if constexpr (Wave::kReadsInPlace || kMix) {
            inPlace = samples[0];
        }
        const int32_t raw = RawValue(wave, Wave::kReadsInPlace ? inPlace : 0);
        NextGain(gain, step);
        int32_t out = FrameValue(wave, raw, gain);
        if constexpr (kMix) {
            out = MixInPlace(out, inPlace);
        }
        PutWindowFrame<false, kChannels>(samples, out);
        AfterWrite(wave, static_cast<int16_t>(out));
    }
}

// The frames of RenderGainedFrames, with the gain as a ramp where the wave and
// the gains allow it; gives the gain after the last frame. A wave whose raw
// values allow less work per frame has an overload of its own, found by
// overloading on the wave's type as RawValue is (the square,
// oscillator_waves.h).
template <bool kMix, int32_t kChannels, class Wave>
inline int32_t RenderWindowFrames(Wave& wave, int16_t* samples, int32_t gain, int32_t step,
                                  int32_t frames) {
    if constexpr (Wave::kRawFitsSample) {
        GainRamp ramp;
        if (MakeGainRamp(gain, step, frames, ramp)) {
            RenderGainedFrames<kMix, kChannels>(wave, samples, frames, ramp, step);
            return GainAfter(gain, step, frames);
        }
    }
    RenderGainedFrames<kMix, kChannels>(wave, samples, frames, gain, step);
    return GainAfter(gain, step, frames);
}

// Frames first .. first + frames - 1, all inside one envelope segment and
// wholly held by the window, with no progress report due: straight to the
// window's bytes.
template <class Wave, bool kMix, int32_t kChannels>
inline void RenderWindowRun(DocumentContext* document, const WindowFrames& window,
                            EnvelopeCursor& cursor, Wave& wave, int32_t first, int32_t frames) {
    document->windowDirty = 1;
    int16_t* samples =
        reinterpret_cast<int16_t*>(window.bytes + (first * (2 * kChannels) - window.start));
    cursor.gain =
        RenderWindowFrames<kMix, kChannels>(wave, samples, cursor.gain, cursor.step, frames);
}

// Frames start .. start + count - 1, in order, of a document of kChannels
// channels (1 also stands for any layout the window shortcut does not know:
// then every sample goes through ReadSample and WriteSample). Results: 0 at
// the end of the range or at the last envelope point, 1 on cancel at a
// progress report. Frames before a first point that lies after `start` are
// left as they are; the wave starts at the first point.
//
// Every frame takes its progress step first. A frame at a breakpoint or
// outside the window's frames is rendered on its own; from any other frame on,
// the frames up to the next breakpoint, the window's last frame, the next
// progress report or the range's end, whichever comes first, run together.
template <class Wave, bool kMix, int32_t kChannels>
int32_t RunFrameLoop(DocumentContext* document, int32_t start, int32_t count, const Operator* op,
                     Wave wave) {
    if (count <= 0) {
        return 0;
    }
    // Frame indices are signed 32-bit; the loop stops short of INT32_MAX, whose
    // byte offset no document can hold.
    const int64_t end = static_cast<int64_t>(start) + count;
    const int32_t last = end >= INT32_MAX ? INT32_MAX - 1 : static_cast<int32_t>(end - 1);

    EnvelopeCursor cursor = StartEnvelope(op, start);
    uint32_t counter = ProgressCounter;
    int32_t n = start;
    for (; n < cursor.nextBreakpoint && n <= last; ++n) {
        if (StepProgress(counter) == ProgressStep::kCancelled) {
            ProgressCounter = counter;
            return 1;
        }
    }
    WindowFrames window = FindWindowFrames(document, kChannels);
    while (n <= last) {
        const ProgressStep progress = StepProgress(counter);
        if (progress != ProgressStep::kNext) {
            if (progress == ProgressStep::kCancelled) {
                ProgressCounter = counter;
                return 1;
            }
            window = FindWindowFrames(document, kChannels);
        }
        WalkAhead<kChannels>(wave, window, n, last);
        if (n == cursor.nextBreakpoint || n < window.first || n > window.last) {
            if (!RenderFrame<Wave, kMix, kChannels>(document, window, op, cursor, wave, n)) {
                ProgressCounter = counter;
                return 0;
            }
            ++n;
            continue;
        }
        // This frame has had its progress step; each later frame of the run
        // only counts, up to 1001, after which the next frame reports.
        int32_t runEnd = last;
        runEnd = window.last < runEnd ? window.last : runEnd;
        runEnd = cursor.nextBreakpoint > n && cursor.nextBreakpoint - 1 < runEnd
                     ? cursor.nextBreakpoint - 1
                     : runEnd;
        const int32_t beforeReport = static_cast<int32_t>(kFramesPerReport + 1 - counter);
        runEnd = beforeReport < runEnd - n ? n + beforeReport : runEnd;
        const int32_t frames = runEnd - n + 1;
        counter += static_cast<uint32_t>(frames - 1);
        RenderWindowRun<Wave, kMix, kChannels>(document, window, cursor, wave, n, frames);
        n = runEnd + 1;
    }
    ProgressCounter = counter;
    return 0;
}

// The loop for `wave` with the caller's mixFlag (1 mixes, anything else
// replaces) and the document's layout.
template <class Wave>
int32_t RunWave(DocumentContext* document, int32_t start, int32_t count, const Operator* op,
                int32_t mixFlag, const Wave& wave) {
    if (document->channels == 2) {
        return mixFlag == 1 ? RunFrameLoop<Wave, true, 2>(document, start, count, op, wave)
                            : RunFrameLoop<Wave, false, 2>(document, start, count, op, wave);
    }
    return mixFlag == 1 ? RunFrameLoop<Wave, true, 1>(document, start, count, op, wave)
                        : RunFrameLoop<Wave, false, 1>(document, start, count, op, wave);
}
