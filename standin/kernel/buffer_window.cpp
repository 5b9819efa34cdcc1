// The buffer window: a copy of a stretch of the samples that the plug-in reads
// and writes in memory. context.window points into windowCache; the stretch
// starts at byte windowFirstByte of the interleaved data, and windowEnd is the
// byte offset of its last sample (inclusive), so that a stereo frame whose
// channel 0 is the last sample held has its channel 1 outside.
#include "standin/kernel/documents.h"

#include "standin/kernel/document_edit.h"

#include "host/cvnkrn32.h"
#include "standin/host_log.h"

#include <algorithm>

namespace standin {

void DiscardWindow(Document* document) {
    document->windowCache.clear();
    document->windowCache.shrink_to_fit();
    document->windowFirstByte = 0;
    document->context.window = nullptr;
    document->context.windowStart = 0;
    document->context.windowEnd = -1;
    document->context.windowDirty = 0;
}

void FlushWindow(Document* document) {
    if (document->context.windowDirty != 0 && !document->windowCache.empty()) {
        document->samples.Write(document->windowFirstByte / 2,
                                static_cast<int64_t>(document->windowCache.size()),
                                document->windowCache.data());
    }
    document->context.windowDirty = 0;
}

void PlaceWindow(Document* document, int32_t firstByte, int32_t byteCount) {
    FlushWindow(document);
    const int64_t dataBytes = static_cast<int64_t>(document->samples.size()) * 2;
    const int64_t first = std::max<int64_t>(0, firstByte) & ~int64_t{1};
    const int64_t end =
        std::min<int64_t>(dataBytes, first + (std::max<int32_t>(0, byteCount) & ~1));
    if (end <= first) {
        DiscardWindow(document);
        return;
    }
    document->windowCache.resize(static_cast<size_t>((end - first) / 2));
    document->samples.Read(first / 2, (end - first) / 2, document->windowCache.data());
    document->windowFirstByte = static_cast<int32_t>(first);
    document->context.window = document->windowCache.data();
    document->context.windowStart = static_cast<int32_t>(first);
    document->context.windowEnd = static_cast<int32_t>(end - 2);
    document->context.windowDirty = 0;
}

int32_t WindowSampleCount(const Document* document) {
    return static_cast<int32_t>(document->windowCache.size());
}

} // namespace standin

extern "C" LONG WINAPI FlushBuffer(DocumentContext* context) {
    try {
        if (standin::HostLogging()) {
            standin::LogHostCall("FlushBuffer", {});
        }
        standin::Document* document = standin::FindDocument(context);
        if (document == nullptr) {
            return -1;
        }
        standin::FlushWindow(document);
        return 0;
    } catch (...) {
        return -1;
    }
}
