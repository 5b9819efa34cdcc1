// The tone renderer on its own, writing into a document prepared by the test:
// samples against the rules' arithmetic, the fades, the clamp, progress once
// per character and cancelling.
#include "tests/dtmf/tone_model.h"

#include "host/cvnusr32.h"
#include "plugin/frame.h"
#include "standin/host_log.h"
#include "standin/kernel/documents.h"
#include "support/tool_harness.h"
#include "standin/progress/progress_display.h"
#include "tools/dtmf/tone_key_table.h"
#include "tools/dtmf/tone_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using tone_model::Record;

constexpr int16_t kBefore = 0x1111; // what the range holds before the render
constexpr int32_t kLead = 3;        // untouched frames before the range
constexpr int32_t kTail = 5;        // and after it

const ToneKeyTable& TableOf(const ToneParams& p) {
    return p.style == kToneStyleDtmf ? DtmfKeyTable : MfKeyTable;
}

struct Rendered {
    int32_t result;
    std::vector<int16_t> channel[2]; // frames kLead .. kLead + length - 1
    bool outsideKept;
};

class ToneRender : public ::testing::Test {
  protected:
    void TearDown() override {
        document_.reset();
        standin::StopHostLog();
        standin::ResetProgressDisplay();
    }

    // A document of kLead + length + kTail frames of kBefore, the window as
    // asked (0 bytes: every sample through the host's calls), then the render
    // at frame kLead and a flush.
    Rendered Render(const ToneParams& p, uint32_t rate, int32_t channels = 1,
                    int32_t windowBytes = 1 << 20, int32_t windowFirstByte = 0) {
        document_ = testing_support::MakeDocument(rate, channels);
        const int32_t length = ToneSequenceLength(&p, static_cast<int32_t>(rate), &TableOf(p));
        const int32_t frames = kLead + length + kTail;
        standin::SetSamples(document_.get(),
                            std::vector<int16_t>(static_cast<size_t>(frames * channels), kBefore));
        document_->policy.bytes = windowBytes;
        document_->policy.followAccess = false;
        standin::PlaceWindow(document_.get(), windowFirstByte, windowBytes);

        ProgressPrepare(nullptr, &SharedProgress, 0, 0, 0);
        ProgressInitEx(0, &SharedProgress, "render", length);
        Rendered out;
        out.result = RenderToneSequence(&document_->context, &p, kLead, &TableOf(p));
        ProgressEnd(&SharedProgress);
        ProgressUnprepare(&SharedProgress);
        FlushBuffer(&document_->context);

        out.outsideKept = true;
        for (int32_t f = 0; f < frames; ++f) {
            for (int32_t ch = 0; ch < channels; ++ch) {
                const int16_t v = standin::CommittedSample(document_.get(), f, ch);
                if (f >= kLead && f < kLead + length) {
                    out.channel[ch].push_back(v);
                } else if (v != kBefore) {
                    out.outsideKept = false;
                }
            }
        }
        return out;
    }

    testing_support::DocumentHandle document_;
};

// The first frames of a DTMF "1" at 8000 frames per second and 0 dB, worked
// out by hand from sin(n x 1209 x 6.2831853 / 8000) + sin(n x 697 x ...),
// times 16383.5, truncated; with fading frame n is scaled by n/64, and the
// last frames by 3/64, 2/64, 1/64.
TEST_F(ToneRender, FirstAndLastFramesOfAKey) {
    const Rendered plain = Render(Record(206, "1", ",", 20, 1, 1, 0, 0), 8000);
    ASSERT_EQ(plain.result, 0);
    ASSERT_EQ(plain.channel[0].size(), 160u + 8u);
    const std::vector<int16_t> head(plain.channel[0].begin(), plain.channel[0].begin() + 6);
    EXPECT_EQ(head, (std::vector<int16_t>{0, 21849, 30071, 21072, 3343, -9925}));
    EXPECT_EQ(plain.channel[0][157], -30970);
    EXPECT_EQ(plain.channel[0][159], -10122);

    const Rendered faded = Render(Record(206, "1", ",", 20, 1, 1, 0, 1), 8000);
    const std::vector<int16_t>& f = faded.channel[0];
    EXPECT_EQ(f[0], 0);
    EXPECT_EQ(f[1], 21849 / 64); // 341
    EXPECT_EQ(f[2], 30071 * 2 / 64);
    EXPECT_EQ(f[63], -982);                 // 63/64 of the unfaded value
    EXPECT_EQ(f[64], -21984);               // first frame at full level
    EXPECT_EQ(f[96], plain.channel[0][96]); // 64 from the end: still full
    EXPECT_EQ(f[157], -30970 * 3 / 64);
    EXPECT_EQ(f[159], -10122 / 64); // -158, truncated toward zero
    // The break after the tone is written as zeros over what was there.
    EXPECT_TRUE(std::all_of(f.begin() + 160, f.end(), [](int16_t v) { return v == 0; }));
    EXPECT_TRUE(faded.outsideKept);
}

TEST_F(ToneRender, SequencesMatchTheRules) {
    const struct {
        const char* what;
        ToneParams params;
        uint32_t rate;
        int32_t channels;
        int32_t windowBytes;
        int32_t windowFirstByte;
    } cases[] = {
        {"DTMF, faded, -12 dB", Record(206, "147*#D", ",", 30, 10, 20), 8000, 1, 1 << 20, 0},
        {"DTMF, 0 dB, unfaded", Record(206, "2580", ",", 25, 5, 5, 0, 0), 11025, 1, 1 << 20, 0},
        {"MF with pauses", Record(207, "*1,,0#", ",", 15, 5, 12, -60, 1), 8000, 1, 1 << 20, 0},
        {"MF skips D", Record(207, "DdAaBbCc", ",", 15, 5, 12, -60, 1), 8000, 1, 1 << 20, 0},
        {"skipped characters", Record(206, "(5) 1-2", ",", 12, 4, 9), 22050, 1, 1 << 20, 0},
        // 80 and 40 frames: both ramps apply where they overlap.
        {"ramps overlap", Record(206, "5", ",", 10, 1, 1, 0, 1), 8000, 1, 1 << 20, 0},
        {"shorter than a ramp", Record(206, "5", ",", 5, 1, 1, 0, 1), 8000, 1, 1 << 20, 0},
        {"above full scale clamps", Record(206, "0", ",", 30, 1, 1, 60, 1), 8000, 1, 1 << 20, 0},
        {"-Inf. is silence", Record(206, "9", ",", 10, 1, 1, -960, 1), 8000, 1, 1 << 20, 0},
        {"no window", Record(206, "36", ",", 10, 3, 1), 8000, 1, 0, 0},
        {"window over part of it", Record(206, "369", ",", 10, 3, 1), 8000, 1, 300, 500},
        {"stereo", Record(207, "12", ",", 10, 3, 1, 0, 1), 16000, 2, 1 << 20, 0},
        {"stereo, window edge", Record(206, "8", ",", 10, 3, 1), 8000, 2, 402, 12},
    };
    for (const auto& c : cases) {
        const Rendered r = Render(c.params, c.rate, c.channels, c.windowBytes, c.windowFirstByte);
        EXPECT_EQ(r.result, 0) << c.what;
        EXPECT_EQ(r.channel[0], tone_model::Sequence(c.params, c.rate)) << c.what;
        if (c.channels == 2) {
            EXPECT_EQ(r.channel[1], r.channel[0]) << c.what;
        }
        EXPECT_TRUE(r.outsideKept) << c.what;
    }
}

TEST_F(ToneRender, ClampsToTheSixteenBitRangeBeforeFading) {
    // +6 dB is out of the record's range, so it only reaches the renderer
    // unvalidated: the sums run past full scale and stop at its two ends.
    const Rendered r = Render(Record(206, "0", ",", 50, 1, 1, 60, 1), 8000);
    const auto [low, high] = std::minmax_element(r.channel[0].begin(), r.channel[0].end());
    EXPECT_EQ(*low, -32768);
    EXPECT_EQ(*high, 32767);
    // The ramp scales the clamped value: frame 1 sums to about 1.54 x 32689,
    // clamped to 32767, then 1/64 of it.
    EXPECT_EQ(tone_model::Tone({941, 1336}, 8000, 60, false, 400)[1], 32767);
    EXPECT_EQ(r.channel[0][1], 32767 / 64);
}

TEST_F(ToneRender, FullLevelStaysWithinPlusMinus32767) {
    const Rendered r = Render(Record(206, "123A456B789C*0#D", ",", 500, 1, 1, 0, 0), 8000);
    const auto [low, high] = std::minmax_element(r.channel[0].begin(), r.channel[0].end());
    EXPECT_GE(*low, -32767);
    EXPECT_LE(*high, 32767);
    EXPECT_GT(*high, 32000); // and it does come near full scale
}

TEST_F(ToneRender, LowerCaseLettersSoundAsUpperCase) {
    const struct {
        uint32_t style;
        const char* lower;
        const char* upper;
    } cases[] = {{206, "abcd", "ABCD"}, {207, "abc", "ABC"}};
    for (const auto& c : cases) {
        const Rendered lower = Render(Record(c.style, c.lower, ",", 20, 5, 1), 8000);
        const Rendered upper = Render(Record(c.style, c.upper, ",", 20, 5, 1), 8000);
        EXPECT_EQ(lower.channel[0], upper.channel[0]) << c.lower;
    }
}

// One report per character, skipped ones included, each with the frames
// written so far.
TEST_F(ToneRender, ReportsProgressOncePerCharacter) {
    standin::StartHostLog();
    const Rendered r = Render(Record(206, "1,x2", ",", 10, 5, 20), 8000);
    standin::StopHostLog();
    ASSERT_EQ(r.result, 0);
    std::vector<int64_t> positions;
    for (const standin::HostCall& call : standin::HostLog()) {
        if (call.function == "ProgressUpdateEx") {
            ASSERT_EQ(call.args.size(), 3u);
            EXPECT_EQ(call.args[0], 0);
            EXPECT_EQ(call.args[2], 1);
            positions.push_back(call.args[1]);
        }
    }
    const int64_t key = 80 + 40;
    EXPECT_EQ(positions, (std::vector<int64_t>{0, key, key + 160, key + 160}));
}

TEST_F(ToneRender, EmptyDialStringReportsAndWritesNothing) {
    standin::StartHostLog();
    const Rendered r = Render(Record(206, ""), 8000);
    standin::StopHostLog();
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.channel[0].empty());
    EXPECT_TRUE(r.outsideKept);
    const std::vector<std::string> names = standin::HostCallNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "ProgressUpdateEx"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "SetSampleValue16"), 0);
}

// Cancelled at the n-th report: the characters before it are written, the
// rest of the range keeps what it held.
TEST_F(ToneRender, CancelStopsBeforeTheNextCharacter) {
    const ToneParams p = Record(206, "12,3", ",", 10, 5, 20);
    const std::vector<int16_t> expected = tone_model::Sequence(p, 8000);
    const struct {
        int32_t cancelAt;
        size_t written;
    } cases[] = {{1, 0}, {2, 120}, {3, 240}, {4, 400}};
    for (const auto& c : cases) {
        standin::CancelProgressAtUpdate(c.cancelAt);
        const Rendered r = Render(p, 8000);
        standin::CancelProgressAtUpdate(0);
        EXPECT_EQ(r.result, -1) << c.cancelAt;
        ASSERT_EQ(r.channel[0].size(), expected.size());
        EXPECT_TRUE(
            std::equal(expected.begin(), expected.begin() + c.written, r.channel[0].begin()))
            << c.cancelAt;
        EXPECT_TRUE(std::all_of(r.channel[0].begin() + c.written, r.channel[0].end(),
                                [](int16_t v) { return v == kBefore; }))
            << c.cancelAt;
    }
}

} // namespace
