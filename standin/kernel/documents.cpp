/*
 * Keeps the list of open documents and maps the context pointer a plug-in passes back to the
 * document that embeds it. CreateDocument enters a document in the list, FindDocument searches it,
 * and DestroyDocument takes it out and frees it. When the samples are replaced, the window is
 * dropped and the lengths in the context are then recomputed, so neither still describes the old
 * data.
 */
#include "standin/kernel/documents.h"

#include "standin/kernel/document_edit.h"

#include <algorithm>

namespace standin {

namespace {

std::vector<Document*>& OpenDocuments() {
    static std::vector<Document*> documents;
    return documents;
}

// The per-sample calls look their document up on every sample: remember the last hit.
Document* lastFound = nullptr;

} // namespace

Document* CreateDocument(uint32_t sampleRate, int32_t channels) {
    if (channels != 1 && channels != 2) {
        return nullptr;
    }
    Document* document = new Document;
    document->context.sampleRate = sampleRate;
    document->context.channels = channels;
    // The context starts zeroed, but having no window is marked by windowEnd -1, not 0.
    DiscardWindow(document);
    SyncLengths(document);
    OpenDocuments().push_back(document);
    return document;
}

void DestroyDocument(Document* document) {
    if (document == nullptr) {
        return;
    }
    std::vector<Document*>& documents = OpenDocuments();
    documents.erase(std::remove(documents.begin(), documents.end(), document), documents.end());
    // Left set, this pointer would be read by the next FindDocument after the delete below.
    if (lastFound == document) {
        lastFound = nullptr;
    }
    ForgetUndoSteps(document);
    delete document;
}

Document* FindDocument(const DocumentContext* context) {
    if (context == nullptr) {
        return nullptr;
    }
    if (lastFound != nullptr && &lastFound->context == context) {
        return lastFound;
    }
    // Only addresses are compared, so an unknown context is not dereferenced; a miss leaves
    // lastFound as it was.
    for (Document* document : OpenDocuments()) {
        if (&document->context == context) {
            lastFound = document;
            return document;
        }
    }
    return nullptr;
}

int32_t FrameCount(const Document* document) {
    // The store counts samples of every channel: 10 samples in stereo are 5 frames.
    return static_cast<int32_t>(document->samples.size() /
                                static_cast<size_t>(document->context.channels));
}

void SetSamples(Document* document, std::vector<int16_t> samples) {
    DiscardWindow(document);
    document->samples.Assign(samples.data(), static_cast<int64_t>(samples.size()));
    SyncLengths(document);
}

void SamplesReplaced(Document* document) {
    DiscardWindow(document);
    SyncLengths(document);
}

int16_t CommittedSample(const Document* document, int32_t frame, int32_t channel) {
    if (frame < 0 || frame >= FrameCount(document) || channel < 0 ||
        channel >= document->context.channels) {
        return 0;
    }
    return document->samples[static_cast<size_t>(SampleByteOffset(document, frame, channel) / 2)];
}

int16_t VisibleSample(const Document* document, int32_t frame, int32_t channel) {
    if (frame < 0 || frame >= FrameCount(document) || channel < 0 ||
        channel >= document->context.channels) {
        return 0;
    }
    // In stereo, frame 5 of channel 1 is index 11; with windowFirstByte 16 the window starts at
    // index 8, so cache slot 3 answers. An empty cache matches no index, which leaves the
    // committed sample.
    const int64_t index = SampleByteOffset(document, frame, channel) / 2;
    const int64_t first = document->windowFirstByte / 2;
    const int64_t cached = static_cast<int64_t>(document->windowCache.size());
    if (index >= first && index < first + cached) {
        return document->windowCache[static_cast<size_t>(index - first)];
    }
    return document->samples[static_cast<size_t>(index)];
}

void SyncLengths(Document* document) {
    const int32_t units = static_cast<int32_t>(document->samples.size());
    document->context.dataLength = units;
    document->context.previewLength = units;
}

} // namespace standin
