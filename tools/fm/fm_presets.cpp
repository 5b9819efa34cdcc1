/*
 * Holds the built-in patches as constant data in patch units, the same units the dialog edits and
 * the preset store keeps. Each row gives the patch's three words and four operators, and Op turns
 * the readable order of a row into the member order of Operator, counting the envelope points on
 * the way. The default patch is written once and used for both row 0 and the first named row, so
 * the two cannot drift apart. FmToolFrame points at the patch of row 0, so that row must stay
 * first. Nothing here converts to render units; ConvertFmEnvelopes does that on a patch before its
 * render.
 */
#include "tools/fm/fm_presets.h"

#include <initializer_list>

namespace {

// One {position, level} pair as a row writes it, which Op copies into an EnvelopePoint. Positions
// are relative to the length, so an envelope stretches with the sound: {9, 98} in the 1000 ms bass
// lies at 9 x 2 = 18 ms, and would lie at 36 ms if the length were 2000.
struct Point {
    // Each list in the table starts at 0, rises, and ends at 500. Keep this in new rows:
    // ClampOperator forces the last point in use to 500, so a list ending earlier would have its
    // last point moved when the dialog validates the patch.
    int32_t position; // 500ths of the length
    // From 0 to 100, a linear share and not decibels; the dialog's status text shows 50 as -6.0
    // dB, since 200 x log10(0.5) is -60.2 tenths, cut to -60.
    int32_t level;    // percent
};

// An operator as the rows read: shape, frequency (hundredths of a hertz),
// amplitude (tenths of a dB), feedback (tenths of a percent) and the points in
// use. Points beyond them are zero.
constexpr Operator Op(uint32_t shape, uint32_t frequency, int32_t amplitude, uint32_t feedback,
                      std::initializer_list<Point> points) {
    // The initializer goes by position and must follow the members of Operator, where frequency
    // comes fifth, although it is the second argument here. The bass's first operator, for
    // example, becomes sine, -20, 0, 5, 20000. Exchanging feedback and frequency would still
    // compile, both being unsigned words. The cast is needed because braces refuse to narrow the
    // list's size, and the empty braces zero the points that the loop does not fill.
    Operator op{shape, amplitude, feedback, static_cast<uint32_t>(points.size()), frequency, {}};
    uint32_t j = 0;
    // The list may hold at most eight points, the room in op.points; j is not checked against it.
    // Copying in list order keeps the points in the order of time that the row wrote.
    for (const Point& point : points) {
        op.points[j++] = {point.position, point.level};
    }
    return op;
}

// The value of insertPosition that stands for the end of the document; every row stores it.
constexpr uint32_t kEndOfFile = 1;

// Short names for the shapes, so that an operator fits on one line. They take their values from
// the shared shape constants, so the rows follow if those are renumbered.
constexpr uint32_t kSine = kShapeSine;
constexpr uint32_t kSquare = kShapeSquare;
constexpr uint32_t kSaw = kShapeSaw;
constexpr uint32_t kNoise = kShapeNoise;
// No row uses the triangle, so as stored none meets the halved limit of FmFrequencyLimit or the
// refusal in ConfirmRenderable. The ordinary limit can still apply: at a rate of 8000 it is
// 400000, which cuts the 450000 of the 4.5 kHz sweep.
constexpr uint32_t kAbsSine = kShapeAbsoluteSine;

// A 440 Hz sine at -12.0 dB, flat at 100 %: the default and "Reset".
constexpr FmPatch kDefaultPatch = {kEndOfFile,
                                   1,
                                   1000,
                                   {Op(kSine, 44000, -120, 0, {{0, 100}, {500, 100}}),
                                    Op(kSine, 44000, -120, 0, {{0, 100}, {500, 100}}),
                                    Op(kSine, 44000, -120, 0, {{0, 100}, {500, 100}}),
                                    Op(kSine, 44000, -120, 0, {{0, 100}, {500, 100}})}};

} // namespace

// {insertPosition, configuration, lengthMs, operators 1..4}; the operators a
// configuration leaves unused are stored too, for when the user raises it.
const FmPreset FmToolPresets[kFmPresetCount] = {
    {nullptr, kDefaultPatch},
    {"Reset", kDefaultPatch},
    {"FM bass",
     {kEndOfFile,
      3,
      1000,
      {Op(kSine, 20000, -20, 0, {{0, 0}, {9, 98}, {165, 78}, {288, 23}, {500, 0}}),
       Op(kSine, 10000, -384, 0, {{0, 0}, {4, 100}, {37, 20}, {189, 28}, {338, 17}, {500, 0}}),
       Op(kSine, 220000, -20, 0, {{0, 100}, {500, 100}}),
       Op(kSine, 308000, -20, 0, {{0, 100}, {500, 100}})}}},
    {"Another one",
     {kEndOfFile,
      5,
      1000,
      {Op(kSquare, 22000, -30, 0, {{0, 0}, {19, 100}, {50, 20}, {375, 8}, {500, 0}}),
       Op(kSine, 45000, -100, 0, {{0, 0}, {78, 96}, {138, 24}, {253, 8}, {342, 5}, {500, 0}}),
       Op(kSine, 1000, -100, 0, {{0, 0}, {157, 15}, {321, 53}, {438, 25}, {500, 0}}),
       Op(kSine, 90000, -80, 100, {{0, 0}, {382, 15}, {440, 100}, {500, 0}})}}},
    {"Something",
     {kEndOfFile,
      6,
      500,
      {Op(kSine, 30000, -30, 0, {{0, 0}, {57, 100}, {78, 37}, {132, 11}, {309, 2}, {500, 0}}),
       Op(kSine, 60000, -60, 0, {{0, 0}, {207, 12}, {336, 100}, {500, 0}}),
       Op(kSine, 25000, -100, 100, {{0, 0}, {50, 100}, {98, 17}, {500, 0}}),
       Op(kSine, 6000, -200, 0, {{0, 100}, {500, 100}})}}},
    {"Something else",
     {kEndOfFile,
      11,
      2000,
      {Op(kSine, 30000, -30, 0, {{0, 0}, {57, 100}, {113, 43}, {194, 20}, {500, 0}}),
       Op(kSine, 33333, -45, 0, {{0, 0}, {125, 37}, {190, 98}, {259, 21}, {342, 5}, {500, 0}}),
       Op(kSine, 66666, -60, 0, {{0, 0}, {250, 19}, {307, 100}, {376, 25}, {500, 0}}),
       Op(kSine, 99999, -80, 0, {{0, 0}, {382, 15}, {440, 100}, {500, 0}})}}},
    {"FM horn",
     {kEndOfFile,
      12,
      1500,
      {Op(kSine, 22000, -20, 0, {{0, 0}, {14, 100}, {53, 53}, {140, 30}, {343, 29}, {500, 0}}),
       Op(kSine, 22000, -300, 0, {{0, 0}, {24, 98}, {338, 17}, {500, 0}}),
       Op(kAbsSine, 44000, -200, 0, {{0, 0}, {93, 46}, {171, 10}, {367, 2}, {500, 0}}),
       Op(kSine, 44000, -300, 871, {{0, 0}, {8, 62}, {25, 17}, {59, 0}, {500, 0}})}}},
    {"Wow",
     {kEndOfFile,
      3,
      2000,
      {Op(kSine, 22000, -45, 30, {{0, 100}, {500, 0}}),
       Op(kSaw, 11000, -230, 0, {{0, 0}, {66, 93}, {160, 30}, {500, 0}}),
       Op(kSine, 220000, -200, 0, {{0, 100}, {500, 100}}),
       Op(kSine, 308000, -200, 0, {{0, 100}, {500, 100}})}}},
    {"Horns",
     {kEndOfFile,
      11,
      500,
      {Op(kSine, 30000, -30, 100, {{0, 0}, {57, 100}, {113, 43}, {194, 20}, {500, 0}}),
       Op(kSine, 45000, -45, 100, {{0, 0}, {125, 37}, {190, 98}, {259, 21}, {342, 5}, {500, 0}}),
       Op(kSine, 67500, -60, 100, {{0, 0}, {250, 19}, {307, 100}, {376, 25}, {500, 0}}),
       Op(kSine, 90000, -80, 100, {{0, 0}, {382, 15}, {440, 100}, {500, 0}})}}},
    {"Out there",
     {kEndOfFile,
      3,
      4000,
      {Op(kSine, 11000, -20, 0, {{0, 100}, {500, 100}}),
       Op(kSquare, 11000, -230, 0, {{0, 0}, {500, 100}}),
       Op(kSine, 220000, -200, 0, {{0, 100}, {500, 100}}),
       Op(kSine, 308000, -200, 0, {{0, 100}, {500, 100}})}}},
    {"Raygun",
     {kEndOfFile,
      9,
      1000,
      {Op(kSine, 22000, -45, 0, {{0, 100}, {500, 100}}),
       Op(kSine, 22000, -100, 85, {{0, 0}, {56, 93}, {105, 15}, {242, 6}, {342, 5}, {500, 0}}),
       Op(kAbsSine, 44000, -60, 0, {{0, 0}, {236, 88}, {376, 25}, {500, 0}}),
       Op(kNoise, 44000, -20, 100, {{0, 0}, {21, 98}, {50, 0}, {500, 0}})}}},
    {"Hammond organ",
     {kEndOfFile,
      11,
      500,
      {Op(kSine, 22000, -80, 0, {{0, 100}, {500, 100}}),
       Op(kSine, 44000, -100, 0, {{0, 100}, {500, 100}}),
       Op(kSine, 66000, -100, 0, {{0, 100}, {500, 100}}),
       Op(kSine, 88000, -140, 0, {{0, 100}, {500, 100}})}}},
    {"Heavy synth",
     {kEndOfFile,
      11,
      1000,
      {Op(kSaw, 44000, -100, 0, {{0, 100}, {500, 100}}),
       Op(kSaw, 22200, -100, 0, {{0, 100}, {500, 100}}),
       Op(kSaw, 22300, -100, 71, {{0, 100}, {500, 100}}),
       Op(kSaw, 11100, -140, 40, {{0, 100}, {500, 100}})}}},
    {"300 to 4000 Hz test tone sweep",
     {kEndOfFile,
      3,
      15000,
      {Op(kSine, 30000, -120, 0, {{0, 100}, {500, 100}}),
       Op(kSine, 0, -32, 0, {{0, 50}, {500, 57}}),
       Op(kSine, 1700000, 0, 0, {{0, 0}, {250, 19}, {307, 100}, {376, 25}, {500, 0}}),
       Op(kSine, 1800000, 0, 0, {{0, 0}, {382, 15}, {440, 100}, {500, 0}})}}},
    {"4.5 to 22 kHz test tone sweep (see what you're missing!)",
     {kEndOfFile,
      3,
      15000,
      {Op(kSine, 450000, -120, 0, {{0, 100}, {500, 100}}),
       Op(kSine, 0, -200, 0, {{0, 50}, {500, 64}}),
       Op(kSine, 1700000, 0, 0, {{0, 0}, {250, 19}, {307, 100}, {376, 25}, {500, 0}}),
       Op(kSine, 1800000, 0, 0, {{0, 0}, {382, 15}, {440, 100}, {500, 0}})}}},
    {"20 to 280 Hz test tone sweep",
     {kEndOfFile,
      3,
      15000,
      {Op(kSine, 2000, -120, 0, {{0, 100}, {500, 100}}), Op(kSine, 0, 0, 0, {{0, 50}, {500, 55}}),
       Op(kSine, 1700000, 0, 0, {{0, 0}, {250, 19}, {307, 100}, {376, 25}, {500, 0}}),
       Op(kSine, 1800000, 0, 0, {{0, 0}, {382, 15}, {440, 100}, {500, 0}})}}},
    {"Red alert",
     {kEndOfFile,
      3,
      1000,
      {Op(kAbsSine, 6000, -40, 120, {{0, 0}, {74, 100}, {493, 100}, {500, 0}}),
       Op(kAbsSine, 11111, -230, 191, {{0, 0}, {106, 58}, {500, 58}}),
       Op(kSine, 220000, -200, 0, {{0, 100}, {500, 100}}),
       Op(kSine, 308000, -200, 0, {{0, 100}, {500, 100}})}}},
    {"Landing",
     {kEndOfFile,
      7,
      6000,
      {Op(kAbsSine, 8000, -20, 30, {{0, 100}, {418, 100}, {500, 0}}),
       Op(kSine, 11000, -218, 0, {{0, 0}, {149, 100}, {500, 0}}),
       Op(kSine, 50000, 0, 0, {{0, 100}, {500, 0}}),
       Op(kSine, 308000, -200, 0, {{0, 100}, {500, 100}})}}},
};
