#include "tools/tool_table.h"

#include "host/cvnkrn32.h"
#include "host/cvnusr32.h"
#include "plugin/frame.h"
#include "plugin/preset_dialog.h"
#include "tools/fm/fm_dialog.h"
#include "tools/fm/fm_envelopes.h"
#include "tools/fm/fm_ids.h"
#include "tools/fm/fm_presets.h"
#include "tools/fm/fm_render.h"

namespace {

constexpr uint32_t kResultFlagsDone = 0xF;
constexpr LONG kUndoRefused = -20;
// Fewer frames than this are not worth an operation: nothing is done.
constexpr int32_t kMinFrames = 10;

int32_t HostUnits(int32_t frames, int32_t channels) {
    return static_cast<int32_t>(static_cast<uint32_t>(frames) * static_cast<uint32_t>(channels));
}

} // namespace

extern "C" LONG WINAPI ProcessFmTool(DocumentContext* document) {
    FmPatch patch = FmToolPresets[0].patch;
    if (RunPresetDialog(document, kFmTemplateId, kFmTitle, FmDialogProc, kFmFieldFormat, kFmToolId,
                        &patch, sizeof patch, DialogFlagsFor(document)) < 0) {
        return -1;
    }
    const int32_t start = InsertionStartFrame(document, patch.insertPosition);
    const int32_t frames = FmFrameCount(patch.lengthMs, document->sampleRate);
    if (frames < kMinFrames) {
        return -1;
    }
    ConvertFmEnvelopes(&patch, start, frames);

    ProgressPrepare(nullptr, &SharedProgress, 0, 0, 0);
    if (RecordInsertUndo(&SharedProgress, kFmTitle, document, start, frames, kUndoCodeInsert) ==
        0) {
        ProgressUnprepare(&SharedProgress);
        document->resultFlags = 0;
        return kUndoRefused;
    }
    int32_t result = 0;
    if (InsertSilence(&SharedProgress, document, HostUnits(start, document->channels),
                      HostUnits(frames, document->channels), 0) >= 0) {
        // A render that stops early leaves the rest of the space silent; the
        // operation completes all the same.
        ProgressPosition = -1000;
        RenderFmConfiguration(document, start, frames, &patch);
        result = FixInsertedRange(document, start, frames);
        ProgressEnd(&SharedProgress);
    }
    ProgressUnprepare(&SharedProgress);
    document->resultFlags = static_cast<uint32_t>(result) | kResultFlagsDone;
    FlushBuffer(document);
    return 0;
}
