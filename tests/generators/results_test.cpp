// The renderers' results, and what each leaves written, reported and read.
#include "generator_fixture.h"
#include "plugin/frame.h"
#include "standin/host_log.h"
#include "standin/progress/progress_display.h"

#include <gtest/gtest.h>

namespace generator_tests {
namespace {

// Checks what both renderers return and which host calls they make, by rendering into a target
// without a window and counting the logged calls. A parameterised test goes through a table of
// ranges, shapes and periods and compares the result, the writes and the reports; a second test
// compares the reads of samples in place with the writes. Both start the range at frame 3, so that
// an offset taken for an absolute frame shows up as a wrong order. The sample values are not
// compared. G is a gain of one, in billionths.
constexpr int32_t G = 1000000000;

struct ResultCase {
    const char* name;
    bool viaOperator;
    int32_t modeFlag;
    // The frequency is in hundredths of a hertz: 100000 is 1000 Hz, a period of 44100 x 100 /
    // 100000 = 44 whole frames.
    uint32_t shape, frequency; // at 44100 frames per second
    int32_t count;
    // The render ends at this point without writing its frame: 700 leaves the offsets 0 to 699
    // written.
    int32_t lastPoint; // relative to the start of the range
    // 0 also where nothing is written, as for an empty range or a shape above five. The plain
    // triangle needs a quarter period of at least 2 frames: 630000 gives a period of 7 and a
    // quarter of 7 / 4 = 1, hence -1 even for an empty range, while 551250 gives 8 and 2 and
    // renders.
    int32_t result;
    int32_t written; // frames written through the host's per-sample call
    int32_t reports;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ResultCase;
// without it a failure would show the parameter as raw bytes.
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
            // nextFrame moves on only while the order holds, so one gap, repeat or step back
            // leaves inOrder false for good. This relies on one channel, as a second one would
            // write each frame twice.
            inOrder = inOrder && call.args.at(0) == nextFrame++;
            ++written;
        }
        // Adds 1 or 0. The first report needs a second frame and the next one 1003 frames written,
        // so 700 frames give one report and 1499 give two.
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
                             // GoogleTest puts this into the test's name, so the names in the
                             // table must be unique and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace generator_tests

namespace generator_tests {
namespace {

// Which frames read their sample in place, through the host's call: the
// modulated shapes on every frame and in every mode, the frame at which the
// render ends included (the read comes before the envelope step); the plain
// shapes, the noise and the level only to mix, and never the frame that is
// not written.
TEST(SamplesInPlace, AreReadWhereTheShapeUsesThem) {
    struct Case {
        const char* name;
        bool viaOperator;
        int32_t modeFlag, mixFlag;
        // Feedback is in thousandths. With modeFlag 1 a value of 0 selects the plain shape, and
        // any other the feedback one.
        uint32_t shape, frequency, feedback;
        int32_t lastPoint; // relative to the start of the range of 1500 frames
        int32_t reads;
        int32_t written;
    };
    // Where a modulated shape ends early, reads exceed writes by one: 701 against 700. A shape
    // that is both modulated and mixed uses the sample it has already read, hence 1500 reads and
    // not 3000.
    const Case cases[] = {
        {"PlainSineReplacing", false, 1, 0, 0, 100000, 0, 1500, 0, 1500},
        {"PlainSineMixing", false, 1, 1, 0, 100000, 0, 1500, 1500, 1500},
        {"PlainSawMixingEndsEarly", false, 1, 1, 2, 100000, 0, 700, 700, 700},
        {"ModulatedSine", true, 0, 0, 0, 100000, 0, 1500, 1500, 1500},
        {"ModulatedSineEndsEarly", true, 0, 0, 0, 100000, 0, 700, 701, 700},
        {"FeedbackSquare", true, 1, 0, 1, 100000, 400, 1500, 1500, 1500},
        {"FeedbackAbsoluteSineEndsEarly", true, 1, 0, 5, 100000, 400, 700, 701, 700},
        {"BothTriangleMixingReadsOnce", true, 0, 1, 3, 100000, 400, 1500, 1500, 1500},
        {"ModulatedNoiseReplacing", true, 0, 0, 4, 100000, 400, 1500, 0, 1500},
        {"ModulatedNoiseMixing", true, 0, 1, 4, 100000, 0, 1500, 1500, 1500},
        {"ModulatedLevelReplacing", true, 0, 0, 2, 0, 0, 1500, 0, 1500},
        {"FeedbackLevelReplacing", true, 1, 0, 0, 0, 500, 1500, 0, 1500},
        {"ModulatedLevelMixingEndsEarly", true, 2, 1, 1, 0, 500, 700, 700, 700},
        {"ModulatedShapeAboveFive", true, 0, 0, 8, 100000, 0, 1500, 0, 0},
    };
    const int32_t start = 3;
    for (const Case& c : cases) {
        const Operator op =
            MakeOperator(c.shape, c.frequency, c.feedback, {{start, G}, {start + c.lastPoint, G}});
        Target target;
        target.frames = 2000;
        target.window = Window::None;
        // A ramp from -8967 at frame 3 to 7522 at frame 1502, so the modulation meets both signs;
        // the last frame of the target, 1999, gets 12989, still within 16 bits.
        target.channel0 = [](int32_t frame) { return static_cast<int16_t>(frame * 11 - 9000); };
        standin::StartHostLog();
        standin::LogSampleCalls(true);
        const Rendered rendered =
            c.viaOperator ? RenderOperatorInto(target, start, 1500, op, c.modeFlag, c.mixFlag)
                          : RenderOscillatorInto(target, start, 1500, op, c.mixFlag);
        standin::LogSampleCalls(false);
        // The log is gone through after this call, so stopping has to keep the calls recorded so
        // far.
        standin::StopHostLog();
        int32_t reads = 0, written = 0, nextRead = start;
        bool inOrder = true;
        for (const standin::HostCall& call : standin::HostLog()) {
            if (call.function == "GetSampleValue16") {
                // A frame read twice, skipped or read from another channel breaks the sequence,
                // which the bare count of reads could miss.
                inOrder = inOrder && call.args.at(0) == nextRead++ && call.args.at(1) == 0;
                ++reads;
            }
            written += call.function == "SetSampleValue16";
        }
        // Holds for every case, the one that writes nothing included: a shape above five is not
        // reported as an error.
        EXPECT_EQ(rendered.result, 0) << c.name;
        EXPECT_EQ(reads, c.reads) << c.name;
        EXPECT_TRUE(inOrder) << c.name;
        EXPECT_EQ(written, c.written) << c.name;
    }
}

} // namespace
} // namespace generator_tests
