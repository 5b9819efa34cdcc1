// Helpers shared by the kernel's calls that change a document's samples.
#pragma once

#include "standin/kernel/documents.h"

#include "host/host_records.h"

#include <cstdint>

namespace standin {

// Drops the window without writing it back (window null, windowStart 0,
// windowEnd -1, windowDirty 0).
void DiscardWindow(Document* document);
// dataLength and previewLength from the samples (host units).
void SyncLengths(Document* document);
// Byte offset of a sample in the interleaved data, 64-bit so that no frame
// number overflows it.
inline int64_t SampleByteOffset(const Document* document, int64_t frame, int64_t channel) {
    return (frame * document->context.channels + channel) * 2;
}

// Drives a plug-in's progress callback over a long call of `units` host units:
// stage 0 with the number of steps (kProgressStepUnits each, at least one),
// then stage 1 with each step's index. False when the callback returned 0.
// A null callback goes on.
bool DriveProgressCallback(HostProgressCallback callback, int64_t units);

} // namespace standin
