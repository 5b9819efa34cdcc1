/*
 * Renders a record into the request's preview document in place of its earlier content. The
 * document is emptied, given silence of the needed length and then overwritten by the operator,
 * with the shared progress display released on success and failure alike. The record is not
 * clamped here, so it must already be valid.
 */
#include "tools/simple/simple_dialog.h"

#include "host/cvnkrn32.h"
#include "host/cvnusr32.h"
#include "plugin/frame.h"
#include "plugin/preset_dialog.h"
#include "tools/simple/simple_render.h"

namespace {

constexpr LONG kPreviewProgressMode = 18;
constexpr LONG kCutWhole = 2;

} // namespace

int PreviewSimpleWaveform(HWND dialog, const SimpleParams* record) {
    DocumentContext* preview = DialogRequest(dialog)->previewDocument;
    ProgressPrepare(dialog, &SharedProgress, 0, 0, kPreviewProgressMode);
    const int32_t frames = SimpleFrameCount(record, preview->sampleRate);
    const Operator op = SimpleOperator(record, 0, frames);
    // An empty document is skipped because its last index would be -1.
    if (preview->previewLength > 0) {
        CutFromTmpFile(preview, 0, preview->previewLength - 1, kCutWhole, 0);
    }
    // The length counts samples over all channels: 44100 stereo frames need 88200.
    const int32_t units = static_cast<int32_t>(static_cast<uint32_t>(frames) *
                                               static_cast<uint32_t>(preview->channels));
    const int32_t status = InsertSilence(&SharedProgress, preview, 0, units, 1);
    int32_t rendered = -1;
    if (status >= 0) {
        ProgressPosition = -1000;
        ProgressInitEx(0, &SharedProgress, kSimpleTitle, frames);
        rendered = RenderSimpleOperator(preview, 0, frames, &op);
        FlushBuffer(preview);
    }
    // No ProgressEnd: the preview's preparation is undone as a whole.
    ProgressUnprepare(&SharedProgress);
    // A cancelled render gives 1 and so counts as failure, as does a failed insertion, which
    // leaves `rendered` at -1.
    return status >= 0 && rendered == 0 ? 1 : 0;
}
