#include "kernel_fixture.h"

#include "host/cvnkrn32.h"

namespace {

using standin::CommittedSample;
using standin::Document;
using standin::FlushWindow;
using standin::PlaceWindow;

using BufferWindowTest = KernelTest;

// Lengths in the context count samples over all channels, so 6 frames give 6 in mono and 12 in
// stereo.
TEST_F(BufferWindowTest, ANewDocumentHasItsFormatAndNoWindow) {
    for (const int32_t channels : {1, 2}) {
        Document* document = standin::CreateDocument(22050, channels);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(standin::FindDocument(&document->context), document);
        const DocumentContext& context = document->context;
        EXPECT_EQ(context.sampleRate, 22050u);
        EXPECT_EQ(context.channels, channels);
        EXPECT_EQ(context.dataLength, 0);
        EXPECT_EQ(context.mainWindow, nullptr);
        EXPECT_EQ(context.window, nullptr);
        // An end below the start marks the absence of a window; an end equal to the start would
        // mean one sample.
        EXPECT_LT(context.windowEnd, context.windowStart);
        standin::SetSamples(document, std::vector<int16_t>(static_cast<size_t>(6 * channels)));
        EXPECT_EQ(context.dataLength, 6 * channels);
        EXPECT_EQ(context.previewLength, 6 * channels);
        EXPECT_EQ(standin::FrameCount(document), 6);
        standin::DestroyDocument(document);
    }
    // One or two channels are accepted; other counts give no document.
    EXPECT_EQ(standin::CreateDocument(44100, 0), nullptr);
    EXPECT_EQ(standin::CreateDocument(44100, 3), nullptr);
    // A context that belongs to no document is turned away by each call in its own manner: no
    // document, -1 from the flush, 0 from the read.
    DocumentContext stranger{};
    EXPECT_EQ(standin::FindDocument(&stranger), nullptr);
    EXPECT_EQ(FlushBuffer(&stranger), -1);
    EXPECT_EQ(GetSampleValue16(&stranger, 0, 0, 1), 0);
}

TEST_F(BufferWindowTest, PlacementSetsTheContextFieldsAndClampsToTheData) {
    // The first byte and the count are the request, the rest is what the context must show. Both
    // window bounds are byte offsets, while the held count is in samples.
    struct Case {
        int32_t channels, frames, firstByte, byteCount;
        int32_t windowStart, windowEnd, held; // windowEnd -1: no window
    };
    // The end is the offset of the last sample held, not one past it: 40 bytes from 20 end at 20 +
    // 40 - 2 = 58. A negative start moves to 0 without shortening the count, so 10 bytes from -6
    // still hold 5 samples. For 21 and 7, start and count are each rounded down, to 20 and 6,
    // which gives samples at 20, 22 and 24.
    const Case cases[] = {
        {1, 100, 20, 40, 20, 58, 20},     // 20 samples from sample 10: last sample at byte 58
        {2, 100, 40, 8, 40, 46, 4},       // two stereo frames
        {1, 100, 180, 100, 180, 198, 10}, // clamped at the end of the data
        {1, 100, -6, 10, 0, 8, 5},        // clamped at the start
        {1, 100, 21, 7, 20, 24, 3},       // odd bytes taken down to whole samples
        {1, 100, 200, 10, 0, -1, 0},      // beyond the data: no window
        {2, 100, 0, 0, 0, -1, 0},         // zero bytes: no window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.firstByte << " count " << c.byteCount);
        Document* document = MakeDocument(c.channels, c.frames);
        PlaceWindow(document, c.firstByte, c.byteCount);
        const DocumentContext& context = document->context;
        EXPECT_EQ(context.windowStart, c.windowStart);
        EXPECT_EQ(context.windowEnd, c.windowEnd);
        EXPECT_EQ(standin::WindowSampleCount(document), c.held);
        if (c.held == 0) {
            EXPECT_EQ(context.window, nullptr);
        } else {
            EXPECT_EQ(context.window, document->windowCache.data());
            // The window start is in bytes and the samples are 16-bit, hence the division by 2.
            EXPECT_EQ(context.window[0], document->samples[c.windowStart / 2]);
        }
        EXPECT_EQ(context.windowDirty, 0u);
    }
}

// Writing through the window pointer does not mark it dirty; the writer has to set the flag, or
// the flush leaves the stored samples as they were.
TEST_F(BufferWindowTest, WritesThroughTheWindowReachTheSamplesOnlyWhenFlushedAndDirty) {
    Document* document = MakeDocument(1, 16);
    PlaceWindow(document, 8, 8); // samples 4..7
    DocumentContext* context = &document->context;

    context->window[1] = -7; // written but not marked dirty: the host takes nothing
    EXPECT_EQ(FlushBuffer(context), 0);
    EXPECT_EQ(CommittedSample(document, 5, 0), 6);

    // The value is stored again so that the second half does not depend on what the first flush
    // did to the cache.
    context->window[1] = -7;
    context->windowDirty = 1;
    EXPECT_EQ(CommittedSample(document, 5, 0), 6); // still only in the cache
    EXPECT_EQ(FlushBuffer(context), 0);
    EXPECT_EQ(CommittedSample(document, 5, 0), -7);
    EXPECT_EQ(context->windowDirty, 0u); // the host clears it
    // The neighbours, one inside the window and one just past its end, keep their values.
    EXPECT_EQ(CommittedSample(document, 4, 0), 5);
    EXPECT_EQ(CommittedSample(document, 8, 0), 9);
}

TEST_F(BufferWindowTest, MovingTheWindowFlushesItFirst) {
    Document* document = MakeDocument(2, 16);
    PlaceWindow(document, 0, 16);       // frames 0..3
    // The cache is interleaved: frame 1, channel 1 is at 1 * 2 + 1 = 3.
    document->context.window[3] = 1234; // frame 1, channel 1
    document->context.windowDirty = 1;
    // A stereo frame takes 4 bytes, so byte 32 is frame 8. The new placement reuses the cache, so
    // the pending write would be lost without a flush first.
    PlaceWindow(document, 32, 16); // frames 8..11
    EXPECT_EQ(CommittedSample(document, 1, 1), 1234);
    EXPECT_EQ(document->context.window[0], CommittedSample(document, 8, 0));
    EXPECT_EQ(document->context.windowDirty, 0u);
}

TEST_F(BufferWindowTest, SampleCallsUseTheCacheInsideTheWindowAndTheSamplesOutside) {
    for (const int32_t channels : {1, 2}) {
        SCOPED_TRACE(channels);
        Document* document = MakeDocument(channels, 32);
        // Keeps the window where it is placed, so accesses outside it can be told apart from those
        // inside.
        document->policy.followAccess = false;
        const int32_t frameBytes = 2 * channels;
        PlaceWindow(document, 4 * frameBytes, 4 * frameBytes); // frames 4..7
        DocumentContext* context = &document->context;

        // Inside: the write lands in the cache (dirty), the read sees it, the samples do not.
        EXPECT_EQ(SetSampleValue16(context, 5, channels - 1, -300), 0);
        EXPECT_EQ(context->windowDirty, 1u);
        EXPECT_EQ(GetSampleValue16(context, 5, channels - 1, 1), -300);
        // The old value is still stored: 6 in mono, 12 in stereo.
        EXPECT_EQ(CommittedSample(document, 5, channels - 1), 5 * channels + channels);
        // Outside (just below and just above): straight into the samples.
        SetSampleValue16(context, 3, 0, 333);
        SetSampleValue16(context, 8, 0, 888);
        EXPECT_EQ(CommittedSample(document, 3, 0), 333);
        EXPECT_EQ(CommittedSample(document, 8, 0), 888);
        EXPECT_EQ(GetSampleValue16(context, 8, 0, 1), 888);
        EXPECT_EQ(context->windowStart, 4 * frameBytes); // the window stayed put

        FlushBuffer(context);
        EXPECT_EQ(CommittedSample(document, 5, channels - 1), -300);
        // Out of range: reads 0, writes ignored.
        EXPECT_EQ(GetSampleValue16(context, 32, 0, 1), 0);
        EXPECT_EQ(GetSampleValue16(context, -1, 0, 1), 0);
        EXPECT_EQ(GetSampleValue16(context, 0, channels, 1), 0);
        EXPECT_EQ(SetSampleValue16(context, 32, 0, 5), -1);
        EXPECT_EQ(SetSampleValue16(context, 0, channels, 5), -1);
        // A refused write must not make the document longer.
        EXPECT_EQ(document->samples.size(), static_cast<size_t>(32 * channels));
    }
}

TEST_F(BufferWindowTest, StoresTheLow16BitsOfAValue) {
    Document* document = MakeDocument(1, 4);
    // With a window size of 0 no cache stands in between, so the values can be checked without a
    // flush.
    document->policy.bytes = 0;
    SetSampleValue16(&document->context, 1, 0, 0x12345);
    SetSampleValue16(&document->context, 2, 0, -32769);
    // 0x12345 keeps 0x2345. -32769 is 0xFFFF7FFF in 32 bits and keeps 0x7FFF, so it turns into
    // 32767 instead of stopping at -32768.
    EXPECT_EQ(CommittedSample(document, 1, 0), 0x2345);
    EXPECT_EQ(CommittedSample(document, 2, 0), 32767);
}

TEST_F(BufferWindowTest, FollowingAccessFlushesAndMovesTheWindowToTheFrame) {
    Document* document = MakeDocument(2, 64);
    // Windows of 16 bytes, or 4 stereo frames, that move to the frame being accessed.
    document->policy = {16, true};
    DocumentContext* context = &document->context;
    PlaceWindow(document, 0, 16); // frames 0..3
    context->window[0] = -1;
    context->windowDirty = 1;

    // Channel 1 of frame 3 is inside; frame 10 is not: the window flushes and starts there.
    EXPECT_EQ(SetSampleValue16(context, 3, 1, -2), 0);
    EXPECT_EQ(context->windowStart, 0);
    EXPECT_EQ(SetSampleValue16(context, 10, 1, -3), 0);
    EXPECT_EQ(CommittedSample(document, 0, 0), -1);
    EXPECT_EQ(CommittedSample(document, 3, 1), -2);
    // Frame 10 starts at byte 10 * 4 = 40, and the last sample held is at 40 + 16 - 2 = 54.
    EXPECT_EQ(context->windowStart, 40);
    EXPECT_EQ(context->windowEnd, 54);
    EXPECT_EQ(CommittedSample(document, 10, 1), 22); // the new write is in the cache
    EXPECT_EQ(GetSampleValue16(context, 10, 1, 1), -3);
    // A read outside moves it as well.
    EXPECT_EQ(GetSampleValue16(context, 60, 0, 1), 121);
    EXPECT_EQ(context->windowStart, 240);
    EXPECT_EQ(CommittedSample(document, 10, 1), -3);
}

// Sample calls stay out of the log by default. Once asked for, each call adds one entry with its
// arguments in order, leaving out the context.
TEST_F(BufferWindowTest, SampleCallsAreLoggedOnlyWhenAsked) {
    Document* document = MakeDocument(1, 8);
    GetSampleValue16(&document->context, 1, 0, 1);
    EXPECT_TRUE(standin::HostLog().empty());
    standin::LogSampleCalls(true);
    GetSampleValue16(&document->context, 2, 0, 1);
    SetSampleValue16(&document->context, 3, 0, -9);
    ASSERT_EQ(standin::HostLog().size(), 2u);
    EXPECT_EQ(standin::HostLog()[0].function, "GetSampleValue16");
    EXPECT_EQ(standin::HostLog()[0].args, (std::vector<int64_t>{2, 0, 1}));
    EXPECT_EQ(standin::HostLog()[1].function, "SetSampleValue16");
    EXPECT_EQ(standin::HostLog()[1].args, (std::vector<int64_t>{3, 0, -9}));
}

} // namespace
