/*
 * Brings a patch into range for a given sample rate. ClampFmPatch settles the configuration first,
 * because it decides how many operators are then clamped; each operator's frequency limit comes
 * from the rate and its own shape. ValidateFmPatch runs the same clamp at the rate of the dialog's
 * document.
 */
#include "tools/fm/fm_patch.h"

#include "plugin/preset_dialog.h"
#include "tools/render_limits.h"

uint32_t OperatorsInUse(uint32_t configuration) {
    if (configuration <= 1) {
        return 1;
    }
    if (configuration <= 3) {
        return 2;
    }
    if (configuration <= 7) {
        return 3;
    }
    return 4;
}

uint32_t FmFrequencyLimit(uint32_t sampleRate, uint32_t shape) {
    uint32_t limit = HalfRateFrequencyCap(sampleRate);
    // A cap of 2 205 000 (22 050 Hz) becomes 1 102 500 for a triangle.
    if (shape == kShapeTriangle) {
        limit /= 2u;
    }
    return limit;
}

namespace {

int32_t Clamped(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : (value > high ? high : value);
}

void ClampOperator(Operator* op, uint32_t sampleRate) {
    op->amplitude = Clamped(op->amplitude, kFmMinAmplitude, kFmMaxAmplitude);
    if (op->feedback > kFmMaxFeedback) {
        op->feedback = kFmMaxFeedback;
    }
    // At least 2 points keeps pointCount - 1 below from wrapping, and at most 8 keeps the loop
    // inside the record.
    if (op->pointCount < kFmMinPoints) {
        op->pointCount = kFmMinPoints;
    } else if (op->pointCount > kMaxEnvelopePoints) {
        op->pointCount = kMaxEnvelopePoints;
    }
    for (uint32_t j = 0; j < op->pointCount; ++j) {
        EnvelopePoint& point = op->points[j];
        point.position = Clamped(point.position, 0, kFmEndPosition);
        point.gain = Clamped(point.gain, 0, kFmMaxLevel);
    }
    // Set after the loop, so a last point stored at 300 still ends at 500.
    op->points[op->pointCount - 1].position = kFmEndPosition;
    // An unknown shape becomes a sine, not the nearest valid shape.
    if (op->shape >= kShapeCount) {
        op->shape = kShapeSine;
    }
    // Each operator's limit follows its own shape, after the shape's clamp.
    const uint32_t limit = FmFrequencyLimit(sampleRate, op->shape);
    if (op->frequency > limit) {
        op->frequency = limit;
    }
}

} // namespace

void ClampFmPatch(FmPatch* patch, uint32_t sampleRate) {
    // Unsigned comparisons: a negative stored value is the largest.
    if (patch->configuration < kFmMinConfiguration) {
        patch->configuration = kFmMinConfiguration;
    } else if (patch->configuration > kFmMaxConfiguration) {
        // A stored -1 reads as 4 294 967 295 and so ends up as 13, not 1.
        patch->configuration = kFmMaxConfiguration;
    }
    if (patch->lengthMs == 0) {
        patch->lengthMs = 1;
    } else if (patch->lengthMs > kFmMaxLengthMs) {
        patch->lengthMs = kFmMaxLengthMs;
    }
    if (patch->insertPosition > kFmMaxInsertPosition) {
        patch->insertPosition = kFmMaxInsertPosition;
    }
    const uint32_t inUse = OperatorsInUse(patch->configuration);
    for (uint32_t k = 0; k < inUse; ++k) {
        ClampOperator(&patch->operators[k], sampleRate);
    }
}

int ValidateFmPatch(HWND dialog, FmPatch* patch) {
    ClampFmPatch(patch, DialogRequest(dialog)->document->sampleRate);
    return 1;
}
