// The envelope walk: gains frame by frame, where the render ends, and the
// cases the callers should not produce (points on one frame, points out of
// order, a first point away from the start, point counts out of range).
#include "generator_fixture.h"
#include "generators/envelope.h"
#include "generators/modulated_ahead.h"
#include "generators/output.h"

#include <gtest/gtest.h>

namespace generator_tests {
namespace {

constexpr int32_t kStart = 100;

struct WalkCase {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> points; // positions relative to kStart
    int64_t pointCount;                              // -1: the number of points given
    std::vector<int32_t> gains;                      // per frame from kStart, until the end
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

// The case's points from kStart on, with its point count.
Operator CaseOperator(const WalkCase& c) {
    std::vector<std::pair<int32_t, int32_t>> points = c.points;
    for (auto& point : points) {
        point.first += kStart;
    }
    Operator op = MakeOperator(0, 100000, 0, points);
    if (c.pointCount >= 0) {
        op.pointCount = static_cast<uint32_t>(c.pointCount);
    }
    return op;
}

class EnvelopeWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(EnvelopeWalk, GivesTheseGainsThenEnds) {
    const WalkCase& c = GetParam();
    const Operator op = CaseOperator(c);
    EnvelopeCursor cursor = StartEnvelope(&op, kStart);
    std::vector<int32_t> gains;
    int32_t gain = 0;
    for (int32_t frame = kStart; frame < kStart + 1000; ++frame) {
        if (!AdvanceEnvelope(cursor, &op, frame, gain)) {
            break;
        }
        gains.push_back(gain);
    }
    EXPECT_EQ(gains, c.gains);
}

constexpr int32_t G = 1000000000;

const WalkCase kWalks[] = {
    {"TruncatedStepThenExactAtTheBreakpoint",
     {{0, 0}, {3, G}, {6, G}},
     -1,
     {0, 333333333, 666666666, G, G, G}},
    {"FallingSegmentTruncatesTowardZero",
     {{0, G}, {3, 0}, {4, 7}},
     -1,
     {G, 666666667, 333333334, 0}},
    {"LastPointEndsTheWalk", {{0, 5}, {1, 9}}, -1, {5}},
    {"TwoPointsOnOneFrameKeepTheEarlierGainThenGoOnFromTheLater",
     {{0, 0}, {2, G}, {2, 0}, {4, G}},
     -1,
     {0, 500000000, G, 500000000}},
    {"FirstTwoPointsOnTheStartFrame",
     {{0, G}, {0, 0}, {4, G}},
     -1,
     {G, 250000000, 500000000, 750000000}},
    {"ThreePointsOnOneFrame", {{0, 0}, {1, 100}, {1, 200}, {1, 300}, {3, 500}}, -1, {0, 100, 400}},
    {"LastPointOnTheFrameOfTheOneBefore", {{0, 0}, {2, G}, {2, 500000000}}, -1, {0, 500000000}},
    {"PointBeforeThePointAheadOfItIsPassedThere",
     {{0, 0}, {4, G}, {1, 0}, {8, G}},
     -1,
     {0, 250000000, 500000000, 750000000, G, 250000000, 500000000, 750000000}},
    {"FirstPointBeforeTheStartIsReachedAtTheStart",
     {{-10, 0}, {10, G}},
     -1,
     {0, 100000000, 200000000, 300000000, 400000000, 500000000, 600000000, 700000000, 800000000,
      900000000}},
    {"OnePointRendersNothing", {{0, G}, {5, G}}, 1, {}},
    {"NoPointsRenderNothing", {{0, G}, {5, G}}, 0, {}},
    {"HugePointCountReadsEightPoints", {{0, G}, {5, G}}, 0xFFFFFFFF, {G, G, G, G, G}},
    {"PointCountAboveEightReadsEightPoints",
     {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}},
     12,
     {0, 1, 2, 3, 4, 5, 6}},
};

// The cursor moved over runs of frames at once (the batches handed to the
// helpers) stands where the frame-by-frame walk stands after each run, and
// reports the end in the run that holds the last frame.
TEST_P(EnvelopeWalk, MovedOverRunsAsFrameByFrame) {
    const WalkCase& c = GetParam();
    const Operator op = CaseOperator(c);
    const int32_t total = static_cast<int32_t>(c.gains.size()) + 1; // through the end
    for (const int32_t run : {1, 2, 3, 5, 1000}) {
        EnvelopeCursor single = StartEnvelope(&op, kStart);
        EnvelopeCursor moved = single;
        int32_t frame = single.nextBreakpoint;
        bool ended = false;
        while (!ended && frame < kStart + total) {
            int32_t gain = 0;
            for (int32_t i = 0; i < run && !ended; ++i) {
                ended = !AdvanceEnvelope(single, &op, frame + i, gain);
            }
            EXPECT_EQ(AdvanceEnvelopeOver(moved, &op, frame, run), !ended)
                << "run " << run << " at " << frame;
            if (!ended) {
                EXPECT_EQ(moved.nextBreakpoint, single.nextBreakpoint);
                EXPECT_EQ(moved.index, single.index);
                EXPECT_EQ(moved.gain, single.gain) << "run " << run << " at " << frame;
                EXPECT_EQ(moved.step, single.step);
            }
            frame += run;
        }
        EXPECT_TRUE(ended) << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EnvelopeWalk, testing::ValuesIn(kWalks),
                         [](const testing::TestParamInfo<WalkCase>& info) {
                             return std::string(info.param.name);
                         });

// Two points at the start and at start + count write every frame; with the
// last point one frame earlier the last frame keeps its content. Frames
// before a first point that lies after the start keep theirs too, and the
// shape begins at that point.
TEST(EnvelopeRender, WritesFromTheFirstPointUpToTheLast) {
    struct Case {
        const char* name;
        int32_t first, last;         // point positions
        std::vector<int32_t> frames; // frames 0..7 after rendering frames 2..6
    };
    // The saw at P = 8 (-32767 + w x 65534 / 7) at unity gain over content 77.
    const int32_t a = -32767, b = -23405, c = -14043, d = -4681, e = 4681;
    const Case cases[] = {
        {"WholeRange", 2, 7, {77, 77, a, b, c, d, e, 77}},
        {"LastPointOnTheLastFrame", 2, 6, {77, 77, a, b, c, d, 77, 77}},
        {"FirstPointAfterTheStart", 4, 7, {77, 77, 77, 77, a, b, c, 77}},
        {"FirstPointOnTheLastPoint", 4, 4, {77, 77, 77, 77, 77, 77, 77, 77}},
    };
    for (const Case& k : cases) {
        const Operator op = MakeOperator(2, 551250, 0, {{k.first, G}, {k.last, G}});
        Target target;
        target.frames = 8;
        target.channel0 = [](int32_t) { return int16_t{77}; };
        const Rendered rendered = RenderOscillatorInto(target, 2, 5, op, 0);
        EXPECT_EQ(rendered.result, 0) << k.name;
        EXPECT_EQ(std::vector<int32_t>(rendered.channel0.begin(), rendered.channel0.end()),
                  k.frames)
            << k.name;
    }
}

} // namespace
} // namespace generator_tests
