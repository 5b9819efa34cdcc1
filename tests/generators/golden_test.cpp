// Golden renders: every shape of both renderers in every mode, against the
// independent model of reference_render.h, sample for sample, plus literal
// first frames worked out by hand for the plainest cases.
#include "generator_fixture.h"
#include "reference_render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace generator_tests {
namespace {

constexpr int32_t kUnity = 1000000000;
constexpr int32_t kLead = 7; // frames before the range
constexpr int32_t kTail = 5; // frames after it

enum class Content { Silence, Modulator, Constant250, Loud };

int16_t ContentAt(Content content, int32_t frame) {
    switch (content) {
    case Content::Silence:
        return 0;
    case Content::Modulator:
        return static_cast<int16_t>(20000.0 * std::sin(frame * 0.05) +
                                    9000.0 * std::sin(frame * 0.31));
    case Content::Constant250:
        return -250;
    case Content::Loud:
        return frame % 2 == 0 ? 30000 : -30000;
    }
    return 0;
}

enum class Via { Oscillator, Operator };
enum class Envelope {
    Unity,
    Ramp,
    Decay,
    EarlyEnd,
    Swell,
    Linear,
    Negative,
    AboveUnity,
    Crowded,
    LateFirst,
    EarlyFirst
};

// Envelope points relative to the range of `count` frames.
std::vector<std::pair<int32_t, int32_t>> EnvelopeFor(Envelope envelope, int32_t count) {
    switch (envelope) {
    case Envelope::Unity:
        return {{0, kUnity}, {count, kUnity}};
    case Envelope::Ramp:
        return {{0, 0}, {count / 3, kUnity}, {count, 300000000}};
    case Envelope::Decay:
        return {{0, kUnity}, {count, 0}};
    case Envelope::EarlyEnd:
        return {{0, kUnity}, {count - 10, 0}};
    case Envelope::Linear:
        // Whole steps of unity / count: many products land on exact halves.
        return {{0, 0}, {count, kUnity}};
    case Envelope::Negative:
        // Outside the callers' range of gains, through zero.
        return {{0, -kUnity}, {count / 2, 0}, {count, kUnity}};
    case Envelope::AboveUnity:
        // Also outside the callers' range: replaced values beyond 16 bits,
        // stored as their low 16 bits, which the feedback then follows.
        return {{0, kUnity}, {count / 2, 1900000000}, {count, kUnity}};
    // What the callers should not produce either: points on one frame and a
    // point before the one ahead of it, all passed at that frame; a first
    // point after the start (the frames before it untouched) or before it.
    case Envelope::Crowded:
        return {{0, 0},          {40, kUnity},           {40, 200000000},
                {30, 900000000}, {count / 2, 600000000}, {count / 2, 100},
                {count, kUnity}};
    case Envelope::LateFirst:
        return {{25, kUnity}, {count, 500000000}};
    case Envelope::EarlyFirst:
        return {{-5, 0}, {count, kUnity}};
    case Envelope::Swell:
        return {{0, 0},
                {7, 900000000},
                {count / 4, 123456789},
                {count / 2, kUnity},
                {count / 2 + 1, 1},
                {count, 777777777}};
    }
    return {};
}

struct GoldenCase {
    const char* name;
    Via via;
    int32_t modeFlag;
    int32_t mixFlag;
    uint32_t shape;
    uint32_t frequency; // hundredths of a hertz
    uint32_t feedback;
    uint32_t sampleRate;
    int32_t channels;
    int32_t count;
    Envelope envelope;
    Content content;
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

class GoldenRender : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenRender, MatchesTheModelSampleForSample) {
    const GoldenCase& c = GetParam();
    const int32_t start = kLead;
    std::vector<std::pair<int32_t, int32_t>> points = EnvelopeFor(c.envelope, c.count);
    for (auto& point : points) {
        point.first += start;
    }
    const Operator op = MakeOperator(c.shape, c.frequency, c.feedback, points);
    Target target;
    target.sampleRate = c.sampleRate;
    target.channels = c.channels;
    target.frames = kLead + c.count + kTail;
    target.channel0 = [&](int32_t frame) { return ContentAt(c.content, frame); };
    target.channel1 = [](int32_t frame) { return static_cast<int16_t>(-1111 - 3 * frame); };
    const uint32_t ticks = 4242;
    const Rendered rendered =
        c.via == Via::Oscillator
            ? RenderOscillatorInto(target, start, c.count, op, c.mixFlag, ticks)
            : RenderOperatorInto(target, start, c.count, op, c.modeFlag, c.mixFlag, ticks);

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

constexpr Via kOsc = Via::Oscillator;
constexpr Via kOp = Via::Operator;
using E = Envelope;
using C = Content;

// clang-format off
const GoldenCase kGoldenCases[] = {
    // name                      via   mode mix shape freq      fb    rate   ch count  envelope     content
    {"SineUnity",                kOsc, 1, 0, 0,  100000,    0, 44100, 1, 3000, E::Unity,    C::Silence},
    {"SineSwellStereoMix",       kOsc, 1, 1, 0,  44000,     0, 48000, 2, 2500, E::Swell,    C::Modulator},
    {"SineOneHertzEarlyEnd",     kOsc, 1, 0, 0,  100,       0, 8000,  1, 1200, E::EarlyEnd, C::Loud},
    {"SquareRampStereo",         kOsc, 1, 0, 1,  100000,    0, 44100, 2, 2100, E::Ramp,     C::Silence},
    {"SquareOddPeriodMixClips",  kOsc, 1, 1, 1,  98000,     0, 44100, 1, 1500, E::Unity,    C::Loud},
    {"SawDecayMix",              kOsc, 1, 1, 2,  44000,     0, 48000, 1, 2000, E::Decay,    C::Modulator},
    {"SawPeriodTwo",             kOsc, 1, 0, 2,  2205000,   0, 44100, 1, 64,   E::Unity,    C::Silence},
    {"TriangleStereoMixClips",   kOsc, 1, 1, 3,  100000,    0, 44100, 2, 1800, E::Swell,    C::Loud},
    {"TriangleOddPeriod",        kOsc, 1, 0, 3,  123456,    0, 22050, 1, 1500, E::Ramp,     C::Silence},
    {"TriangleTooShort",         kOsc, 1, 0, 3,  1102500,   0, 44100, 1, 100,  E::Unity,    C::Loud},
    {"NoiseDark",                kOsc, 1, 0, 4,  300000,    0, 44100, 1, 2500, E::Unity,    C::Silence},
    {"NoiseWhiteStereoMix",      kOsc, 1, 1, 4,  2000000,   0, 44100, 2, 1500, E::Swell,    C::Modulator},
    {"AbsoluteSineLowRate",      kOsc, 1, 0, 5,  100000,    0, 8000,  1, 2000, E::Decay,    C::Silence},
    {"AbsoluteSineStereoMix",    kOsc, 1, 1, 5,  55500,     0, 44100, 2, 1200, E::Ramp,     C::Loud},
    {"LevelFromSine",            kOsc, 1, 0, 0,  0,         0, 44100, 1, 1500, E::Swell,    C::Modulator},
    {"LevelFromNoiseMix",        kOsc, 1, 1, 4,  0,         0, 44100, 2, 1500, E::Ramp,     C::Loud},
    {"SquareLinearHalves",       kOsc, 1, 0, 1,  100000,    0, 44100, 2, 2000, E::Linear,   C::Silence},
    {"SawLinearHalvesMix",       kOsc, 1, 1, 2,  44000,     0, 44100, 1, 1000, E::Linear,   C::Modulator},
    {"TriangleNegativeGains",    kOsc, 1, 0, 3,  100000,    0, 44100, 1, 1500, E::Negative, C::Silence},
    {"SquareNegativeGainsMix",   kOsc, 1, 1, 1,  100000,    0, 44100, 2, 1500, E::Negative, C::Loud},
    {"ShapeAboveFive",           kOsc, 1, 0, 6,  100000,    0, 44100, 1, 100,  E::Unity,    C::Loud},
    {"HandOverSquare",           kOp,  1, 0, 1,  100000,    0, 44100, 1, 1500, E::Ramp,     C::Modulator},
    {"HandOverTriangleTooShort", kOp,  1, 0, 3,  1102500,   0, 44100, 1, 100,  E::Unity,    C::Loud},
    {"OpSineFeedbackTiny",       kOp,  1, 0, 0,  100000,    1, 44100, 1, 3000, E::Unity,    C::Modulator},
    {"OpSineFeedbackFullWraps",  kOp,  1, 0, 0,  800000,    1000, 44100, 2, 3000, E::Swell, C::Silence},
    {"OpSineModulated",          kOp,  0, 0, 0,  100000,    0, 44100, 1, 3000, E::Ramp,     C::Modulator},
    {"OpSineModulatedSilence",   kOp,  0, 0, 0,  100000,    0, 44100, 1, 500,  E::Unity,    C::Silence},
    {"OpSineModulatedStandsStill", kOp, 0, 0, 0, 100000,    0, 44100, 1, 500,  E::Unity,    C::Constant250},
    {"OpSineBothMixStereo",      kOp,  0, 1, 0,  250000,    500, 48000, 2, 2500, E::Swell,  C::Modulator},
    {"OpAbsSineFeedback",        kOp,  1, 0, 5,  100000,    700, 44100, 1, 2000, E::Decay,  C::Silence},
    {"OpAbsSineModulated",       kOp,  2, 0, 5,  100000,    0, 44100, 1, 2000, E::Unity,    C::Modulator},
    {"OpAbsSineBothMix",         kOp,  0, 1, 5,  300000,    250, 44100, 2, 2000, E::Ramp,   C::Loud},
    {"OpSquareFeedback",         kOp,  1, 0, 1,  100000,    700, 44100, 1, 2000, E::Unity,  C::Silence},
    {"OpSquareModulatedSilence", kOp,  0, 0, 1,  100000,    0, 44100, 1, 500,  E::Unity,    C::Silence},
    {"OpSquareModulated",        kOp,  0, 0, 1,  100000,    0, 44100, 2, 2000, E::Swell,    C::Modulator},
    {"OpSquareBothMix",          kOp,  0, 1, 1,  50000,     900, 44100, 1, 2000, E::Ramp,   C::Modulator},
    {"OpSawFeedback",            kOp,  1, 0, 2,  100000,    1000, 44100, 1, 2000, E::Decay, C::Silence},
    {"OpSawModulated",           kOp,  0, 0, 2,  100000,    0, 44100, 1, 2000, E::Unity,    C::Modulator},
    {"OpSawBothMixStereo",       kOp,  5, 1, 2,  70000,     300, 22050, 2, 2000, E::Swell,  C::Loud},
    {"OpTriangleFeedback",       kOp,  1, 0, 3,  100000,    650, 44100, 1, 2000, E::Ramp,   C::Silence},
    {"OpTriangleModulated",      kOp,  0, 0, 3,  100000,    0, 44100, 1, 2000, E::Unity,    C::Modulator},
    {"OpTriangleBothMix",        kOp,  0, 1, 3,  100000,    1000, 44100, 2, 2000, E::EarlyEnd, C::Modulator},
    {"OpTrianglePeriodFour",     kOp,  0, 0, 3,  1102500,   0, 44100, 1, 300,  E::Unity,    C::Modulator},
    {"OpNoiseModulated",         kOp,  0, 0, 4,  500000,    400, 44100, 1, 1500, E::Unity,  C::Modulator},
    {"OpLevelModulatedMix",      kOp,  0, 1, 2,  0,         400, 44100, 1, 1500, E::Swell,  C::Modulator},
    {"OpLevelModulated",         kOp,  0, 0, 0,  0,         0, 44100, 2, 1500, E::Decay,    C::Modulator},
    {"OpSawModulatedLinear",     kOp,  0, 0, 2,  100000,    0, 44100, 1, 2000, E::Linear,   C::Modulator},
    {"OpSquareFeedbackNegative", kOp,  1, 0, 1,  100000,    300, 44100, 1, 1500, E::Negative, C::Silence},
    {"OpSquareFeedbackAboveUnity", kOp, 1, 0, 1,  100000,    800, 44100, 1, 1500, E::AboveUnity, C::Silence},
    {"OpTriangleBothAboveUnity", kOp,  0, 0, 3,  100000,    600, 44100, 2, 1500, E::AboveUnity, C::Modulator},
    {"OpSawFeedbackAboveUnity",  kOp,  1, 0, 2,  100000,    900, 44100, 1, 1500, E::AboveUnity, C::Silence},
    {"OpAbsSineFeedbackAboveUnity", kOp, 1, 0, 5, 100000,   1000, 44100, 1, 1500, E::AboveUnity, C::Silence},
    {"SquareCrowdedStereo",      kOsc, 1, 0, 1,  100000,    0, 44100, 2, 1500, E::Crowded,  C::Silence},
    {"NoiseCrowdedMix",          kOsc, 1, 1, 4,  900000,    0, 44100, 1, 1500, E::Crowded,  C::Modulator},
    {"TriangleEarlyFirst",       kOsc, 1, 0, 3,  100000,    0, 44100, 1, 1500, E::EarlyFirst, C::Loud},
    {"AbsoluteSineLateFirst",    kOsc, 1, 0, 5,  100000,    0, 44100, 1, 1500, E::LateFirst, C::Loud},
    {"OpSawLateFirstStereoMix",  kOp,  0, 1, 2,  100000,    300, 44100, 2, 1500, E::LateFirst, C::Modulator},
    {"OpSineCrowdedModulated",   kOp,  0, 0, 0,  100000,    0, 44100, 1, 1500, E::Crowded,  C::Modulator},
    {"OpShapeAboveFive",         kOp,  0, 0, 9,  100000,    0, 44100, 1, 100,  E::Unity,    C::Loud},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Shapes, GoldenRender, testing::ValuesIn(kGoldenCases),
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
