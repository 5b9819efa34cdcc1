/*
 * Carries out the host steps around a generated insertion: picking the first frame, recording the
 * undo step, opening the silent space and having the lists and loops fixed. RecordInsertUndo and
 * FixInsertedRange take frames, while InsertSilence takes units already multiplied by the channel
 * count. While a host call may report progress, CallbackProgress points at the record on display;
 * InsertProgressCallback needs this global because its two arguments carry no pointer.
 */
#include "plugin/frame.h"

#include "host/cvnkrn32.h"
#include "host/cvnusr32.h"
#include "plugin/float_state.h"

ProgressRecord SharedProgress = {};
ProgressRecord* CallbackProgress = nullptr;
int32_t ProgressPosition = 0;

namespace {

// InsertSilence adds no message of its own for this status; any other negative one brings up the
// disk space message.
constexpr int32_t kInsertFailedUserTold = -20;
constexpr int32_t kUndoGoOnWithout = 1;
constexpr int32_t kUndoAbandon = 2;

} // namespace

int32_t InsertionStartFrame(const DocumentContext* document, uint32_t insertPosition) {
    switch (insertPosition) {
    case 0:
        return 0;
    case 1:
        // The length counts the samples of all channels: 88200 in stereo gives frame 44100, the
        // first one past the end.
        return document->dataLength / document->channels;
    default:
        // Every position except 0 and 1 lands here, including the 0xFFFFFFFF that
        // ReadInsertPosition gives with no selection.
        return document->cursor < 0 ? 0 : document->cursor;
    }
}

int32_t RecordInsertUndo(ProgressRecord* progress, const char* undoCaption,
                         DocumentContext* document, int32_t startFrame, int32_t frameCount,
                         int32_t code) {
    const LONG check = CallHost(CheckUndoOK, document, frameCount);
    if (check == kUndoGoOnWithout) {
        return 1;
    }
    if (check == kUndoAbandon) {
        return 0;
    }
    // From here on each return has gone through the undo calls; the two returns above leave the
    // undo list untouched.
    const int32_t channels = document->channels;
    EditRange begin = {1, 0, 0};
    CallHost(AddUndoOperation, document, &begin, 0, nullptr);
    EditRange mark = {0, 0, 0};
    CallHost(AddUndoOperation, document, &mark, 0, nullptr);

    CallHost(ProgressInitEx, 0, progress, "Creating Undo", 0);
    CallbackProgress = progress;
    EditRange insertion = {code, startFrame, frameCount};
    const LONG status =
        CallHost(AddUndoOperation, document, &insertion, startFrame, InsertProgressCallback);
    EditRange frames = {15, 1, frameCount};
    CallHost(AddUndoOperation, document, &frames, 1, nullptr);
    // The same range as above in host units: start frame 100 and 50 frames in stereo give {3, 200,
    // 100}.
    EditRange units = {3, HostUnits(startFrame, channels), HostUnits(frameCount, channels)};
    CallHost(AddUndoOperation, document, &units, HostUnits(startFrame, channels), nullptr);
    CallbackProgress = nullptr;
    CallHost(ProgressEnd, progress);

    // Tested after the display is closed and CallbackProgress cleared, so neither stays set while
    // the host deals with the error. Only the answer 2 abandons; any other goes on, without
    // setting the caption.
    if (status < 0) {
        return CallHost(HandleUndoError, document, status) == kUndoAbandon ? 0 : 1;
    }
    CallHost(CvSetUndoText, document, undoCaption);
    return 1;
}

int32_t InsertSilence(ProgressRecord* progress, DocumentContext* document, int32_t startUnits,
                      int32_t countUnits, int32_t isPreview) {
    // One set bit out of the two is enough to keep the inserting flag off. The clearing after the
    // host call is unconditional, so the flag never outlives the insertion in the shared record.
    if ((document->flags & (kDocumentFlagNoProgressBit | kDocumentFlagNoListFixing)) == 0) {
        progress->flags |= kProgressFlagInserting;
    }
    CallHost(ProgressInitEx, 0, progress, "Inserting", 0);
    CallbackProgress = progress;
    const LONG status =
        CallHost(InsertSpaceInTmpFile, document, startUnits, countUnits, InsertProgressCallback);
    CallbackProgress = nullptr;
    CallHost(ProgressEnd, progress);
    progress->flags &= ~kProgressFlagInserting;

    if (status >= 0) {
        return status;
    }
    if (status != kInsertFailedUserTold) {
        ReportNoTempSpace(document);
    }
    if (isPreview == 0) {
        CallHost(CvSetUndoText, document, nullptr);
    }
    return status;
}

extern "C" LONG WINAPI InsertProgressCallback(LONG stage, LONG value) {
    return WithPlugInFloatState([&]() -> LONG {
        if (CallbackProgress == nullptr) {
            return 1; // called outside the host calls that hold it
        }
        switch (stage) {
        case 0:
            // The argument is one less than the length passed on: 99 opens a display of 100.
            CallHost(ProgressInitEx, 0, CallbackProgress, nullptr, value + 1);
            return 1;
        case 1:
            // Ignores value and asks for one step past the record's current position. A zero from
            // the host is handed back as 0, anything else as 1.
            return CallHost(ProgressUpdateEx, CallbackProgress, 0, CallbackProgress->position + 1,
                            1) != 0
                       ? 1
                       : 0;
        default:
            return 1;
        }
    });
}

void ReportNoTempSpace(DocumentContext* document) {
    (void)document;
    CallHost(CvMsgBox, nullptr, MB_ICONEXCLAMATION,
             "You don't have enough temporary disk space to complete the operation.");
}

int32_t FixInsertedRange(DocumentContext* document, int32_t startFrame, int32_t frameCount) {
    if ((document->flags & kDocumentFlagNoListFixing) != 0) {
        return 0;
    }
    EditRange range = {0, startFrame, frameCount};
    return CallHost(FixListsAndLoops, document, &range, 1);
}
