/*
 * Renders the dialog's current patch into the request's preview document. The old preview is cut,
 * silence of the new length is inserted, and the operators are rendered over it, with
 * previewRunning set throughout.
 */
#include "tools/fm/fm_dialog.h"

#include "host/cvnkrn32.h"
#include "host/cvnusr32.h"
#include "plugin/frame.h"
#include "plugin/preset_dialog.h"
#include "tools/fm/fm_controls.h"
#include "tools/fm/fm_envelopes.h"
#include "tools/fm/fm_render.h"

namespace {

constexpr LONG kPreviewProgressMode = 18;
constexpr LONG kCutWhole = 2;

} // namespace

int PreviewFmPatch(HWND dialog, FmPatch* patch) {
    // The render converts the host's record in place; it gets it back as it was.
    const FmPatch saved = *patch;
    DocumentContext* preview = DialogRequest(dialog)->previewDocument;
    const int32_t frames = FmFrameCount(patch->lengthMs, preview->sampleRate);
    ProgressPrepare(dialog, &SharedProgress, 0, 0, kPreviewProgressMode);
    FmDialog.previewRunning = 1;
    ConvertFmEnvelopes(patch, 0, frames);
    // The cut takes an inclusive last position, hence the - 1; an empty preview has nothing to
    // cut.
    if (preview->previewLength > 0) {
        CutFromTmpFile(preview, 0, preview->previewLength - 1, kCutWhole, 0);
    }
    // Counts samples over all channels: 44100 frames in stereo make 88200.
    const int32_t units = static_cast<int32_t>(static_cast<uint32_t>(frames) *
                                               static_cast<uint32_t>(preview->channels));
    const int32_t status = InsertSilence(&SharedProgress, preview, 0, units, 1);
    // Stays -1 when the insertion fails, so nothing is rendered and the result is 0.
    int32_t rendered = -1;
    if (status >= 0) {
        ProgressPosition = -1000;
        rendered = RenderFmConfiguration(preview, 0, frames, patch);
        FlushBuffer(preview);
    }
    // No ProgressEnd: the preview's preparation is undone as a whole.
    ProgressUnprepare(&SharedProgress);
    FmDialog.previewRunning = 0;
    *patch = saved;
    return status >= 0 && rendered == 0 ? 1 : 0;
}
