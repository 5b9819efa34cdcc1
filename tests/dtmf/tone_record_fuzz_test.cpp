// Records as they come from outside (a preset store, a host): whatever the
// bytes, validation brings every number into range, and the clamped record
// renders exactly as many frames as its length says, no more, with its text
// fields read within their bytes even when they hold no NUL.
#include "standin/kernel/documents.h"
#include "support/tool_harness.h"
#include "tools/dtmf/tone_key_table.h"
#include "tools/dtmf/tone_params.h"
#include "tools/dtmf/tone_sequence.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

TEST(ToneRecordFuzz, AnyBytesValidateAndRenderWithinTheirLength) {
    std::mt19937 random(111);
    const char alphabet[] = "0123456789ABCDabcd*#,;- ()%\x01\xff";
    testing_support::DocumentHandle handle = testing_support::MakeDocument(8000, 1);
    standin::Document* document = handle.get();
    for (int round = 0; round < 2000; ++round) {
        unsigned char bytes[sizeof(ToneParams)];
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(random());
        }
        ToneParams record;
        std::memcpy(&record, bytes, sizeof record);
        // Mostly keys and pause characters, sometimes no NUL at all.
        for (char& c : record.dialString) {
            c = alphabet[random() % (sizeof alphabet - 1)];
        }
        if (random() % 2 == 0) {
            record.dialString[random() % kDialStringBytes] = '\0';
        }
        record.pauseCharacter[0] = alphabet[random() % (sizeof alphabet - 1)];
        EXPECT_EQ(ValidateToneParams(nullptr, &record), 1);
        SCOPED_TRACE(round);
        ASSERT_TRUE(record.style == 206 || record.style == 207);
        ASSERT_GE(record.toneLength, 1u);
        ASSERT_LE(record.toneLength, 2000u);
        ASSERT_GE(record.breakLength, 1u);
        ASSERT_LE(record.breakLength, 2000u);
        ASSERT_GE(record.pauseLength, 1u);
        ASSERT_LE(record.pauseLength, 5000u);
        ASSERT_GE(record.amplitude, -960);
        ASSERT_LE(record.amplitude, 0);
        ASSERT_LE(record.insertPosition, 2u);
        ASSERT_LE(DialStringLength(&record), kDialStringBytes);

        // Short lengths keep the renders quick; the arithmetic is the same.
        record.toneLength = 1 + record.toneLength % 12;
        record.breakLength = 1 + record.breakLength % 5;
        record.pauseLength = 1 + record.pauseLength % 5;
        const ToneKeyTable& table = record.style == 206 ? DtmfKeyTable : MfKeyTable;
        const int32_t frames = ToneSequenceLength(&record, 8000, &table);
        ASSERT_GE(frames, 0);
        std::vector<int16_t> samples(static_cast<size_t>(frames + 2), 0x5A5A);
        standin::SetSamples(document, samples);
        ASSERT_EQ(RenderToneSequence(&document->context, &record, 1, &table), 0);
        standin::FlushWindow(document);
        ASSERT_EQ(standin::CommittedSample(document, 0, 0), 0x5A5A);
        ASSERT_EQ(standin::CommittedSample(document, frames + 1, 0), 0x5A5A);
    }
}

} // namespace
