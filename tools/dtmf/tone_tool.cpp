// The "DTMF/MF Tones..." process function: the dialog, then the tone sequence
// at the chosen position of the open document.
#include "tools/dtmf/tone_tool.h"

#include "plugin/float_state.h"
#include "tools/dtmf/tone_dialog.h"
#include "tools/dtmf/tone_driver.h"
#include "tools/dtmf/tone_ids.h"
#include "tools/dtmf/tone_key_table.h"
#include "tools/dtmf/tone_params.h"
#include "tools/dtmf/tone_presets.h"
#include "tools/dtmf/tone_sequence.h"

#include <cstddef>

namespace {

static_assert(sizeof(ToneParams) <= kMaxToolRecordBytes);

const ToneParams* RecordOf(const void* record) {
    return static_cast<const ToneParams*>(record);
}

const ToneKeyTable* TableOf(const ToneParams* params) {
    return params->style == kToneStyleDtmf ? &DtmfKeyTable : &MfKeyTable;
}

// Validation after the dialog, which always succeeds.
bool AcceptRecord(DocumentContext* document, void* record) {
    ValidateToneParams(document->mainWindow, static_cast<ToneParams*>(record));
    return true;
}

int32_t FrameCount(const void* record, uint32_t sampleRate) {
    const ToneParams* params = RecordOf(record);
    return ToneSequenceLength(params, static_cast<int32_t>(sampleRate), TableOf(params));
}

int32_t Render(DocumentContext* document, const void* record, int32_t start, int32_t frames,
               void* renderState) {
    (void)frames;
    (void)renderState;
    const ToneParams* params = RecordOf(record);
    return RenderToneSequence(document, params, start, TableOf(params));
}

int Validate(HWND dialog, void* record) {
    return ValidateToneParams(dialog, static_cast<ToneParams*>(record));
}

} // namespace

// An abandoned undo step leaves resultFlags alone and still hands the
// document back with FlushBuffer; the preview runs the whole insertion.
const ToolFrame ToneToolFrame = {
    kToneTemplateId,
    kToneTitle,
    kToneToolId,
    sizeof(ToneParams),
    kToneFieldFormat,
    ToneDialogProc,
    &ToneToolPresets[0].params,
    offsetof(ToneParams, insertPosition),
    AcceptRecord,
    FrameCount,
    kNoMinimumFrames,
    nullptr, // every validated record renders
    nullptr,
    Render,
    false, // no ProgressPosition: the tone renderer reports by itself
    true,  // ProgressInitEx(title, frames) before the render
    // abandoned: resultFlags kept, FlushBuffer, 0; the process function
    // reads the driver's -21 as abandoned, so a failed insertion that
    // returns -21 ends the same way
    {false, true, 0, kToneUndoAbandoned},
    ResultFlagsRule::kMerge,
    Validate,
    true,    // the preview runs the whole insertion, undo step included
    nullptr, // no status line to keep still during a preview
};

extern "C" LONG WINAPI ProcessToneTool(DocumentContext* document) {
    return WithPlugInFloatState([&] {
        ToneParams params;
        return RunToolOperation(&ToneToolFrame, document, &params, nullptr);
    });
}
