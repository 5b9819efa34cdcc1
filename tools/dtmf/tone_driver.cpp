#include "tools/dtmf/tone_driver.h"

#include "host/cvnusr32.h"
#include "plugin/frame.h"
#include "tools/dtmf/tone_key_table.h"
#include "tools/dtmf/tone_sequence.h"

namespace {

// Frames to host units (frames x channels), 32-bit as on the target.
int32_t HostUnits(int32_t frames, int32_t channels) {
    return static_cast<int32_t>(static_cast<uint32_t>(frames) * static_cast<uint32_t>(channels));
}

} // namespace

int32_t GenerateToneSequence(DocumentContext* document, const ToneParams* params,
                             int32_t startFrame, const char* caption, int32_t isPreview) {
    const ToneKeyTable* table = params->style == kToneStyleDtmf ? &DtmfKeyTable : &MfKeyTable;
    const int32_t total =
        ToneSequenceLength(params, static_cast<int32_t>(document->sampleRate), table);

    if (RecordInsertUndo(&SharedProgress, caption, document, startFrame, total, kUndoCodeInsert) ==
        0) {
        return kToneUndoAbandoned;
    }
    const int32_t channels = document->channels;
    const int32_t status = InsertSilence(&SharedProgress, document, HostUnits(startFrame, channels),
                                         HostUnits(total, channels), isPreview);
    if (status < 0) {
        return status;
    }

    ProgressInitEx(0, &SharedProgress, caption, total);
    const int32_t result = RenderToneSequence(document, params, startFrame, table);
    // Markers and loops move even after a cancelled render: the space is there.
    document->resultFlags |= static_cast<uint32_t>(FixInsertedRange(document, startFrame, total));
    ProgressEnd(&SharedProgress);
    return result;
}
