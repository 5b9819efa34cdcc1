// The renderers' results, and what each leaves written, reported and read.
#include "generator_fixture.h"
#include "plugin/frame.h"
#include "standin/host_log.h"
#include "standin/ui/progress_display.h"

#include <gtest/gtest.h>

namespace generator_tests {
namespace {

constexpr int32_t G = 1000000000;

struct ResultCase {
    const char* name;
    bool viaOperator;
    int32_t modeFlag;
    uint32_t shape, frequency; // at 44100 frames per second
    int32_t count;
    int32_t lastPoint; // relative to the start of the range
    int32_t result;
    int32_t written; // frames written through the host's per-sample call
    int32_t reports;
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderResult : public testing::TestWithParam<ResultCase> {};

TEST_P(RenderResult, IsAsListed) {
    const ResultCase& c = GetParam();
    const int32_t start = 3;
    standin::ResetProgressDisplay();
    standin::StartHostLog();
    standin::LogSampleCalls(true);
    ProgressPosition = -1000;
    const Operator op =
        MakeOperator(c.shape, c.frequency, 0, {{start, G}, {start + c.lastPoint, G}});
    Target target;
    target.frames = 2000;
    target.window = Window::None;
    const Rendered rendered = c.viaOperator
                                  ? RenderOperatorInto(target, start, c.count, op, c.modeFlag, 0)
                                  : RenderOscillatorInto(target, start, c.count, op, 0);
    int32_t written = 0, reports = 0, nextFrame = start;
    bool inOrder = true;
    for (const standin::HostCall& call : standin::HostLog()) {
        if (call.function == "SetSampleValue16") {
            inOrder = inOrder && call.args.at(0) == nextFrame++;
            ++written;
        }
        reports += call.function == "ProgressUpdateEx";
    }
    standin::LogSampleCalls(false);
    standin::StopHostLog();
    EXPECT_EQ(rendered.result, c.result);
    EXPECT_EQ(written, c.written);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(reports, c.reports);
}

// clang-format off
const ResultCase kResults[] = {
    // name                         op     mode shape freq     count last  result written reports
    {"EndOfTheRange",               false, 1, 0, 100000,  1500, 1500,  0, 1500, 2},
    {"LastPointInsideTheRange",     false, 1, 1, 100000,  1500, 1499,  0, 1499, 2},
    {"LastPointEarly",              false, 1, 2, 100000,  1500, 700,   0, 700,  1},
    {"ShapeAboveFive",              false, 1, 6, 100000,  1500, 1500,  0, 0,    0},
    {"ShapeAboveFiveAtZeroHertz",   false, 1, 6, 0,       1500, 1500,  0, 1500, 2},
    {"ShapeAboveFiveModulated",     true,  0, 7, 100000,  1500, 1500,  0, 0,    0},
    {"EmptyRange",                  false, 1, 0, 100000,  0,    10,    0, 0,    0},
    {"NegativeRange",               true,  0, 1, 100000,  -5,   10,    0, 0,    0},
    {"TrianglePeriodSeven",         false, 1, 3, 630000,  1500, 1500, -1, 0,    0},
    {"TrianglePeriodSevenEmpty",    false, 1, 3, 630000,  0,    10,   -1, 0,    0},
    {"TrianglePeriodFourHandedOver", true, 1, 3, 1102500, 1500, 1500, -1, 0,    0},
    {"TrianglePeriodEight",         false, 1, 3, 551250,  1500, 1500,  0, 1500, 2},
    {"ModulatedTrianglePeriodFour", true,  0, 3, 1102500, 1500, 1500,  0, 1500, 2},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, RenderResult, testing::ValuesIn(kResults),
                         [](const testing::TestParamInfo<ResultCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace generator_tests
