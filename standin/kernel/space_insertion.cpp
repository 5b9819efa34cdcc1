// Inserting silence into a document and emptying a preview document. Both
// count in host units (frames x channels) and keep frames whole.
#include "standin/kernel/documents.h"

#include "standin/kernel/document_edit.h"

#include "host/cvnkrn32.h"
#include "standin/host_log.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr LONG kCancelledStatus = -20; // the user stopped it; nothing to tell
constexpr LONG kNoSpaceStatus = -1;    // no room for it (or a request we cannot honour)

} // namespace

extern "C" LONG WINAPI InsertSpaceInTmpFile(DocumentContext* context, LONG start, LONG count,
                                            HostProgressCallback callback) {
    try {
        if (standin::HostLogging()) {
            standin::LogHostCall("InsertSpaceInTmpFile", {start, count}, nullptr,
                                 callback != nullptr);
        }
        standin::Document* document = standin::FindDocument(context);
        if (document == nullptr) {
            return kNoSpaceStatus;
        }
        if (standin::Faults().insertStatus < 0) {
            return standin::Faults().insertStatus;
        }
        const int64_t channels = document->context.channels;
        // Units that split a frame would shift every later frame by one channel.
        if (start < 0 || count < 0 || start % channels != 0 || count % channels != 0) {
            return kNoSpaceStatus;
        }
        const int64_t oldUnits = static_cast<int64_t>(document->samples.size());
        // A start beyond the end first extends the document with silence up to it.
        const int64_t newUnits = std::max<int64_t>(oldUnits, start) + count;
        const int64_t limit = standin::Faults().tempSpaceBytes;
        if (newUnits > std::numeric_limits<int32_t>::max()) {
            document->refusedPastLimit = true;
            return kNoSpaceStatus;
        }
        if (limit >= 0 && newUnits * 2 > limit) {
            return kNoSpaceStatus;
        }
        // The space is silence until written; what the plug-in writes into it
        // goes to the temporary file, which must be able to take it.
        if (!document->samples.HasRoomFor(newUnits - oldUnits)) {
            return kNoSpaceStatus;
        }
        if (!standin::DriveProgressCallback(callback, count)) {
            return kCancelledStatus;
        }
        standin::FlushWindow(document);
        standin::DiscardWindow(document);
        // A change of the extent list: nothing after the start is copied.
        if (start > oldUnits) {
            document->samples.Resize(newUnits);
        } else {
            document->samples.InsertSilence(start, count);
        }
        standin::SyncLengths(document);
        standin::PlaceWindow(document, static_cast<int32_t>(int64_t{start} * 2),
                             document->policy.bytes);
        return 0;
    } catch (...) {
        return kNoSpaceStatus;
    }
}

extern "C" LONG WINAPI CutFromTmpFile(DocumentContext* context, LONG first, LONG last, LONG mode,
                                      LONG reserved) {
    try {
        if (standin::HostLogging()) {
            standin::LogHostCall("CutFromTmpFile", {first, last, mode, reserved});
        }
        standin::Document* document = standin::FindDocument(context);
        if (document == nullptr) {
            return -1;
        }
        const int64_t channels = document->context.channels;
        const int64_t units = static_cast<int64_t>(document->samples.size());
        const int64_t from = std::max<int64_t>(0, first);
        const int64_t to = std::min<int64_t>(units, int64_t{last} + 1); // exclusive
        if (to <= from) {
            return 0;
        }
        if (from % channels != 0 || to % channels != 0) {
            return -1;
        }
        standin::FlushWindow(document);
        standin::DiscardWindow(document);
        document->samples.Erase(from, to - from);
        // Markers in the cut range go; those after it follow their audio.
        const int64_t firstFrame = from / channels;
        const int64_t cutFrames = (to - from) / channels;
        std::vector<standin::Marker>& markers = document->markers;
        markers.erase(std::remove_if(markers.begin(), markers.end(),
                                     [&](const standin::Marker& marker) {
                                         return marker.frame >= firstFrame &&
                                                marker.frame < firstFrame + cutFrames;
                                     }),
                      markers.end());
        for (standin::Marker& marker : markers) {
            if (marker.frame >= firstFrame + cutFrames) {
                marker.frame = static_cast<int32_t>(marker.frame - cutFrames);
            }
        }
        standin::SyncLengths(document);
        return 0;
    } catch (...) {
        return -1;
    }
}
