#include "tools/played_frequency.h"

#include "tools/render_limits.h"
#include "tools/tool_fields.h"

namespace {

// The level of a full-scale ramp, as the operator's saw and triangle count it.
constexpr double kPeak = 32767.0;
// Beyond this period a cycle is taken as two periods without counting it:
// the truncation is then far below the 0.1 % that is told.
constexpr uint32_t kCountedPeriod = 1u << 20;

// The operator's saw: from -32767 up by 32767 / P a frame, back to -32767
// once it reaches 32767, counted as the renderer adds its doubles.
uint32_t OperatorSawCycle(uint32_t period) {
    if (period > kCountedPeriod) {
        return 2 * period;
    }
    const double step = kPeak / period;
    double value = -kPeak;
    uint32_t frames = 0;
    do {
        value += step;
        ++frames;
    } while (value < kPeak);
    return frames;
}

// The operator's triangle: up and down by 65534 / P a frame between the peaks.
uint32_t OperatorTriangleCycle(uint32_t period) {
    if (period > kCountedPeriod) {
        return 2 * period;
    }
    const double step = 2.0 * kPeak / period;
    double value = -kPeak;
    uint32_t frames = 0;
    double direction = 1.0;
    for (int turns = 0; turns < 2;) {
        value += step * direction;
        ++frames;
        if (direction > 0.0 && value >= kPeak) {
            value = kPeak;
            direction = -1.0;
            ++turns;
        } else if (direction < 0.0 && value <= -kPeak) {
            value = -kPeak;
            direction = 1.0;
            ++turns;
        }
    }
    return frames;
}

} // namespace

uint32_t CycleFrames(uint32_t shape, uint32_t frequency, uint32_t sampleRate,
                     ShapeRenderer renderer) {
    if (frequency == 0) {
        return 0;
    }
    const uint32_t period = PeriodFrames(sampleRate, frequency);
    if (period == 0) {
        return 0;
    }
    if (renderer == ShapeRenderer::Oscillator) {
        switch (shape) {
        case kSquareShapeChoice:
            return 2 * (period / 2);
        case kSawShapeChoice:
            return period < 2 ? 2 : period;
        case kTriangleShapeChoice:
            return period < kMinTriangleFrames ? 0 : 4 * (period / 4);
        case kAbsoluteSineShapeChoice:
            return period;
        default:
            return 0;
        }
    }
    switch (shape) {
    case kSineShapeChoice:
    case kAbsoluteSineShapeChoice:
        return period;
    case kSquareShapeChoice:
        return 2 * (period / 2);
    case kSawShapeChoice:
        return OperatorSawCycle(period);
    case kTriangleShapeChoice:
        return OperatorTriangleCycle(period);
    default:
        return 0;
    }
}
