#include "tools/fm/fm_tool.h"

#include "tools/fm/fm_controls.h"
#include "tools/fm/fm_dialog.h"
#include "tools/fm/fm_envelopes.h"
#include "tools/fm/fm_ids.h"
#include "tools/fm/fm_presets.h"
#include "tools/fm/fm_render.h"

#include <cstddef>

namespace {

static_assert(sizeof(FmPatch) <= kMaxToolRecordBytes);

// Fewer frames than this are not worth an operation: nothing is done.
constexpr int32_t kFmMinFrames = 10;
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
    FmPatch patch;
    return RunToolOperation(&FmToolFrame, document, &patch, nullptr);
}
