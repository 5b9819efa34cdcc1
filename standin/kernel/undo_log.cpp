// The undo history. An operation records its step as a sequence of
// AddUndoOperation calls: code 1 opens a step, code 4 {start, count} (frames)
// is the insertion that undoing the step removes, and is the one long call that
// drives the plug-in's progress callback; the other codes are kept as recorded.
// CvSetUndoText names the step.
#include "standin/kernel/undo_step.h"

#include "standin/kernel/document_edit.h"

#include "host/cvnkrn32.h"
#include "standin/host_log.h"

#include <algorithm>

namespace standin {

namespace {

constexpr int32_t kUndoCodeOpenStep = 1;
constexpr int32_t kUndoCodeInsertion = 4;
constexpr LONG kCancelledStatus = -20;

// The document's list holds the pointer to the new step; UndoLastStep and ForgetUndoSteps delete
// it.
UndoStep* OpenStep(Document* document) {
    document->undoSteps.push_back(new UndoStep);
    return document->undoSteps.back();
}

// An operation that arrives before any code 1 opens a step of its own, so the result is never
// null.
UndoStep* StepBeingRecorded(Document* document) {
    return document->undoSteps.empty() ? OpenStep(document) : document->undoSteps.back();
}

// Removes the inserted frames, and the silence that extended the document up
// to a start beyond its end, when the document is as the insertion left it.
bool RevertInsertion(Document* document, const UndoStep& step) {
    const int64_t channels = document->context.channels;
    const int64_t frames = FrameCount(document);
    const int64_t before = step.framesBefore;
    // An insertion beyond the end also adds the silence before it. With 100 frames, a start of 150
    // and a count of 50, the document should now have 150 + 50 = 200 frames; a start of 40 would
    // give 150.
    const int64_t after = std::max<int64_t>(before, step.insertStart) + step.insertCount;
    if (frames == before) {
        return true; // the insertion never took place: nothing to remove
    }
    // Another length means the document was changed in some other way since, so nothing is removed
    // and the undo fails.
    if (frames != after) {
        return false;
    }
    FlushWindow(document);
    DiscardWindow(document);
    // Samples are stored interleaved, so frames are multiplied by the channels. For 100 frames
    // with 50 inserted at 150, Erase takes out frames 150 to 199 and Resize then cuts the 50
    // frames of silence, back to 100.
    document->samples.Erase(int64_t{step.insertStart} * channels,
                            int64_t{step.insertCount} * channels);
    document->samples.Resize(before * channels);
    SyncLengths(document);
    return true;
}

// The markers as they were when the insertion was recorded: those added since
// go, and the moves since are taken back, the last first.
void RevertMarkerMoves(Document* document, const UndoStep& step) {
    std::vector<Marker>& markers = document->markers;
    // Cutting the list to its old size relies on later markers being appended at its end.
    if (markers.size() > step.markerCountBefore) {
        markers.resize(step.markerCountBefore);
    }
    // Each move was made on positions the earlier ones had already shifted, hence the reverse
    // order. For a move with start 100 and length 50, a marker now at 170 is at or past 150 and
    // returns to 120, while one at 90 never moved and stays.
    for (auto move = step.markerMoves.rbegin(); move != step.markerMoves.rend(); ++move) {
        const int64_t movedFrom = int64_t{move->start} + move->length;
        for (Marker& marker : markers) {
            if (marker.frame >= movedFrom) {
                marker.frame = static_cast<int32_t>(marker.frame - move->length);
            }
        }
    }
}

} // namespace

// A move is dropped when the last step holds no insertion, since undoing such a step leaves the
// markers alone.
void NoteMarkerMove(Document* document, const EditRange& move) {
    if (!document->undoSteps.empty() && document->undoSteps.back()->hasInsertion) {
        document->undoSteps.back()->markerMoves.push_back(move);
    }
}

const UndoStep* CurrentUndoStep(const Document* document) {
    return document->undoSteps.empty() ? nullptr : document->undoSteps.back();
}

// On false the step stays in the list, with the document and its caption as they were. The frames
// go first because only RevertInsertion can refuse; markers are moved back once it has agreed,
// even when it found nothing to remove.
bool UndoLastStep(Document* document) {
    if (document->undoSteps.empty()) {
        return false;
    }
    UndoStep* step = document->undoSteps.back();
    if (step->hasInsertion) {
        if (!RevertInsertion(document, *step)) {
            return false;
        }
        RevertMarkerMoves(document, *step);
    }
    document->undoSteps.pop_back();
    delete step;
    // The document's caption follows the step that is now last, or is cleared when none is left.
    document->undoCaption =
        document->undoSteps.empty() ? std::string() : document->undoSteps.back()->caption;
    return true;
}

size_t UndoStepCount(const Document* document) {
    return document->undoSteps.size();
}

void ForgetUndoSteps(Document* document) {
    for (UndoStep* step : document->undoSteps) {
        delete step;
    }
    document->undoSteps.clear();
    document->undoSteps.shrink_to_fit();
}

} // namespace standin

extern "C" LONG WINAPI CheckUndoOK(DocumentContext* context, LONG frameCount) {
    if (standin::HostLogging()) {
        // Logging has its own try, so a failure there neither changes the result nor lets an
        // exception out through the C interface.
        try {
            standin::LogHostCall("CheckUndoOK", {frameCount});
        } catch (...) {
        }
    }
    (void)context;
    return standin::Faults().checkUndoResult;
}

// Returns 0 once the operation is recorded, -1 for an unknown document, a null range, a negative
// start or length or an exception, and the cancelled or configured status otherwise. A code 1
// opens its step and is then recorded as the first operation in it.
extern "C" LONG WINAPI AddUndoOperation(DocumentContext* context, EditRange* range, LONG position,
                                        HostProgressCallback callback) {
    try {
        if (standin::HostLogging()) {
            if (range != nullptr) {
                standin::LogHostCall("AddUndoOperation",
                                     {range->code, range->start, range->length, position}, nullptr,
                                     callback != nullptr);
            } else {
                standin::LogHostCall("AddUndoOperation", {position}, nullptr, callback != nullptr);
            }
        }
        standin::Document* document = standin::FindDocument(context);
        if (document == nullptr || range == nullptr) {
            return -1;
        }
        if (range->code == standin::kUndoCodeOpenStep) {
            standin::OpenStep(document);
        }
        if (range->code == standin::kUndoCodeInsertion) {
            if (range->start < 0 || range->length < 0) {
                return -1;
            }
            // The progress is counted in samples, in 64 bits: 1000 frames of stereo make 2000
            // units.
            const int64_t units = int64_t{range->length} * document->context.channels;
            // The callback runs before the step is touched, so a cancelled insertion leaves no
            // trace in the step.
            if (!standin::DriveProgressCallback(callback, units)) {
                return standin::kCancelledStatus;
            }
            if (standin::Faults().undoStatus < 0) {
                return standin::Faults().undoStatus;
            }
            standin::UndoStep* step = standin::StepBeingRecorded(document);
            step->hasInsertion = true;
            step->insertStart = range->start;
            step->insertCount = range->length;
            // The length and the marker count must be taken here, before the insertion changes the
            // document, as RevertInsertion and RevertMarkerMoves work from them.
            step->framesBefore = standin::FrameCount(document);
            step->markerCountBefore = document->markers.size();
            step->markerMoves.clear();
        }
        standin::StepBeingRecorded(document)->operations.push_back(
            {*range, position, callback != nullptr});
        return 0;
    } catch (...) {
        return -1;
    }
}

extern "C" LONG WINAPI HandleUndoError(DocumentContext* context, LONG status) {
    if (standin::HostLogging()) {
        try {
            standin::LogHostCall("HandleUndoError", {status});
        } catch (...) {
        }
    }
    (void)context;
    return standin::Faults().handleUndoErrorResult;
}

extern "C" LONG WINAPI CvSetUndoText(DocumentContext* context, LPCSTR caption) {
    try {
        if (standin::HostLogging()) {
            standin::LogHostCall("CvSetUndoText", {}, caption);
        }
        standin::Document* document = standin::FindDocument(context);
        if (document == nullptr) {
            return -1;
        }
        // A null caption clears the text. It is kept both on the document and on the last step,
        // from which UndoLastStep restores it; a step opened later starts with an empty caption.
        document->undoCaption = caption != nullptr ? caption : "";
        if (!document->undoSteps.empty()) {
            document->undoSteps.back()->caption = document->undoCaption;
        }
        return 0;
    } catch (...) {
        return -1;
    }
}
