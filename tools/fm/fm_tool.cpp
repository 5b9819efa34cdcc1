#include "tools/fm/fm_tool.h"

#include "generators/render.h"
#include "plugin/float_state.h"
#include "plugin/unrenderable.h"
#include "tools/fm/fm_configurations.h"
#include "tools/fm/fm_controls.h"
#include "tools/fm/fm_dialog.h"
#include "tools/fm/fm_envelopes.h"
#include "tools/fm/fm_ids.h"
#include "tools/fm/fm_presets.h"
#include "tools/fm/fm_render.h"

#include <cstddef>

namespace {

static_assert(sizeof(FmPatch) <= kMaxToolRecordBytes);

constexpr LONG kFmUndoRefused = -20;

int32_t FrameCount(const void* record, uint32_t sampleRate) {
    return FmFrameCount(static_cast<const FmPatch*>(record)->lengthMs, sampleRate);
}

void PrepareRender(void* record, int32_t start, int32_t frames, void* renderState) {
    (void)renderState;
    ConvertFmEnvelopes(static_cast<FmPatch*>(record), start, frames);
}

// A pass that stops early leaves the rest of the space as the earlier passes
// left it; an operation completes all the same, a preview reports it.
int32_t Render(DocumentContext* document, const void* record, int32_t start, int32_t frames,
               void* renderState) {
    (void)renderState;
    return RenderFmConfiguration(document, start, frames, static_cast<const FmPatch*>(record));
}

// A self-contained triangle without feedback that the oscillators would
// refuse stops the configuration's render there: the user is told of the
// lowest such operator, and the operation stops with the document unchanged.
bool ConfirmRenderable(const DocumentContext* document, const void* record) {
    const FmPatch* patch = static_cast<const FmPatch*>(record);
    if (patch->configuration < 1 || patch->configuration > kFmMaxConfiguration) {
        return true;
    }
    const FmConfiguration& configuration = FmConfigurations[patch->configuration - 1];
    uint32_t refused = kFmOperatorCount;
    for (uint32_t s = 0; s < configuration.stepCount && s < kFmOperatorCount; ++s) {
        const FmRenderStep& step = configuration.steps[s];
        const Operator& op = patch->operators[step.operatorIndex % kFmOperatorCount];
        if (step.modeFlag == kRenderSelfContained && op.shape == kShapeTriangle &&
            op.feedback == 0 && op.frequency != 0 &&
            !TriangleRenders(op.frequency, document->sampleRate) && step.operatorIndex < refused) {
            refused = step.operatorIndex;
        }
    }
    if (refused == kFmOperatorCount) {
        return true;
    }
    ReportUnrenderableTriangle(refused + 1, document->sampleRate);
    return false;
}

int Validate(HWND dialog, void* record) {
    return ValidateFmPatch(dialog, static_cast<FmPatch*>(record));
}

} // namespace

const ToolFrame FmToolFrame = {
    kFmTemplateId,
    kFmTitle,
    kFmToolId,
    sizeof(FmPatch),
    kFmFieldFormat,
    FmDialogProc,
    &FmToolPresets[0].patch,
    offsetof(FmPatch, insertPosition),
    nullptr,
    FrameCount,
    kFmMinFrames,
    ConfirmRenderable,
    PrepareRender,
    Render,
    true,                             // ProgressPosition = -1000 before the render
    false,                            // RenderFmConfiguration opens one display for all its passes
    {true, false, kFmUndoRefused, 0}, // abandoned: resultFlags 0, no flush, -20
    ResultFlagsRule::kReplace,
    Validate,
    false, // the preview records no undo and fixes no lists
    &FmDialog.previewRunning,
};

extern "C" LONG WINAPI ProcessFmTool(DocumentContext* document) {
    return WithPlugInFloatState([&] {
        FmPatch patch;
        return RunToolOperation(&FmToolFrame, document, &patch, nullptr);
    });
}
