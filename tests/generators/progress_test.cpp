// Progress as the host sees it: the first report before the second frame,
// then one before every 1002nd, each 1000 further on; a cancel at a report
// stops the render before that frame.
#include "generator_fixture.h"
#include "plugin/frame.h"
#include "standin/host_log.h"
#include "standin/progress/progress_display.h"

#include <gtest/gtest.h>

namespace generator_tests {
namespace {

// Renders short ranges with the host's calls logged, then works out from the order of those calls
// how many frames were written, and read, before each progress report. The fixture starts the log
// and sets the global ProgressPosition; a test renders, then passes the log through ReportsInLog.
// The cancel test also renders through a window, where the samples themselves show where the
// render stopped. The log, the position and the display outlive a test, so the fixture prepares
// them before each one. Gains are in billionths: G leaves a sample at full level.
constexpr int32_t G = 1000000000;

struct Report {
    int32_t framesWrittenBefore;
    // The call's arguments as logged; the position is the one at index 1.
    std::vector<int64_t> args;
};

// The reports in the host log, each with the number of frames written
// (channel 0 through the host's per-sample call) before it.
std::vector<Report> ReportsInLog(int32_t* framesWritten = nullptr, int32_t* framesRead = nullptr) {
    std::vector<Report> reports;
    int32_t written = 0, read = 0;
    for (const standin::HostCall& call : standin::HostLog()) {
        // Only channel 0 counts, so a frame of a two-channel target counts once.
        if (call.function == "SetSampleValue16" && call.args.at(1) == 0) {
            ++written;
        } else if (call.function == "GetSampleValue16") {
            // Reads count on whatever channel they are made, unlike writes; the tests that use
            // this number render one channel.
            ++read;
        } else if (call.function == "ProgressUpdateEx") {
            // The count is copied at the moment of the report: a 1 means that frame 0 is written
            // and the report belongs to frame 1.
            reports.push_back({written, call.args});
        }
    }
    if (framesWritten != nullptr) {
        *framesWritten = written;
    }
    if (framesRead != nullptr) {
        *framesRead = read;
    }
    return reports;
}

class Progress : public testing::Test {
  protected:
    void SetUp() override {
        standin::ResetProgressDisplay();
        standin::StartHostLog();
        standin::LogSampleCalls(true);
        // A report moves the position on by 1000 and shows the new value, so from -1000 the first
        // one shows 0.
        ProgressPosition = -1000;
    }
    void TearDown() override {
        standin::LogSampleCalls(false);
        standin::StopHostLog();
        standin::ResetProgressDisplay();
    }
    Target Unwindowed(int32_t frames, int32_t channels = 1) {
        Target target;
        target.frames = frames;
        target.channels = channels;
        // With no window the samples go through the host's per-sample calls, which is what lets
        // the log tell how many frames came before a report.
        target.window = Window::None;
        return target;
    }
};

TEST_F(Progress, FirstReportBeforeTheSecondFrameThenEvery1002nd) {
    const Operator op = MakeOperator(1, 100000, 0, {{0, G}, {3500, G}});
    int32_t written = 0;
    for (int32_t channels : {1, 2}) {
        // Each pass needs a fresh log and position; otherwise the second would also find the first
        // one's 3500 writes and four reports, and its own positions would begin at 4000.
        standin::StartHostLog();
        ProgressPosition = -1000;
        const Rendered rendered = RenderOscillatorInto(Unwindowed(3500, channels), 0, 3500, op, 0);
        EXPECT_EQ(rendered.result, 0);
        const std::vector<Report> reports = ReportsInLog(&written);
        EXPECT_EQ(written, 3500);
        // Fatal, since the loop below indexes before[] by report. A fifth report would need 4009
        // frames written before it, more than the 3500 here.
        ASSERT_EQ(reports.size(), 4u) << channels << " channels";
        const int32_t before[] = {1, 1003, 2005, 3007};
        for (size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].framesWrittenBefore, before[i]);
            EXPECT_EQ(reports[i].args, (std::vector<int64_t>{0, 1000 * int64_t(i), 1}));
        }
    }
}

// Every render restarts the count, and the position goes on from where the
// renders before it left it.
TEST_F(Progress, PositionRunsOnAcrossTheRendersOfAnOperation) {
    const Operator op = MakeOperator(0, 44000, 0, {{0, G}, {1500, G}});
    const Operator modulated = MakeOperator(2, 44000, 300, {{0, G}, {1500, G}});
    // Both renders go into one log, and neither the log nor the position is reset between them, so
    // the frames of the second count on from 1500.
    RenderOscillatorInto(Unwindowed(1500), 0, 1500, op, 0);
    RenderOperatorInto(Unwindowed(1500), 0, 1500, modulated, 0, 1);
    const std::vector<Report> reports = ReportsInLog();
    ASSERT_EQ(reports.size(), 4u);
    // The second render reports after its own first frame, at 1501; a count carried over from the
    // first render would put that report at 2005.
    const int32_t before[] = {1, 1003, 1500 + 1, 1500 + 1003};
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].framesWrittenBefore, before[i]);
        EXPECT_EQ(reports[i].args.at(1), 1000 * int64_t(i));
    }
    EXPECT_EQ(ProgressPosition, 3000);
}

TEST_F(Progress, ACancelStopsBeforeTheFrameItWasReportedFor) {
    struct Case {
        const char* name;
        bool viaOperator;
        int32_t modeFlag;
        uint32_t shape, frequency, feedback;
        int32_t cancelAt; // the report that cancels; 0: none
        int32_t result;
        int32_t written;
        int32_t read;             // samples in place read
        bool breakpoints = false; // an envelope with points between the reports
    };
    // A cancel at report k leaves 1 + 1002 x (k - 1) frames written: 1, 1003, 2005. The modulated
    // and feedback cases read exactly as many samples as they write, so the report comes before
    // the frame's read as well as its write. The handed over square has modeFlag 1 and no
    // feedback, which renders as the plain shape and reads nothing.
    const Case cases[] = {
        {"SineAtTheFirstReport", false, 1, 0, 100000, 0, 1, 1, 1, 0},
        {"SineAtTheSecondReport", false, 1, 0, 100000, 0, 2, 1, 1003, 0},
        {"LevelAtTheThirdReport", false, 1, 3, 0, 0, 3, 1, 2005, 0},
        {"NotCancelled", false, 1, 4, 100000, 0, 0, 0, 2500, 0},
        {"ModulatedSawAtTheFirstReport", true, 0, 2, 100000, 0, 1, 1, 1, 1},
        {"FeedbackTriangleAtTheSecondReport", true, 1, 3, 100000, 500, 2, 1, 1003, 1003},
        {"HandedOverSquareAtTheFirstReport", true, 1, 1, 100000, 0, 1, 1, 1, 0},
        {"SawWithBreakpointsAtTheThirdReport", false, 1, 2, 100000, 0, 3, 1, 2005, 0, true},
        {"ModulatedSquareWithBreakpointsAtTheThirdReport", true, 0, 1, 100000, 0, 3, 1, 2005, 2005,
         true},
        {"ModulatedSineWithBreakpointsAtTheThirdReport", true, 0, 0, 100000, 0, 3, 1, 2005, 2005,
         true},
    };
    for (const Case& c : cases) {
        standin::StartHostLog();
        // Set for every case, 0 included, so that none inherits the cancel of the one before it.
        standin::CancelProgressAtUpdate(c.cancelAt);
        // The points crowd around the reports: 1003 is the very frame the second report comes
        // before, 1004 the one after it, and 2004 the last frame written before the third report.
        const Operator op =
            c.breakpoints ? MakeOperator(c.shape, c.frequency, c.feedback,
                                         {{0, G},
                                          {3, G / 2},
                                          {400, G},
                                          {1003, G / 3},
                                          {1004, G},
                                          {1700, G / 5},
                                          {2004, G},
                                          {2500, G}})
                          : MakeOperator(c.shape, c.frequency, c.feedback, {{0, G}, {2500, G}});
        const Rendered rendered =
            c.viaOperator ? RenderOperatorInto(Unwindowed(2500), 0, 2500, op, c.modeFlag, 0)
                          : RenderOscillatorInto(Unwindowed(2500), 0, 2500, op, 0);
        int32_t written = 0, read = 0;
        ReportsInLog(&written, &read);
        EXPECT_EQ(rendered.result, c.result) << c.name;
        EXPECT_EQ(written, c.written) << c.name;
        EXPECT_EQ(read, c.read) << c.name;

        // The same through a window over the whole range: the frames before
        // the cancel are those of the full render, the rest keep their content.
        Target windowed;
        windowed.frames = 2500;
        // The fill marks the frames left alone. For the modulated shapes it is also the input, the
        // same in both renders, so the full and the cut one stay comparable.
        windowed.channel0 = [](int32_t) { return int16_t{12345}; };
        auto render = [&](int32_t cancelAt) {
            standin::CancelProgressAtUpdate(cancelAt);
            return c.viaOperator ? RenderOperatorInto(windowed, 0, 2500, op, c.modeFlag, 0)
                                 : RenderOscillatorInto(windowed, 0, 2500, op, 0);
        };
        const Rendered full = render(0);
        const Rendered cut = render(c.cancelAt);
        EXPECT_EQ(cut.result, c.result) << c.name;
        for (int32_t frame = 0; frame < 2500; ++frame) {
            ASSERT_EQ(cut.channel0[frame], frame < c.written ? full.channel0[frame] : 12345)
                << c.name << " frame " << frame;
        }
        // Had the full render happened to put 12345 into the first frame not reached, the
        // comparison above would also pass for a cut that ran one frame too far. The uncancelled
        // case has no such frame: index 2500 lies past the end.
        if (c.written < 2500) {
            EXPECT_NE(full.channel0[c.written], 12345) << c.name;
        }
    }
}

TEST_F(Progress, AOneFrameRangeIsWrittenWithoutAReport) {
    // The envelope ends at frame 6, just after the one frame of the range, so it does not cut the
    // render short.
    const Operator op = MakeOperator(1, 100000, 0, {{5, G}, {6, G}});
    const Rendered rendered = RenderOscillatorInto(Unwindowed(10), 5, 1, op, 0);
    int32_t written = 0;
    EXPECT_TRUE(ReportsInLog(&written).empty());
    EXPECT_EQ(written, 1);
    // Frame 5 is the first of the wave, where the square is at its high level, and a gain of G
    // keeps it there.
    EXPECT_EQ(rendered.channel0[5], 32767);
}

} // namespace
} // namespace generator_tests
