// What each output format can hold, told before anything is written: the
// sizes its 32-bit fields can state; and the written header read back.
#include "audiofile/file_error.h"
#include "audiofile/format_limits.h"
#include "audiofile/riff_fixture.h"

#include <sndfile.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The largest document holds 2^31 - 1 samples (4 GiB - 2 bytes), a little past
// what a WAV's or an AIFF's 32-bit sizes can say with their headers.
TEST(FormatLimits, RefusesSizesPastThirtyTwoBitFields) {
    const uint64_t kLargest = (uint64_t{1} << 32) - 2;
    const struct {
        int format;
        uint64_t dataBytes;
        uint64_t metadataBytes;
        bool refused;
    } kCases[] = {
        {SF_FORMAT_WAV, kLargest, 0, true},
        {SF_FORMAT_WAV, 0xFFFFFFFFu - 1024 - 36, 36, false},
        {SF_FORMAT_WAV, 0xFFFFFFFFu - 1024 - 36, 37, true},
        {SF_FORMAT_AIFF, kLargest, 0, true},
        {SF_FORMAT_AIFF, 3000000000u, 24000, false},
        {SF_FORMAT_AU, kLargest, 0, true},
        {SF_FORMAT_RF64, kLargest, 1 << 20, false},
        {SF_FORMAT_W64, kLargest, 1 << 20, false},
        {SF_FORMAT_CAF, kLargest, 0, false},
        {SF_FORMAT_FLAC, kLargest, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.format) + " " + std::to_string(c.dataBytes));
        try {
            audiofile::CheckFormatSize(c.format | SF_FORMAT_PCM_16, "WAV", c.dataBytes,
                                       c.metadataBytes, "x.wav");
            EXPECT_FALSE(c.refused);
        } catch (const audiofile::FileError& error) {
            EXPECT_TRUE(c.refused);
            EXPECT_TRUE(Contains(error.message, "too large for a WAV file, whose sizes stop at 4 "
                                                "GiB; write it as .rf64 or .w64"))
                << error.message;
        }
    }
}

// The header of a written file is read back: a rate, channel count or length
// other than the one meant fails the run.
TEST(FormatLimits, ChecksTheWrittenHeader) {
    using namespace audiofile_tests;
    const MemoryFile written(
        Riff(Chunk("fmt ", PcmFormat(2, 8000, 16)) + Chunk("data", Bytes(40, '\1'))));
    const struct {
        uint32_t rate;
        int32_t channels;
        int64_t frames;
        bool refused;
    } kCases[] = {
        {8000, 2, 10, false},
        {8001, 2, 10, true},
        {8000, 1, 10, true},
        {8000, 2, 11, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.rate) + " " + std::to_string(c.frames));
        bool refused = false;
        try {
            audiofile::CheckWrittenHeader(written.fd(), SF_FORMAT_WAV | SF_FORMAT_PCM_16, c.rate,
                                          c.channels, c.frames, "a.wav");
        } catch (const audiofile::FileError& error) {
            refused = true;
            EXPECT_TRUE(Contains(error.message, "a.wav: the written header reads back as 10 "
                                                "frames of 8000 Hz stereo 16-bit audio"))
                << error.message;
        }
        EXPECT_EQ(refused, c.refused);
    }
}

} // namespace
