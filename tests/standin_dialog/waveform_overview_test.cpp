// The preview's min/max overview and its time axis, from small documents
// whose columns can be worked out by hand.
#include "standin/dialog/waveform_overview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Owns one document for a scope: the constructor creates and fills it, the destructor destroys it,
// so each loop pass below gets a fresh one.
struct DocumentOf {
    DocumentOf(uint32_t rate, int32_t channels, std::vector<int16_t> samples)
        : document(standin::CreateDocument(rate, channels)) {
        standin::SetSamples(document, std::move(samples));
    }
    ~DocumentOf() { standin::DestroyDocument(document); }
    standin::Document* document;
};

// Flattens the columns to low, high, low, high, so one vector comparison checks the values, their
// order and the number of columns.
std::vector<int> Flat(const std::vector<standin::WaveColumn>& columns) {
    std::vector<int> flat;
    for (const standin::WaveColumn& column : columns) {
        flat.push_back(column.low);
        flat.push_back(column.high);
    }
    return flat;
}

TEST(WaveformOverview, EachColumnHoldsTheLeastAndGreatestSampleOfItsFrames) {
    struct Case {
        const char* name;
        int32_t channels;
        std::vector<int16_t> samples;
        int32_t columns;
        std::vector<int> expected; // low, high of each column
    };
    // With two channels the samples are interleaved: 10, -10, 20, -40 are frames 0 and 1, giving
    // column 0 low -40 and high 20. With 3 frames in 6 columns, each frame fills two neighbouring
    // columns.
    const Case cases[] = {
        {"two frames a column", 1, {5, -3, 7, 7, -32768, 32767}, 3, {-3, 5, 7, 7, -32768, 32767}},
        {"uneven: frames 0-1, 2-3, 4", 1, {1, 2, 3, 4, 5}, 3, {1, 2, 3, 4, 5, 5}},
        {"both channels count", 2, {10, -10, 20, -40, 0, 30, 5, 6}, 2, {-40, 20, 0, 30}},
        {"fewer frames than columns",
         1,
         {100, -100, 50},
         6,
         {100, 100, 100, 100, -100, -100, -100, -100, 50, 50, 50, 50}},
        {"one column", 1, {3, -9, 4}, 1, {-9, 4}},
        {"no columns", 1, {3, -9, 4}, 0, {}},
        {"no frames", 1, {}, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentOf made(8000, c.channels, c.samples);
        EXPECT_EQ(Flat(standin::WaveformOverview(made.document, c.columns)), c.expected);
    }
    // Checked outside the table because DocumentOf always creates a document.
    EXPECT_TRUE(standin::WaveformOverview(nullptr, 10).empty());
}

// Past one read block (4096 frames), every frame still lands in its column.
TEST(WaveformOverview, ReadsLongDocumentsBlockByBlock) {
    std::vector<int16_t> samples(10000, 0);
    // Samples 4095 and 4096 lie on either side of the block boundary, yet both belong to column 0
    // (frames 0-4999), so its extremes must carry over from one block to the next.
    samples[4095] = 1000;  // column 0 of 2
    samples[4096] = -2000; // column 0
    samples[9999] = 3000;  // column 1
    DocumentOf made(44100, 1, samples);
    EXPECT_EQ(Flat(standin::WaveformOverview(made.document, 2)),
              (std::vector<int>{-2000, 1000, 0, 3000}));
}

TEST(WaveformOverview, TheTimeAxisEndsAtTheLengthInSeconds) {
    struct Case {
        uint32_t rate;
        size_t frames;
        const char* text;
    };
    // The text is rounded to milliseconds: at 8000 Hz, 3 frames are 0.375 ms and give 0.000, while
    // 4 are 0.5 ms and give 0.001.
    const Case cases[] = {
        {44100, 44100, "1.000 s"}, {8000, 12, "0.002 s"},        {8000, 3, "0.000 s"},
        {8000, 4, "0.001 s"},      {96000, 5760000, "60.000 s"}, {22050, 0, "0.000 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One channel makes the sample count equal the frame count.
        DocumentOf made(c.rate, 1, std::vector<int16_t>(c.frames, 0));
        EXPECT_EQ(standin::OverviewLengthText(made.document), c.text);
    }
}

} // namespace
