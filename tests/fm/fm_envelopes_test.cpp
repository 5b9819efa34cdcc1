// Conversion of the envelopes into render units: positions from 500ths of the
// length to frames, levels and amplitude into gains in billionths (centred on
// 500 000 000 for the level output), for the operators in use only.
#include "tools/fm/fm_envelopes.h"

#include "tools/fm/fm_presets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<int32_t, int32_t>>;

struct ConversionCase {
    const char* what;
    uint32_t frequency;
    int32_t amplitude;
    Points points; // patch units: 500ths, percent
    int32_t start;
    int32_t length;
    Points expected; // render units: frames, billionths
};

// c = CvGetPercentFromdB(amplitude, 4, 1, 0): 1000000 at 0 dB, 501187 at
// -6.0 dB, 251189 at -12.0 dB, 0 at -96.0 dB; a gain is 10 x level x c.
const ConversionCase kConversionCases[] = {
    {"full scale over one second at 44100 Hz",
     44000,
     0,
     {{0, 100}, {500, 100}},
     1000,
     44100,
     {{1000, 1000000000}, {45100, 1000000000}}},
    {"a point at 250 of 3 frames truncates 1.5 to 1",
     44000,
     0,
     {{0, 0}, {250, 100}, {500, 0}},
     0,
     3,
     {{0, 0}, {1, 1000000000}, {3, 0}}},
    {"-12.0 dB",
     44000,
     -120,
     {{0, 100}, {100, 37}, {500, 1}},
     0,
     1000,
     {{0, 251189000}, {200, 92939930}, {1000, 2511890}}},
    {"-Inf. is silence", 44000, -960, {{0, 100}, {500, 100}}, 0, 1000, {{0, 0}, {1000, 0}}},
    {"level output at 50 % is 500 000 000 at 0 dB",
     0,
     0,
     {{0, 50}, {500, 50}},
     0,
     10,
     {{0, 500000000}, {10, 500000000}}},
    {"level output at 50 % is 500 000 000 at -12.0 dB",
     0,
     -120,
     {{0, 50}, {500, 50}},
     0,
     10,
     {{0, 500000000}, {10, 500000000}}},
    {"level output at 50 % is 500 000 000 at -Inf.",
     0,
     -960,
     {{0, 50}, {250, 0}, {500, 100}},
     0,
     10,
     {{0, 500000000}, {5, 500000000}, {10, 500000000}}},
    {"level output at 0 dB spans 0..1 000 000 000",
     0,
     0,
     {{0, 0}, {250, 57}, {500, 100}},
     0,
     10,
     {{0, 0}, {5, 570000000}, {10, 1000000000}}},
    {"level output at -6.0 dB spans the amplitude's share around the centre",
     0,
     -60,
     {{0, 0}, {100, 25}, {500, 100}},
     0,
     10,
     {{0, 249406500}, {2, 374703250}, {10, 750593500}}},
    {"a first point away from 0 lands on the start",
     44000,
     0,
     {{30, 100}, {500, 0}},
     700,
     1000,
     {{700, 1000000000}, {1700, 0}}},
    {"60 s at 96000 Hz: products beyond 32 bits",
     44000,
     0,
     {{0, 100}, {1, 90}, {499, 80}, {500, 0}},
     100,
     5760000,
     {{100, 1000000000}, {11620, 900000000}, {5748580, 800000000}, {5760100, 0}}},
};

TEST(FmConversion, PositionsAndGainsInRenderUnits) {
    for (const ConversionCase& c : kConversionCases) {
        SCOPED_TRACE(c.what);
        FmPatch patch = FmToolPresets[0].patch;
        Operator& op = patch.operators[0];
        op.frequency = c.frequency;
        op.amplitude = c.amplitude;
        op.pointCount = static_cast<uint32_t>(c.points.size());
        for (size_t j = 0; j < c.points.size(); ++j) {
            op.points[j] = {c.points[j].first, c.points[j].second};
        }
        ConvertFmEnvelopes(&patch, c.start, c.length);
        Points got;
        for (uint32_t j = 0; j < op.pointCount; ++j) {
            got.push_back({op.points[j].position, op.points[j].gain});
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(op.frequency, c.frequency);
        EXPECT_EQ(op.amplitude, c.amplitude);
    }
}

// Only the operators in use and their points in use change; an unclamped point
// count converts no more than the record's eight points.
TEST(FmConversion, TouchesOnlyWhatIsInUse) {
    FmPatch patch = FmToolPresets[3].patch; // configuration 5: operators 1..3
    patch.operators[0].points[5] = {321, 77};
    patch.operators[1].pointCount = 9;
    patch.operators[1].points[6] = {400, 10};
    patch.operators[1].points[7] = {500, 0};
    const FmPatch before = patch;
    ConvertFmEnvelopes(&patch, 10, 5000);
    EXPECT_EQ(std::memcmp(&patch.operators[3], &before.operators[3], sizeof(Operator)), 0);
    EXPECT_EQ(patch.operators[0].points[4].position, 5010);
    EXPECT_EQ(patch.operators[0].points[5].position, 321);
    EXPECT_EQ(patch.operators[0].points[5].gain, 77);
    EXPECT_EQ(patch.operators[1].points[7].position, 5010);
    EXPECT_EQ(patch.operators[1].points[6].position, 4010);
    EXPECT_EQ(std::memcmp(&patch.operators[2], &before.operators[2], 20), 0);
    EXPECT_EQ(std::memcmp(&patch, &before, 12), 0);
}

} // namespace
