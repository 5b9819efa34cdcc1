// ReadSample and WriteSample against the stand-in host's buffer window: the
// addressing in mono and stereo, and the window test made for every sample.
#include "plugin/sample_access.h"
#include "standin/host_log.h"
#include "standin/kernel/documents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using standin::HostLog;

struct SampleAccess : ::testing::Test {
    standin::Document* document = nullptr;

    void Make(int32_t channels, int32_t frames) {
        document = standin::CreateDocument(44100, channels);
        document->policy.followAccess = false; // the window stays where the test puts it
        std::vector<int16_t> samples(static_cast<size_t>(frames * channels));
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<int16_t>(1000 + i);
        }
        standin::SetSamples(document, samples);
    }
    void TearDown() override {
        standin::StopHostLog();
        standin::LogSampleCalls(false);
        standin::DestroyDocument(document);
    }
    DocumentContext* context() { return &document->context; }
    // The per-sample host calls made since the log started, as "Set f c v".
    static std::vector<std::string> SampleCalls() {
        std::vector<std::string> calls;
        for (const auto& call : HostLog()) {
            std::string line = call.function == "SetSampleValue16" ? "Set" : "Get";
            for (int64_t a : call.args) {
                line += " " + std::to_string(a);
            }
            calls.push_back(line);
        }
        return calls;
    }
    static void StartLog() {
        standin::StartHostLog();
        standin::LogSampleCalls(true);
    }
};

TEST_F(SampleAccess, MonoAddressesFrameAtTwiceItsIndex) {
    Make(1, 16);
    standin::PlaceWindow(document, 8, 8); // frames 4..7
    ASSERT_EQ(context()->windowStart, 8);
    ASSERT_EQ(context()->windowEnd, 14);
    StartLog();
    for (int32_t frame = 3; frame <= 8; ++frame) {
        WriteSample(context(), frame, -frame);
    }
    EXPECT_EQ(SampleCalls(), (std::vector<std::string>{"Set 3 0 -3", "Set 8 0 -8"}));
    EXPECT_EQ(context()->windowDirty, 1u);
    EXPECT_EQ(standin::CommittedSample(document, 5, 0), 1005) << "cached until the flush";
    standin::FlushWindow(document);
    for (int32_t frame = 3; frame <= 8; ++frame) {
        EXPECT_EQ(standin::CommittedSample(document, frame, 0), -frame);
    }
}

TEST_F(SampleAccess, StereoChannelOneBeyondTheWindowGoesThroughTheHost) {
    Make(2, 8);
    // Window over bytes 8..18: frame 2 (8, 10), frame 3 (12, 14), frame 4's channel 0 (16)
    // as its last sample position... with frame 4's channel 1 (18) outside.
    standin::PlaceWindow(document, 8, 10);
    ASSERT_EQ(context()->windowEnd, 16);
    StartLog();
    WriteSample(context(), 4, 7777);
    WriteSample(context(), 1, 1111); // both channels below windowStart
    EXPECT_EQ(SampleCalls(),
              (std::vector<std::string>{"Set 4 1 7777", "Set 1 0 1111", "Set 1 1 1111"}));
    standin::FlushWindow(document);
    EXPECT_EQ(standin::CommittedSample(document, 4, 0), 7777);
    EXPECT_EQ(standin::CommittedSample(document, 4, 1), 7777);
    EXPECT_EQ(standin::CommittedSample(document, 1, 0), 1111);
    EXPECT_EQ(standin::CommittedSample(document, 1, 1), 1111);
}

TEST_F(SampleAccess, ReadsChannelZeroOnlyInsideAndOutsideTheWindow) {
    Make(2, 8);
    standin::PlaceWindow(document, 8, 8); // frames 2 and 3
    StartLog();
    EXPECT_EQ(ReadSample(context(), 2), 1004); // frame 2, channel 0 = sample index 4
    EXPECT_EQ(ReadSample(context(), 3), 1006);
    EXPECT_EQ(ReadSample(context(), 5), 1010);
    EXPECT_EQ(SampleCalls(), (std::vector<std::string>{"Get 5 0 1"}));
}

TEST_F(SampleAccess, WithoutAWindowEverySampleIsAHostCall) {
    Make(1, 4);
    standin::PlaceWindow(document, 0, 0);
    StartLog();
    WriteSample(context(), 0, 0x12345); // the low 16 bits are written
    EXPECT_EQ(ReadSample(context(), 0), 0x2345);
    EXPECT_EQ(SampleCalls(), (std::vector<std::string>{"Set 0 0 9029", "Get 0 0 1"}));
    EXPECT_EQ(context()->windowDirty, 0u);
}

TEST_F(SampleAccess, WindowDirtyStaysSetUntilTheHostClearsIt) {
    Make(1, 4);
    standin::PlaceWindow(document, 0, 8);
    WriteSample(context(), 0, 1);
    ReadSample(context(), 1);
    WriteSample(context(), 9, 1); // outside: through the host
    EXPECT_EQ(context()->windowDirty, 1u);
    standin::FlushWindow(document);
    EXPECT_EQ(context()->windowDirty, 0u);
}

} // namespace
