// The "DTMF/MF Tones..." process function: the dialog, then the tone sequence
// at the chosen position of the open document.
#include "host/cvnkrn32.h"
#include "host/cvnusr32.h"
#include "plugin/frame.h"
#include "plugin/preset_dialog.h"
#include "tools/tool_table.h"
#include "tools/dtmf/tone_controls.h"
#include "tools/dtmf/tone_dialog.h"
#include "tools/dtmf/tone_driver.h"
#include "tools/dtmf/tone_ids.h"
#include "tools/dtmf/tone_params.h"
#include "tools/dtmf/tone_presets.h"

namespace {

// resultFlags bits 0..3, set after every operation that got past the undo step.
constexpr uint32_t kToneResultFlags = 0x0F;

} // namespace

extern "C" LONG WINAPI ProcessToneTool(DocumentContext* document) {
    const uint32_t dialogFlags = DialogFlagsFor(document);
    ToneParams params = ToneToolPresets[0].params;
    if (RunPresetDialog(document, kToneTemplateId, kToneTitle, ToneDialogProc, kToneFieldFormat,
                        kToneToolId, &params, sizeof params, dialogFlags) < 0) {
        return -1;
    }
    ValidateToneParams(document->mainWindow, &params);

    ProgressPrepare(nullptr, &SharedProgress, 0, 0, 0);
    const int32_t start = InsertionStartFrame(document, params.insertPosition);
    const int32_t result = GenerateToneSequence(document, &params, start, kToneTitle, 0);
    ProgressUnprepare(&SharedProgress);
    if (result != kToneUndoAbandoned) {
        document->resultFlags |= kToneResultFlags;
    }
    FlushBuffer(document);
    return 0;
}
