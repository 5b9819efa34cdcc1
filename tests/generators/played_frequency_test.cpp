// The cycle that tools/played_frequency.h names for a shape is the cycle the
// generators render: through the oscillator and through a modulated operator
// (modulated by silence), over periods odd and even, short and long.
#include "generator_fixture.h"

#include "generators/render.h"
#include "tools/played_frequency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using generator_tests::MakeOperator;
using generator_tests::Rendered;
using generator_tests::Target;

// The frames between rising crossings of zero, when each cycle after the
// first takes the same number; 0 when they differ or there are too few.
uint32_t RenderedCycle(const std::vector<int16_t>& samples) {
    std::vector<size_t> rising;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            rising.push_back(i);
        }
    }
    if (rising.size() < 4) {
        return 0;
    }
    // The first cycle of the operator's saw rises from 0: measured from the second.
    const size_t cycle = rising[2] - rising[1];
    for (size_t i = 2; i + 1 < rising.size(); ++i) {
        if (rising[i + 1] - rising[i] != cycle) {
            return 0;
        }
    }
    return static_cast<uint32_t>(cycle);
}

TEST(PlayedFrequency, NamesTheCycleTheGeneratorsRender) {
    const uint32_t kShapes[] = {kShapeSine, kShapeSquare, kShapeSaw, kShapeTriangle};
    const uint32_t kFrequencies[] = {44000, 98000, 100000, 110000, 300000, 500000, 1234567};
    const uint32_t kRates[] = {8000, 44100, 48000};
    constexpr int32_t kFrames = 4000;
    for (const ShapeRenderer renderer : {ShapeRenderer::Oscillator, ShapeRenderer::Operator}) {
        for (const uint32_t shape : kShapes) {
            for (const uint32_t frequency : kFrequencies) {
                for (const uint32_t rate : kRates) {
                    const uint32_t named = CycleFrames(shape, frequency, rate, renderer);
                    // No whole-frame cycle, one too short to cross zero
                    // (a sine of 1 or 2 frames), or too few in the range.
                    if (named < 4 || named > kFrames / 5) {
                        continue;
                    }
                    SCOPED_TRACE(std::to_string(shape) + " at " + std::to_string(frequency) +
                                 " / " + std::to_string(rate) +
                                 (renderer == ShapeRenderer::Operator ? ", operator" : ""));
                    const Operator op =
                        MakeOperator(shape, frequency, 0, {{0, kUnityGain}, {kFrames, kUnityGain}});
                    Target target;
                    target.sampleRate = rate;
                    target.frames = kFrames;
                    const Rendered rendered =
                        renderer == ShapeRenderer::Oscillator
                            ? generator_tests::RenderOscillatorInto(target, 0, kFrames, op,
                                                                    kMixReplace)
                            : generator_tests::RenderOperatorInto(target, 0, kFrames, op,
                                                                  kRenderModulated, kMixReplace);
                    ASSERT_EQ(rendered.result, 0);
                    EXPECT_EQ(RenderedCycle(rendered.channel0), named);
                }
            }
        }
    }
}

} // namespace
