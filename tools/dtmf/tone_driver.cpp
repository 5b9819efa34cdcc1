/*
 * Sizes the sequence through the tool's row, renders it through the shared frame and folds the
 * outcome into one status.
 */
#include "tools/dtmf/tone_driver.h"

#include "tools/dtmf/tone_tool.h"

int32_t GenerateToneSequence(DocumentContext* document, const ToneParams* params,
                             int32_t startFrame, int32_t isPreview) {
    const int32_t total = ToneToolFrame.frameCount(params, document->sampleRate);
    const FrameOutcome outcome =
        InsertAndRender(&ToneToolFrame, document, params, startFrame, total, isPreview, nullptr);
    // Tested first, so an abandoned undo step takes precedence over the other two results.
    if (outcome.abandoned) {
        return kToneUndoAbandoned;
    }
    if (outcome.insertStatus < 0) {
        return outcome.insertStatus;
    }
    return outcome.renderResult;
}
