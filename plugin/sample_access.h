// The only way samples are read (channel 0) and written (every channel of a
// frame): through the buffer window when the byte offset lies inside it,
// otherwise through the host's per-sample calls. The window test is made
// afresh for every sample, so one range may run partly each way.
#pragma once

#include "host/cvnkrn32.h"
#include "host/document_context.h"
#include "plugin/float_state.h"

#include <cstdint>

// True when byte offset b of the sample data lies in the document's window
// (signed 32-bit: b - windowStart not negative, b not above windowEnd).
// The subtraction wraps as 32-bit arithmetic does on the target.
inline bool InBufferWindow(const DocumentContext* document, int32_t b) {
    const int32_t fromStart = static_cast<int32_t>(static_cast<uint32_t>(b) -
                                                   static_cast<uint32_t>(document->windowStart));
    return fromStart >= 0 && b <= document->windowEnd;
}

// Byte offset of channel 0 of `frame`: 2 x frame in mono, otherwise 4 x frame
// (32-bit, wrapping as on the target).
inline int32_t FirstSampleOffset(const DocumentContext* document, int32_t frame) {
    const uint32_t bytesPerFrame = document->channels == 1 ? 2u : 4u;
    return static_cast<int32_t>(static_cast<uint32_t>(frame) * bytesPerFrame);
}

// The signed 16-bit sample of channel 0 of `frame`.
inline int32_t ReadSample(DocumentContext* document, int32_t frame) {
    const int32_t b = FirstSampleOffset(document, frame);
    if (InBufferWindow(document, b)) {
        const char* base = reinterpret_cast<const char*>(document->window);
        return *reinterpret_cast<const int16_t*>(base + (b - document->windowStart));
    }
    return static_cast<int16_t>(CallHost(GetSampleValue16, document, frame, 0, 1));
}

// Writes the low 16 bits of `value` to channel 0 of `frame` and, in stereo, to
// channel 1; each channel is tested against the window on its own.
inline void WriteSample(DocumentContext* document, int32_t frame, int32_t value) {
    const int16_t sample = static_cast<int16_t>(value);
    const int32_t channelCount = document->channels == 2 ? 2 : 1;
    const int32_t first = FirstSampleOffset(document, frame);
    for (int32_t channel = 0; channel < channelCount; ++channel) {
        const int32_t b = static_cast<int32_t>(static_cast<uint32_t>(first) + 2u * channel);
        if (InBufferWindow(document, b)) {
            document->windowDirty = 1;
            char* base = reinterpret_cast<char*>(document->window);
            *reinterpret_cast<int16_t*>(base + (b - document->windowStart)) = sample;
        } else {
            CallHost(SetSampleValue16, document, frame, channel, sample);
        }
    }
}
