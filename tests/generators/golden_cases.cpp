/*
 * Supplies the render cases shared by the model comparison and the hash test: sample content, gain
 * envelopes, the case table and the function that renders one row. A row passes through
 * RunGoldenCase, which builds its envelope relative to the range, moves it to document frames,
 * fills a Target and calls one of the two renderers. Results depend only on the row and on
 * constants here, because the hash test compares them with stored values; changing a formula, a
 * point or the tick count changes what those rows render. Row names serve as test names and as
 * hash row labels, so they must stay unique and free of spaces or punctuation.
 */
#include "golden_cases.h"

#include <cmath>

namespace generator_tests {

// The frame counts from the start of the document, not of the rendered range, so the first
// rendered frame asks for frame kLead = 7.
int16_t ContentAt(Content content, int32_t frame) {
    switch (content) {
    case Content::Silence:
        return 0;
    case Content::Modulator:
        // The amplitudes add up to at most 29000, so the sum fits 16 bits before the cast, which
        // truncates towards zero: frame 10 gives 9588.5 + 374.2 = 9962.7, stored as 9962. Raising
        // them past 32767 in total would make the conversion from double undefined.
        return static_cast<int16_t>(20000.0 * std::sin(frame * 0.05) +
                                    9000.0 * std::sin(frame * 0.31));
    // The value is negative, despite the enumerator's name.
    case Content::Constant250:
        return -250;
    case Content::Loud:
        // The sign flips on every frame, and since kLead is odd the rendered range begins on
        // -30000. In a mixing case such a value leaves little headroom: 30000 plus anything above
        // 2767 reaches the clamp at 32767.
        return frame % 2 == 0 ? 30000 : -30000;
    }
    // Reached only by a value that is no enumerator; the switch has no default, so compilers that
    // check enum switches can report a newly added one.
    return 0;
}

// Positions are relative to the range and gains are in billionths, kUnity being 1.0. A last point
// at `count` lies one frame past the last rendered frame, count - 1. Divisions of `count`
// truncate, so the positions are whole frames for any length.
std::vector<std::pair<int32_t, int32_t>> EnvelopeFor(Envelope envelope, int32_t count) {
    switch (envelope) {
    case Envelope::Unity:
        return {{0, kUnity}, {count, kUnity}};
    case Envelope::Ramp:
        // With 2000 frames the peak falls on frame 666, and the gain then sinks to 0.3 without
        // reaching silence.
        return {{0, 0}, {count / 3, kUnity}, {count, 300000000}};
    case Envelope::Decay:
        return {{0, kUnity}, {count, 0}};
    case Envelope::EarlyEnd:
        // The last point comes ten frames before the end of the range, which leaves frames count -
        // 10 to count - 1 without a further point to head for. With 1200 frames it lies at 1190.
        // The count must stay above 10 to keep the points in order.
        return {{0, kUnity}, {count - 10, 0}};
    // The step is whole only if `count` divides 1000000000, as 1000 and 2000 do. At 2000 frames it
    // is 500000, so halfway the gain is 500000000 and a sample of 32767 becomes 16383.5, which
    // ApplyGain rounds away from zero to 16384.
    case Envelope::Linear:
        // Whole steps of unity / count: many products land on exact halves.
        return {{0, 0}, {count, kUnity}};
    case Envelope::Negative:
        // Outside the callers' range of gains, through zero.
        return {{0, -kUnity}, {count / 2, 0}, {count, kUnity}};
    // At the peak 32767 x 1.9 is about 62257, whose low 16 bits read as -3279. The gain itself
    // still fits int32_t, whose limit is 2147483647.
    case Envelope::AboveUnity:
        // Also outside the callers' range: replaced values beyond 16 bits,
        // stored as their low 16 bits, which the feedback then follows.
        return {{0, kUnity}, {count / 2, 1900000000}, {count, kUnity}};
    // What the callers should not produce either: points on one frame and a
    // point before the one ahead of it, all passed at that frame; a first
    // point after the start (the frames before it untouched) or before it.
    case Envelope::Crowded:
        // With 1500 frames the positions run 0, 40, 40, 30, 750, 750, 1500. The count must be at
        // least 82 for the middle pair to lie after frame 40.
        return {{0, 0},          {40, kUnity},           {40, 200000000},
                {30, 900000000}, {count / 2, 600000000}, {count / 2, 100},
                {count, kUnity}};
    case Envelope::LateFirst:
        // Frames 0 to 24 of the range come before any point.
        return {{25, kUnity}, {count, 500000000}};
    case Envelope::EarlyFirst:
        // After the shift by kLead this point sits at document frame 2; a lead shorter than 5
        // would make its position negative.
        return {{-5, 0}, {count, kUnity}};
    case Envelope::Swell:
        // Between count / 2 and the next frame the gain drops from unity to 1, the steepest fall
        // here. A gain of 1 is not zero, yet it rounds every 16-bit sample to 0. The count must be
        // at least 32 for the quarter point to come after frame 7.
        return {{0, 0},
                {7, 900000000},
                {count / 4, 123456789},
                {count / 2, kUnity},
                {count / 2 + 1, 1},
                {count, 777777777}};
    }
    return {};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoldenCase; otherwise a failing case would be printed as raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

// The inputs are returned along with the output, so that the model comparison can feed the same
// operator and ticks to its model and work out what untouched frames should hold.
GoldenRun RunGoldenCase(const GoldenCase& c) {
    std::vector<std::pair<int32_t, int32_t>> points = EnvelopeFor(c.envelope, c.count);
    for (auto& point : points) {
        // The operator takes absolute document frames, so this must happen before MakeOperator
        // receives the points.
        point.first += kLead;
    }
    GoldenRun run;
    run.op = MakeOperator(c.shape, c.frequency, c.feedback, points);
    run.target.sampleRate = c.sampleRate;
    run.target.channels = c.channels;
    run.target.frames = kLead + c.count + kTail;
    // The content is captured by value because the Target, and this function with it, is returned
    // inside the run and must not refer back to `c`.
    run.target.channel0 = [content = c.content](int32_t frame) {
        return ContentAt(content, frame);
    };
    // Each frame gets a different value, so a sample written to or copied from the wrong frame
    // shows up. The values fit 16 bits up to frame 10552; the longest case here has 3012 frames.
    run.target.channel1 = [](int32_t frame) { return static_cast<int16_t>(-1111 - 3 * frame); };
    run.ticks = 4242;
    // The oscillator call takes no mode flag, so the mode column has no effect in rows rendered
    // through it.
    run.rendered = c.via == Via::Oscillator ? RenderOscillatorInto(run.target, kLead, c.count,
                                                                   run.op, c.mixFlag, run.ticks)
                                            : RenderOperatorInto(run.target, kLead, c.count, run.op,
                                                                 c.modeFlag, c.mixFlag, run.ticks);
    return run;
}

// Short names that keep a table row on one line.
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
    {"OpSineModulatedZeroPeriod", kOp, 0, 0, 0,  4410001,   0, 44100, 1, 2000, E::Ramp,     C::Modulator},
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

const size_t kGoldenCaseCount = sizeof kGoldenCases / sizeof kGoldenCases[0];

} // namespace generator_tests
