#include "cli/played_frequency.h"

#include "tools/render_limits.h"
#include "tools/tool_fields.h"

#include <cmath>
#include <cstdio>

namespace cli {

namespace {

constexpr uint32_t kSine = 0;
constexpr uint32_t kSquare = 1;
constexpr uint32_t kSaw = 2;
constexpr uint32_t kTriangle = 3;
constexpr uint32_t kAbsoluteSine = 5;
// The level of a full-scale ramp, as the operator's saw and triangle count it.
constexpr double kPeak = 32767.0;
// Beyond this period a cycle is taken as two periods without counting it:
// the truncation is then far below the 0.1 % that is told.
constexpr uint32_t kCountedPeriod = 1u << 20;
// The difference that is told, as a fraction of the frequency asked.
constexpr double kToldDifference = 0.001;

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

std::string ShapeName(uint32_t shape) {
    std::string name = shape < kShapeChoiceCount ? kShapeChoices[shape].word : "shape";
    for (char& c : name) {
        c = c == '-' ? ' ' : c;
    }
    return name;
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
        case kSquare:
            return 2 * (period / 2);
        case kSaw:
            return period < 2 ? 2 : period;
        case kTriangle:
            return period < kMinTriangleFrames ? 0 : 4 * (period / 4);
        case kAbsoluteSine:
            return period;
        default:
            return 0;
        }
    }
    switch (shape) {
    case kSine:
    case kAbsoluteSine:
        return period;
    case kSquare:
        return 2 * (period / 2);
    case kSaw:
        return OperatorSawCycle(period);
    case kTriangle:
        return OperatorTriangleCycle(period);
    default:
        return 0;
    }
}

std::string GroupedHertz(double hertz) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", hertz);
    std::string digits = text;
    const size_t point = digits.find('.');
    std::string fraction = digits.substr(point);
    while (!fraction.empty() && (fraction.back() == '0' || fraction.back() == '.')) {
        fraction.pop_back();
    }
    std::string whole = digits.substr(0, point);
    for (size_t at = whole.size(); at > 3; at -= 3) {
        whole.insert(at - 3, ",");
    }
    return whole + fraction;
}

std::string PlayedFrequencyWarning(uint32_t shape, uint32_t frequency, uint32_t sampleRate,
                                   ShapeRenderer renderer) {
    const uint32_t cycle = CycleFrames(shape, frequency, sampleRate, renderer);
    if (cycle == 0) {
        return "";
    }
    const double asked = frequency / 100.0;
    const double played = static_cast<double>(sampleRate) / cycle;
    if (std::fabs(played - asked) <= kToldDifference * asked) {
        return "";
    }
    const bool twoPeriods =
        renderer == ShapeRenderer::Operator && (shape == kSaw || shape == kTriangle);
    return ShapeName(shape) + " at " + GroupedHertz(asked) + " Hz plays at " +
           GroupedHertz(played) + " Hz: a cycle is a whole number of samples, " +
           GroupedHertz(cycle) + " at " + GroupedHertz(sampleRate) + " Hz" +
           (twoPeriods ? " (a modulated operator's " + ShapeName(shape) +
                             ", or one with feedback, takes two periods a cycle)"
                       : "");
}

} // namespace cli
