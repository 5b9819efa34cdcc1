/*
 * Runs a tool's insertion from its ToolFrame row, either as a full operation on the document or as
 * a preview on the dialog's preview document. Both settle the record and length first, then
 * bracket InsertAndRender with ProgressPrepare and ProgressUnprepare and translate its
 * FrameOutcome into their own result. They share SharedProgress, and ProgressPosition for the
 * tools that use it. Refusals come before the undo step and the insertion, so a refused record
 * leaves the audio untouched.
 */
#include "plugin/tool_operation.h"

#include "host/cvnkrn32.h"
#include "host/cvnusr32.h"
#include "plugin/float_state.h"
#include "plugin/frame.h"
#include "plugin/preset_dialog.h"

#include <cstring>

namespace {

// The record's type is unknown here, so the word is copied out by byte offset; memcpy needs no
// alignment. The offset must leave four bytes inside the record.
uint32_t InsertPositionOf(const ToolFrame* tool, const void* record) {
    uint32_t position = 0;
    std::memcpy(&position, static_cast<const char*>(record) + tool->insertPositionOffset,
                sizeof position);
    return position;
}

// Fixing the lists goes with the undo step: an operation, or a preview that
// runs the whole insertion.
bool RecordsUndo(const ToolFrame* tool, int32_t isPreview) {
    return isPreview == 0 || tool->previewIsWholeOperation;
}

} // namespace

FrameOutcome InsertAndRender(const ToolFrame* tool, DocumentContext* document, const void* record,
                             int32_t startFrame, int32_t frameCount, int32_t isPreview,
                             void* renderState) {
    // The render result starts at -1, so a return before the render cannot be taken for one that
    // ran to its end.
    FrameOutcome outcome = {false, 0, -1, 0};
    const bool recordsUndo = RecordsUndo(tool, isPreview);
    if (recordsUndo && RecordInsertUndo(&SharedProgress, tool->title, document, startFrame,
                                        frameCount, kUndoCodeInsert) == 0) {
        outcome.abandoned = true;
        return outcome;
    }
    const int32_t channels = document->channels;
    // Converts frames to host units: 100 frames in stereo ask for 200.
    outcome.insertStatus = InsertSilence(&SharedProgress, document, HostUnits(startFrame, channels),
                                         HostUnits(frameCount, channels), isPreview);
    if (outcome.insertStatus < 0) {
        return outcome;
    }
    if (tool->setsProgressPosition) {
        ProgressPosition = -1000;
    }
    if (tool->opensRenderProgress) {
        CallHost(ProgressInitEx, 0, &SharedProgress, tool->title, frameCount);
    }
    // A cancelled render leaves the rest of the space silent; the markers and
    // loops move all the same, since the space is there.
    outcome.renderResult = tool->render(document, record, startFrame, frameCount, renderState);
    if (recordsUndo) {
        // Runs whatever the render returned, and has to follow the insertion, whose range it
        // describes.
        outcome.fixFlags = FixInsertedRange(document, startFrame, frameCount);
        if (tool->resultFlags == ResultFlagsRule::kMerge) {
            document->resultFlags |= static_cast<uint32_t>(outcome.fixFlags);
        }
        CallHost(ProgressEnd, &SharedProgress);
    }
    return outcome;
}

LONG RunToolOperation(const ToolFrame* tool, DocumentContext* document, void* record,
                      void* renderState) {
    std::memcpy(record, tool->defaultRecord, tool->recordSize);
    if (RunPresetDialog(document, tool->templateId, tool->title, tool->dialogProcedure,
                        tool->fieldFormat, tool->toolId, record, tool->recordSize,
                        DialogFlagsFor(document)) < 0) {
        return -1;
    }
    // The callback may change the record, so start and length are worked out only after it.
    if (tool->acceptRecord != nullptr && !tool->acceptRecord(document, record)) {
        return -1;
    }
    const int32_t start = InsertionStartFrame(document, InsertPositionOf(tool, record));
    const int32_t frames = tool->frameCount(record, document->sampleRate);
    // With kNoMinimumFrames this can never be true, as no int32_t lies below INT32_MIN; a minimum
    // of 1 refuses a length of 0.
    if (frames < tool->minFrames) {
        return -1;
    }
    if (tool->confirmRenderable != nullptr && !tool->confirmRenderable(document, record)) {
        return -1;
    }
    if (tool->prepareRender != nullptr) {
        // May convert the record in place. Start and length were therefore taken from it
        // beforehand and are passed in.
        tool->prepareRender(record, start, frames, renderState);
    }

    CallHost(ProgressPrepare, nullptr, &SharedProgress, 0, 0, kProgressModeOperation);
    const FrameOutcome outcome =
        InsertAndRender(tool, document, record, start, frames, 0, renderState);
    CallHost(ProgressUnprepare, &SharedProgress);
    // An abandoned outcome carries insert status 0, hence the separate flag. With
    // insertStatusAlike at -21, an insertion that returns -21 ends by the abandon rule too; a rule
    // of 0 switches the comparison off.
    const bool insertReadsAsAbandoned = !outcome.abandoned &&
                                        tool->abandon.insertStatusAlike != 0 &&
                                        outcome.insertStatus == tool->abandon.insertStatusAlike;
    if (outcome.abandoned || insertReadsAsAbandoned) {
        if (tool->abandon.clearsResultFlags) {
            document->resultFlags = 0;
        }
        if (tool->abandon.flushes) {
            CallHost(FlushBuffer, document);
        }
        return tool->abandon.status;
    }
    // In the merge case InsertAndRender has already added the fixing flags, so just the done bits
    // remain. Otherwise the old flags are discarded: fixing flags of 0x10 give 0x1F.
    if (tool->resultFlags == ResultFlagsRule::kMerge) {
        document->resultFlags |= kResultFlagsDone;
    } else {
        document->resultFlags = static_cast<uint32_t>(outcome.fixFlags) | kResultFlagsDone;
    }
    CallHost(FlushBuffer, document);
    return 0;
}

int RunToolPreview(const ToolFrame* tool, HWND dialog, void* record, void* renderState) {
    // Validation comes first because it may adjust the record, and the copy below must hold the
    // adjusted values. The size test keeps that copy within its fixed buffer.
    if (tool->validate(dialog, record) == 0 || tool->recordSize > kMaxToolRecordBytes) {
        return 0;
    }
    // The render works on a copy, which prepareRender may convert in place.
    unsigned char copy[kMaxToolRecordBytes];
    std::memcpy(copy, record, tool->recordSize);

    DocumentContext* preview = DialogRequest(dialog)->previewDocument;
    // What OK would refuse, the preview refuses with the same message, before
    // the preview document is touched.
    if (tool->confirmRenderable != nullptr && !tool->confirmRenderable(preview, copy)) {
        return 0;
    }
    CallHost(ProgressPrepare, dialog, &SharedProgress, 0, 0, kProgressModePreview);
    // No return may be added between here and the reset below, or the dialog would go on seeing a
    // running preview.
    if (tool->previewRunning != nullptr) {
        *tool->previewRunning = 1;
    }
    // Measured before prepareRender, which may convert the copy.
    const int32_t frames = tool->frameCount(copy, preview->sampleRate);
    if (tool->prepareRender != nullptr) {
        tool->prepareRender(copy, 0, frames, renderState);
    }
    // The last position is length minus one: 48000 cuts 0 to 47999. An empty document is skipped,
    // as its end would be -1.
    if (preview->previewLength > 0) {
        CallHost(CutFromTmpFile, preview, 0, preview->previewLength - 1, kCutModeWhole, 0);
    }
    const FrameOutcome outcome = InsertAndRender(tool, preview, copy, 0, frames, 1, renderState);
    if (tool->previewIsWholeOperation || Inserted(&outcome)) {
        CallHost(FlushBuffer, preview);
    }
    // No ProgressEnd for the render: the preview's preparation is undone whole.
    CallHost(ProgressUnprepare, &SharedProgress);
    if (tool->previewRunning != nullptr) {
        *tool->previewRunning = 0;
    }
    // An insertion that succeeded is not enough: a cancelled render returns nonzero and makes the
    // preview report 0.
    return Inserted(&outcome) && outcome.renderResult == 0 ? 1 : 0;
}
