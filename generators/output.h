// The per-frame output path shared by every shape: the fixed-point gain, the
// level output of a zero-frequency operator, mixing with clipping, and the
// frame's read and write through the buffer window.
#pragma once

#include "host/document_context.h"
#include "plugin/sample_access.h"

#include <cstdint>
#include <cstring>

constexpr int32_t kFullScale = 32767;
constexpr int32_t kMixLow = -32767; // the mix clamps symmetrically: never -32768
constexpr int32_t kMixHigh = 32767;

// value x gain / 10^9 (gain in billionths of full scale), rounded to the
// nearest integer with halves away from zero; 64-bit product.
// The half is chosen from the product's sign bit (-1 or 0 after the shift),
// which keeps the per-frame path free of a branch that the waveform's sign
// changes would keep mispredicting. (The frame loops mostly take the same
// result from the gain's ramp, gain_ramp.h.)
inline int32_t ApplyGain(int32_t value, int32_t gain) {
    const int64_t product = static_cast<int64_t>(value) * gain;
    const int64_t half = 500000000 + ((product >> 63) & -1000000000); // -5e8 below 0
    return static_cast<int32_t>((product + half) / 1000000000);
}

// A zero-frequency operator outputs its envelope as a level: gain 0 gives
// -32768, 500 000 000 gives 0, unity gives 32766. The gain in billionths, or
// its ramp in a frame loop (gain_ramp.h).
template <class Gain> inline int32_t LevelOutput(const Gain& gain) {
    return 2 * ApplyGain(kFullScale, gain) - 32768;
}

// A computed value added to the sample in place, clamped to -32767..32767.
inline int32_t MixInPlace(int32_t value, int32_t inPlace) {
    const int32_t sum = value + inPlace;
    return sum < kMixLow ? kMixLow : (sum > kMixHigh ? kMixHigh : sum);
}

// Frame `samples` of the window (kChannels samples from there) from the
// value before mixing: added to channel 0 in place when kMix, then the low 16
// bits to every channel (in stereo both samples as one 32-bit store).
template <bool kMix, int32_t kChannels>
inline void PutWindowFrame(int16_t* samples, int32_t value) {
    if constexpr (kMix) {
        value = MixInPlace(value, samples[0]);
    }
    if constexpr (kChannels == 2) {
        const uint32_t pair = static_cast<uint16_t>(value) * 0x10001u;
        std::memcpy(samples, &pair, 4);
    } else {
        samples[0] = static_cast<int16_t>(value);
    }
}

// The frames whose every sample (kChannels of them: 1 in mono, 2 in stereo)
// the buffer window holds, found from the window as the host has placed it.
// For those frames ReadSample and WriteSample would take the window for each
// sample; the frame loop goes there directly and leaves every other frame to
// them. The host can move the window only while it is called, so the frames
// are found again after every call into the host.
struct WindowFrames {
    int32_t first; // frames first..last; none when last < first
    int32_t last;
    char* bytes;   // the window
    int32_t start; // byte offset of the window's first byte
};

WindowFrames FindWindowFrames(const DocumentContext* document, int32_t channels);

// Channel 0 of frame n: through the window, or ReadSample (which may call the
// host: `window` is then found again).
template <int32_t kChannels>
inline int32_t ReadFrame(DocumentContext* document, WindowFrames& window, int32_t n) {
    if (n >= window.first && n <= window.last) {
        const int32_t offset = n * (2 * kChannels) - window.start;
        return *reinterpret_cast<const int16_t*>(window.bytes + offset);
    }
    const int32_t value = ReadSample(document, n);
    window = FindWindowFrames(document, kChannels);
    return value;
}

// The low 16 bits of value to every channel of frame n, as WriteSample does.
template <int32_t kChannels>
inline void WriteFrame(DocumentContext* document, WindowFrames& window, int32_t n, int32_t value) {
    if (n >= window.first && n <= window.last) {
        const int32_t offset = n * (2 * kChannels) - window.start;
        const int16_t sample = static_cast<int16_t>(value);
        document->windowDirty = 1;
        *reinterpret_cast<int16_t*>(window.bytes + offset) = sample;
        if constexpr (kChannels == 2) {
            *reinterpret_cast<int16_t*>(window.bytes + offset + 2) = sample;
        }
        return;
    }
    WriteSample(document, n, value);
    window = FindWindowFrames(document, kChannels);
}
