/*
 * Turns a Simple record into sound in three steps: the frame count, an operator built over that
 * many frames, and its render. The count has to come first because it places the envelope's end.
 */
#include "tools/simple/simple_render.h"

#include "generators/render.h"
#include "host/cvnkrn32.h"
#include "plugin/float_state.h"

int32_t SimpleFrameCount(const SimpleParams* record, uint32_t sampleRate) {
    // 60,000 ms at 44,100 Hz gives 2,646,000,000, too large for a signed 32-bit product.
    const int64_t product = static_cast<int64_t>(record->lengthMs) * sampleRate;
    return static_cast<int32_t>(product / 1000);
}

Operator SimpleOperator(const SimpleParams* record, int32_t start, int32_t count) {
    // Percent of full scale in ten-thousandths (1000000 at 0 dB), so x 1000
    // gives billionths.
    const uint32_t percent = CallHost(CvGetPercentFromdB, record->amplitude, 4, 1, 0);
    // At 0 dB this is 1,000,000,000, which still fits int32_t.
    const int32_t gain = static_cast<int32_t>(percent * 1000u);
    Operator op = {};
    op.shape = record->shape;
    op.feedback = 0;
    op.pointCount = 2;
    op.frequency = record->frequency;
    op.points[0] = {start, gain};
    // The end point lies one frame past the last; the unsigned sum wraps instead of overflowing.
    op.points[1] = {
        static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(count)), gain};
    return op;
}

int32_t RenderSimpleOperator(DocumentContext* document, int32_t start, int32_t count,
                             const Operator* op) {
    return RenderOperator(document, start, count, document->sampleRate, op, kRenderSelfContained,
                          kMixReplace);
}
