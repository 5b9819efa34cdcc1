// Golden renders: every shape of both renderers in every mode, against the
// independent model of reference_render.h, sample for sample, plus literal
// first frames worked out by hand for the plainest cases.
#include "golden_cases.h"
#include "reference_render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace generator_tests {
namespace {

constexpr Via kOsc = Via::Oscillator;
constexpr Via kOp = Via::Operator;

class GoldenRender : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenRender, MatchesTheModelSampleForSample) {
    const GoldenCase& c = GetParam();
    const int32_t start = kLead;
    const GoldenRun run = RunGoldenCase(c);
    const Operator& op = run.op;
    const Target& target = run.target;
    const uint32_t ticks = run.ticks;
    const Rendered& rendered = run.rendered;

    std::vector<int16_t> inPlace(rendered.before0.begin() + start,
                                 rendered.before0.begin() + start + c.count);
    const reference::Outcome expected = reference::RenderRange(
        {c.via == Via::Operator, c.modeFlag, c.mixFlag, c.sampleRate, ticks}, op, start, inPlace);

    EXPECT_EQ(rendered.result, expected.result);
    for (int32_t frame = 0; frame < target.frames; ++frame) {
        const bool inRange = frame >= start && frame < start + c.count;
        const int32_t want = inRange ? expected.frames[frame - start] : rendered.before0[frame];
        ASSERT_EQ(rendered.channel0[frame], want) << "frame " << frame;
        if (c.channels == 2) {
            const bool written = inRange && expected.written[frame - start];
            const int32_t want1 = written ? want : target.channel1(frame);
            ASSERT_EQ(rendered.channel1[frame], want1) << "channel 1, frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, GoldenRender,
                         testing::ValuesIn(kGoldenCases, kGoldenCases + kGoldenCaseCount),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.name);
                         });

// The first frames at 44100 frames per second and 1000 Hz (P = 44), unity
// gain, worked out from the shapes' formulas by hand.
struct FirstFrames {
    const char* name;
    Via via;
    int32_t modeFlag;
    uint32_t shape;
    std::vector<std::pair<int32_t, int32_t>> frames; // {frame, value}
};

void PrintTo(const FirstFrames& c, std::ostream* os) {
    *os << c.name;
}

class HandWorkedFrames : public testing::TestWithParam<FirstFrames> {};

TEST_P(HandWorkedFrames, AreRendered) {
    const FirstFrames& c = GetParam();
    const Operator op = MakeOperator(c.shape, 100000, 0, {{0, kUnity}, {100, kUnity}});
    Target target;
    target.frames = 100;
    const Rendered rendered = c.via == Via::Oscillator
                                  ? RenderOscillatorInto(target, 0, 100, op, 0)
                                  : RenderOperatorInto(target, 0, 100, op, c.modeFlag, 0);
    EXPECT_EQ(rendered.result, 0);
    for (const auto& [frame, value] : c.frames) {
        EXPECT_EQ(rendered.channel0[frame], value) << "frame " << frame;
    }
}

const FirstFrames kFirstFrames[] = {
    // 32767 sin(i x 6.2831853 / 44.1), rounded
    {"Sine", kOsc, 1, 0, {{0, 0}, {1, 4653}, {2, 9211}, {3, 13583}, {4, 17679}, {5, 21418}}},
    // 22 frames up, 22 down
    {"Square", kOsc, 1, 1, {{0, 32767}, {21, 32767}, {22, -32767}, {43, -32767}, {44, 32767}}},
    // w x 65534 / 43 - 32767
    {"Saw",
     kOsc,
     1,
     2,
     {{0, -32767}, {1, -31243}, {2, -29719}, {42, 31242}, {43, 32767}, {44, -32767}}},
    // q = 11, peak = MulDiv(32767, 10, 11) = 29788
    {"Triangle",
     kOsc,
     1,
     3,
     {{0, 0},
      {1, 2708},
      {10, 27080},
      {11, 32767},
      {12, 30059},
      {22, 0},
      {23, -2708},
      {33, -32767},
      {44, 0}}},
    // |32767 sin(j x 6.2831853 / 44)|, truncated
    {"AbsoluteSine",
     kOsc,
     1,
     5,
     {{0, 0}, {1, 4663}, {2, 9231}, {3, 13611}, {4, 17715}, {5, 21457}, {22, 0}}},
    // the phase moves before the sine: the first frame is 32767 sin(6.2831853 / 44)
    {"ModulatedSineOverSilence", kOp, 0, 0, {{0, 4663}, {1, 9231}, {2, 13611}, {3, 17715}}},
    // A grows by 32767 / 44 per frame from 0, truncated; the sum stays just
    // short of 32767 at frame 44, so the ramp restarts one frame later
    {"ModulatedSawOverSilence",
     kOp,
     0,
     2,
     {{0, 0}, {1, 744}, {2, 1489}, {43, 32022}, {44, 32766}, {45, -32767}, {46, -32022}}},
    // A grows by 65534 / 44 per frame from 0, truncated, and turns at 32767
    // after P / 2 = 22 frames
    {"ModulatedTriangleOverSilence",
     kOp,
     0,
     3,
     {{0, 0}, {1, 1489}, {21, 31277}, {22, 32767}, {23, 31277}, {24, 29788}}},
};

INSTANTIATE_TEST_SUITE_P(At1000Hz, HandWorkedFrames, testing::ValuesIn(kFirstFrames),
                         [](const testing::TestParamInfo<FirstFrames>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace generator_tests
