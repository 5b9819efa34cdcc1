#include "tools/tool_table.h"

#include "host/cvnkrn32.h"
#include "host/cvnusr32.h"
#include "plugin/frame.h"
#include "plugin/preset_dialog.h"
#include "tools/simple/simple_dialog.h"
#include "tools/simple/simple_presets.h"
#include "tools/simple/simple_render.h"

namespace {

constexpr uint32_t kResultFlagsDone = 0xF;

int32_t HostUnits(int32_t frames, int32_t channels) {
    return static_cast<int32_t>(static_cast<uint32_t>(frames) * static_cast<uint32_t>(channels));
}

} // namespace

extern "C" LONG WINAPI ProcessSimpleTool(DocumentContext* document) {
    SimpleParams record = SimpleToolPresets[0].params;
    if (RunPresetDialog(document, kSimpleTemplateId, kSimpleTitle, SimpleDialogProc,
                        kSimpleFieldFormat, kSimpleToolId, &record, sizeof record,
                        DialogFlagsFor(document)) < 0) {
        return -1;
    }
    // A triangle the oscillators would refuse is not inserted as silence: the
    // operation stops here with the document unchanged.
    if (!SimpleRecordRenderable(&record, document->sampleRate)) {
        return -1;
    }
    const int32_t start = InsertionStartFrame(document, record.insertPosition);
    const int32_t frames = SimpleFrameCount(&record, document->sampleRate);
    const Operator op = SimpleOperator(&record, start, frames);

    ProgressPrepare(nullptr, &SharedProgress, 0, 0, 0);
    if (RecordInsertUndo(&SharedProgress, kSimpleTitle, document, start, frames, kUndoCodeInsert) ==
        0) {
        ProgressUnprepare(&SharedProgress);
        document->resultFlags = 0;
        return -1;
    }
    int32_t result = 0;
    if (InsertSilence(&SharedProgress, document, HostUnits(start, document->channels),
                      HostUnits(frames, document->channels), 0) >= 0) {
        ProgressPosition = -1000;
        ProgressInitEx(0, &SharedProgress, kSimpleTitle, frames);
        RenderSimpleOperator(document, start, frames, &op);
        result = FixInsertedRange(document, start, frames);
        ProgressEnd(&SharedProgress);
    }
    ProgressUnprepare(&SharedProgress);
    document->resultFlags = static_cast<uint32_t>(result) | kResultFlagsDone;
    FlushBuffer(document);
    return 0;
}
