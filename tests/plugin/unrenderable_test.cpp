// The refusal of a triangle found before the render: the same answer as the
// oscillator's own at the edge of every rate, and the message in the user's
// number format.
#include "plugin/unrenderable.h"

#include "generators/render.h"
#include "standin/host_log.h"
#include "standin/kernel/documents.h"
#include "support/tool_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// At the highest frequency that keeps 8 whole frames per cycle, and one
// hundredth of a hertz above it.
TEST(Unrenderable, TriangleRendersWhereTheOscillatorDoes) {
    for (uint32_t rate : {1000u, 8000u, 11025u, 22050u, 44100u, 48000u, 96000u, 192000u}) {
        const uint32_t highest = rate * 100u / 8u;
        for (uint32_t frequency : {1u, highest - 1u, highest, highest + 1u, rate * 25u}) {
            SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(frequency));
            auto document = testing_support::MakeDocument(rate, 1, 100);
            Operator op = {};
            op.shape = kShapeTriangle;
            op.pointCount = 2;
            op.frequency = frequency;
            op.points[0] = {0, 1000000000};
            op.points[1] = {100, 1000000000};
            const int32_t result = RenderOscillator(&document->context, 0, 100, rate, &op, 0);
            EXPECT_EQ(TriangleRenders(frequency, rate), result != -1);
            EXPECT_EQ(TriangleRenders(frequency, rate), frequency <= highest);
        }
    }
}

TEST(Unrenderable, SaysSoInTheUsersNumberFormat) {
    const struct {
        char decimal;
        char thousands;
        uint32_t operatorNumber;
        uint32_t rate;
        const char* message;
    } kCases[] = {
        {'.', ',', 0, 44100,
         "The triangle wave cannot be generated at a sample rate of 44,100 Hz: it needs at least 8 "
         "samples per "
         "cycle, so its frequency can be at most 5,512.50 Hz."},
        {',', '.', 0, 8000,
         "The triangle wave cannot be generated at a sample rate of 8.000 Hz: it needs at least 8 "
         "samples per "
         "cycle, so its frequency can be at most 1.000,00 Hz."},
        {'.', ',', 3, 11025,
         "Operator 3, a triangle wave without feedback, cannot be generated at a sample rate of "
         "11,025 Hz: it "
         "needs at least 8 samples per cycle, so its frequency can be at most 1,378.12 Hz."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        standin::SetDecimalSeparator(c.decimal);
        standin::SetThousandsSeparator(c.thousands);
        standin::ClearMessageBoxTexts();
        standin::StartHostLog();
        ReportUnrenderableTriangle(c.operatorNumber, c.rate);
        standin::StopHostLog();
        EXPECT_EQ(standin::MessageBoxTexts(), std::vector<std::string>{c.message});
        ASSERT_FALSE(standin::HostLog().empty());
        EXPECT_EQ(standin::HostLog().back().function, "CvMsgBox");
        EXPECT_EQ(standin::HostLog().back().args, std::vector<int64_t>{0x30});
        // The host gets the finished text, as with its other message.
        EXPECT_EQ(standin::HostLog().back().text, c.message);
    }
    standin::SetDecimalSeparator('.');
    standin::SetThousandsSeparator(',');
    standin::ClearMessageBoxTexts();
}

} // namespace
