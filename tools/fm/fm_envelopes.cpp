/*
 * Converts the envelopes of a patch's operators in use, in place, from patch units to frame
 * positions and billionths of full scale. Each operator's amplitude goes through the host once,
 * and the result scales all of its points. A second run would scale the scaled values again, so
 * each render needs a fresh copy.
 */
#include "tools/fm/fm_envelopes.h"

#include "host/cvnkrn32.h"
#include "plugin/float_state.h"

namespace {

// The level output turns 500 000 000 into a zero sample.
constexpr int64_t kLevelCentre = 500000000;
constexpr int64_t kLevelCentrePercent = 50;

// level x 1 000 000 x c / 100 000 with c in ten-thousandths of a percent:
// billionths of full scale, 64-bit, truncated toward zero.
int64_t ScaledLevel(int64_t level, int64_t percent) {
    // Level 100 at 0 dB (percent = 1 000 000) gives 10^14 / 100 000 = 10^9, full scale.
    return level * 1000000 * percent / 100000;
}

} // namespace

void ConvertFmEnvelopes(FmPatch* patch, int32_t start, int32_t length) {
    const uint32_t inUse = OperatorsInUse(patch->configuration);
    for (uint32_t k = 0; k < inUse; ++k) {
        Operator& op = patch->operators[k];
        const int64_t percent = CallHost(CvGetPercentFromdB, op.amplitude, 4, 1, 0);
        const int32_t count = static_cast<int32_t>(op.pointCount);
        const int32_t points = count > static_cast<int32_t>(kMaxEnvelopePoints)
                                   ? static_cast<int32_t>(kMaxEnvelopePoints)
                                   : count;
        for (int32_t j = 0; j < points; ++j) {
            EnvelopePoint& point = op.points[j];
            // The product needs 64 bits: 60 s at 96 000 Hz is 5 760 000 frames, and 500 times that
            // passes 2^31.
            const int64_t offset =
                j == 0 ? 0 : static_cast<int64_t>(point.position) * length / kFmEndPosition;
            point.position = static_cast<int32_t>(start + offset);
            point.gain = static_cast<int32_t>(
                op.frequency == 0
                    ? kLevelCentre + ScaledLevel(point.gain - kLevelCentrePercent, percent)
                    : ScaledLevel(point.gain, percent));
        }
    }
}
