// Records as they come from outside (a preset store, a host): whatever the
// bytes, validation brings every field into range, and the clamped record
// renders without touching anything outside its range.
#include "standin/kernel/documents.h"
#include "tools/simple/simple_params.h"
#include "tools/simple/simple_render.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Each record is five 32-bit words laid over the fields, with a fixed seed so that a failing round
// comes back on the next run. The checks use literal limits rather than asking the code under test
// for them.
TEST(SimpleRecordFuzz, ValidationBringsAnyBytesIntoRange) {
    std::mt19937 random(20261222);
    // From 2 Hz on: below that, half the rate rounds down to no frequency at all.
    const uint32_t rates[] = {2, 3, 8000, 11025, 44100, 96000, 1000000};
    // Values on both sides of the limits checked below: 2 and 3 for the insert position, 5 and 6
    // for the shape, 60000 and 60001 for the length, -960 and -961 for the amplitude. The sign-bit
    // words show whether a field is compared as signed or unsigned.
    std::vector<uint32_t> edgeWords = {0,
                                       1,
                                       2,
                                       3,
                                       5,
                                       6,
                                       60000,
                                       60001,
                                       0x7FFFFFFF,
                                       0x80000000,
                                       0xFFFFFFFF,
                                       static_cast<uint32_t>(-960),
                                       static_cast<uint32_t>(-961)};
    for (int round = 0; round < 20000; ++round) {
        uint32_t words[5];
        for (uint32_t& word : words) {
            // About one word in four comes from the edge list, since plain random words would
            // almost never hit a limit exactly.
            word = random() % 4 == 0 ? edgeWords[random() % edgeWords.size()]
                                     : static_cast<uint32_t>(random());
        }
        SimpleParams record;
        std::memcpy(&record, words, sizeof record);
        const uint32_t rate = rates[random() % 7];
        ClampSimpleParams(&record, rate);
        SCOPED_TRACE(round);
        ASSERT_LE(record.insertPosition, 2u);
        ASSERT_LE(record.shape, 5u);
        ASSERT_GE(record.lengthMs, 1u);
        ASSERT_LE(record.lengthMs, 60000u);
        ASSERT_GE(record.amplitude, -960);
        ASSERT_LE(record.amplitude, 0);
        ASSERT_GE(record.frequency, 1u);
        // The cap is in hundredths of a hertz and depends on the shape after clamping. The
        // multiplication binds tighter than the shift: at 11025 Hz, 5512 * 100 = 551200, and shape
        // 3 halves that to 275600. At 2 Hz the caps are 100 and 50, so the lower limit of 1 still
        // fits.
        const uint32_t cap = (rate >> 1) * 100u >> (record.shape == 3 ? 1 : 0);
        ASSERT_LE(record.frequency, cap);
    }
}

// One stereo document serves all rounds, and its samples are replaced before each render.
TEST(SimpleRecordFuzz, ClampedRecordsRenderWithinTheirRange) {
    std::mt19937 random(7);
    standin::Document* document = standin::CreateDocument(8000, 2);
    for (int round = 0; round < 300; ++round) {
        // The length stays below 40 ms to keep the rounds quick: 39 ms at 8000 Hz is 312 frames. A
        // length of 0 is clamped to 1 ms, or 8 frames.
        SimpleParams record = {static_cast<uint32_t>(random()), static_cast<uint32_t>(random()),
                               static_cast<uint32_t>(random() % 40), static_cast<int32_t>(random()),
                               static_cast<uint32_t>(random())};
        ClampSimpleParams(&record, 8000);
        const int32_t frames = SimpleFrameCount(&record, 8000);
        // Guard frames on both sides of the rendered range.
        std::vector<int16_t> samples(static_cast<size_t>(2 * (frames + 4)), 0x5A5A);
        standin::SetSamples(document, samples);
        // The range starts at frame 2, so of the four extra frames two lie before it and two after
        // it.
        const Operator op = SimpleOperator(&record, 2, frames);
        const int32_t result = RenderSimpleOperator(&document->context, 2, frames, &op);
        // CommittedSample does not see writes still held in the window cache, so they must be
        // flushed before the comparisons.
        standin::FlushWindow(document);
        SCOPED_TRACE(round);
        // A refusal is accepted for shape 3 alone, the triangle, which needs at least 8 frames per
        // cycle; any other shape must render.
        ASSERT_TRUE(result == 0 || (result == -1 && record.shape == 3)) << result;
        for (int32_t frame : {0, 1, frames + 2, frames + 3}) {
            ASSERT_EQ(standin::CommittedSample(document, frame, 0), 0x5A5A);
            ASSERT_EQ(standin::CommittedSample(document, frame, 1), 0x5A5A);
        }
        // Both channels must hold the same value in every frame, also after a refused triangle.
        for (int32_t frame = 2; frame < frames + 2; ++frame) {
            ASSERT_EQ(standin::CommittedSample(document, frame, 0),
                      standin::CommittedSample(document, frame, 1));
        }
    }
    standin::DestroyDocument(document);
}

} // namespace
