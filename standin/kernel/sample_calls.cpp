// The per-sample calls: the plug-in's way to samples outside the buffer
// window. A sample the window holds is read and written in the window's cache,
// any other in the committed samples (on storage); with the policy's followAccess a call
// for a sample outside the window first flushes it and moves it to start at
// that frame, so that the frames after it go through memory again.
#include "standin/kernel/documents.h"

#include "standin/kernel/document_edit.h"

#include "host/cvnkrn32.h"
#include "standin/host_log.h"

namespace standin {

namespace {

// The sample's index in the window's cache, or -1 when the window does not hold it.
int64_t CacheIndex(const Document* document, int64_t sampleIndex) {
    const int64_t first = document->windowFirstByte / 2;
    if (sampleIndex >= first &&
        sampleIndex < first + static_cast<int64_t>(document->windowCache.size())) {
        return sampleIndex - first;
    }
    return -1;
}

// Where the per-sample call for this sample reads or writes: in the cache
// (moving the window there first when the policy follows access), or in the
// committed samples at `index`. A slot with neither when the frame or channel
// is out of range.
struct SampleSlot {
    int16_t* cached;
    int64_t index; // -1: out of range
};

SampleSlot FindSlot(Document* document, int32_t frame, int32_t channel) {
    if (frame < 0 || frame >= FrameCount(document) || channel < 0 ||
        channel >= document->context.channels) {
        return {nullptr, -1};
    }
    const int64_t sampleIndex = SampleByteOffset(document, frame, channel) / 2;
    int64_t cacheIndex = CacheIndex(document, sampleIndex);
    if (cacheIndex < 0 && document->policy.followAccess && document->policy.bytes > 0) {
        PlaceWindow(document, static_cast<int32_t>(SampleByteOffset(document, frame, 0)),
                    document->policy.bytes);
        cacheIndex = CacheIndex(document, sampleIndex);
    }
    if (cacheIndex >= 0) {
        return {&document->windowCache[static_cast<size_t>(cacheIndex)], sampleIndex};
    }
    return {nullptr, sampleIndex};
}

} // namespace

} // namespace standin

extern "C" LONG WINAPI GetSampleValue16(DocumentContext* context, LONG frame, LONG channel,
                                        LONG mode) {
    try {
        if (standin::SampleCallsLogged()) {
            standin::LogHostCall("GetSampleValue16", {frame, channel, mode});
        }
        standin::Document* document = standin::FindDocument(context);
        if (document == nullptr) {
            return 0;
        }
        const standin::SampleSlot slot = standin::FindSlot(document, frame, channel);
        if (slot.cached != nullptr) {
            return *slot.cached;
        }
        return slot.index >= 0 ? document->samples[static_cast<size_t>(slot.index)] : 0;
    } catch (...) {
        return 0;
    }
}

extern "C" LONG WINAPI SetSampleValue16(DocumentContext* context, LONG frame, LONG channel,
                                        LONG value) {
    try {
        if (standin::SampleCallsLogged()) {
            standin::LogHostCall("SetSampleValue16", {frame, channel, value});
        }
        standin::Document* document = standin::FindDocument(context);
        if (document == nullptr) {
            return -1;
        }
        const standin::SampleSlot slot = standin::FindSlot(document, frame, channel);
        if (slot.index < 0) {
            return -1;
        }
        const int16_t sample = static_cast<int16_t>(value);
        if (slot.cached != nullptr) {
            // A write into the cache is a write through the window: the host flushes it.
            *slot.cached = sample;
            document->context.windowDirty = 1;
        } else {
            document->samples.Write(slot.index, 1, &sample);
        }
        return 0;
    } catch (...) {
        return -1;
    }
}
