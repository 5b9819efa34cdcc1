#include "tools/simple/simple_tool.h"

#include "generators/operator.h"
#include "plugin/float_state.h"
#include "plugin/unrenderable.h"
#include "tools/simple/simple_dialog.h"
#include "tools/simple/simple_ids.h"
#include "tools/simple/simple_presets.h"
#include "tools/simple/simple_render.h"

#include <cstddef>

namespace {

static_assert(sizeof(SimpleParams) <= kMaxToolRecordBytes);

const SimpleParams* RecordOf(const void* record) {
    return static_cast<const SimpleParams*>(record);
}

// A triangle the oscillators would refuse is not inserted as silence: the
// user is told, and the operation stops with the document unchanged.
bool ConfirmRenderable(const DocumentContext* document, const void* record) {
    const SimpleParams* params = RecordOf(record);
    if (params->shape != kShapeTriangle || params->frequency == 0 ||
        TriangleRenders(params->frequency, document->sampleRate)) {
        return true;
    }
    ReportUnrenderableTriangle(0, document->sampleRate);
    return false;
}

int32_t FrameCount(const void* record, uint32_t sampleRate) {
    return SimpleFrameCount(RecordOf(record), sampleRate);
}

void PrepareRender(void* record, int32_t start, int32_t frames, void* renderState) {
    *static_cast<SimpleRenderState*>(renderState) = SimpleOperator(RecordOf(record), start, frames);
}

int32_t Render(DocumentContext* document, const void* record, int32_t start, int32_t frames,
               void* renderState) {
    (void)record;
    return RenderSimpleOperator(document, start, frames,
                                static_cast<const SimpleRenderState*>(renderState));
}

int Validate(HWND dialog, void* record) {
    return ValidateSimpleParams(dialog, static_cast<SimpleParams*>(record));
}

} // namespace

const ToolFrame SimpleToolFrame = {
    kSimpleTemplateId,
    kSimpleTitle,
    kSimpleToolId,
    sizeof(SimpleParams),
    kSimpleFieldFormat,
    SimpleDialogProc,
    &SimpleToolPresets[0].params,
    offsetof(SimpleParams, insertPosition),
    nullptr,
    FrameCount,
    kNoMinimumFrames,
    ConfirmRenderable,
    PrepareRender,
    Render,
    true,                 // ProgressPosition = -1000 before the render
    true,                 // ProgressInitEx(title, frames) before it
    {true, false, -1, 0}, // abandoned: resultFlags 0, no flush, -1
    ResultFlagsRule::kReplace,
    Validate,
    false,   // the preview records no undo and fixes no lists
    nullptr, // no status line to keep still during a preview
};

extern "C" LONG WINAPI ProcessSimpleTool(DocumentContext* document) {
    return WithPlugInFloatState([&] {
        SimpleParams record;
        SimpleRenderState op;
        return RunToolOperation(&SimpleToolFrame, document, &record, &op);
    });
}
