// Markers after an insertion: a marker stays with the audio it marks, so every
// marker at or after the insertion's first frame moves by its frame count.
#include "standin/kernel/documents.h"
#include "standin/kernel/undo_step.h"

#include "host/cvnkrn32.h"
#include "standin/host_log.h"

#include <algorithm>
#include <limits>

namespace {

// The flags word returned to the plug-in, which only ORs it into resultFlags:
// 0x10 says that markers moved (the host redraws its marker list), 0 that
// nothing changed.
constexpr LONG kMarkersMovedFlag = 0x10;

} // namespace

extern "C" LONG WINAPI FixListsAndLoops(DocumentContext* context, EditRange* range, LONG mode) {
    try {
        if (standin::HostLogging()) {
            if (range != nullptr) {
                standin::LogHostCall("FixListsAndLoops",
                                     {range->code, range->start, range->length, mode});
            } else {
                standin::LogHostCall("FixListsAndLoops", {mode});
            }
        }
        standin::Document* document = standin::FindDocument(context);
        if (document == nullptr || range == nullptr || range->length <= 0) {
            return 0;
        }
        LONG flags = 0;
        for (standin::Marker& marker : document->markers) {
            if (marker.frame >= range->start) {
                const int64_t moved = std::min<int64_t>(std::numeric_limits<int32_t>::max(),
                                                        int64_t{marker.frame} + range->length);
                marker.frame = static_cast<int32_t>(moved);
                flags = kMarkersMovedFlag;
            }
        }
        if (flags != 0) {
            standin::NoteMarkerMove(document, {0, range->start, range->length});
        }
        return flags;
    } catch (...) {
        return 0;
    }
}
