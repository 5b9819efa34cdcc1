// What each output format can hold, told before anything is written: the
// sizes its 32-bit fields can state; and the written header read back.
#include "audiofile/file_error.h"
#include "audiofile/format_limits.h"
#include "audiofile/riff_fixture.h"

#include <sndfile.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// What the check of a written header says of `bytes` as a file of `format`
// holding 10 frames of 8000 Hz stereo; "" when it takes them.
std::string HeaderCheckSays(const audiofile_tests::Bytes& bytes, int format,
                            const std::string& name) {
    const audiofile_tests::MemoryFile written(bytes);
    try {
        audiofile::CheckWrittenHeader(written.fd(), format | SF_FORMAT_PCM_16, 8000, 2, 10, name);
    } catch (const audiofile::FileError& error) {
        return error.message;
    }
    return "";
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

// A WAV's header is read back by audiofile's own walk of its chunks: a header
// spoilt in any of the fields that say where and what the samples are fails
// the run, as libsndfile's reading of what it wrote fails it when that is
// spoilt.
TEST(FormatLimits, ACorruptedHeaderIsCaughtByEitherReading) {
    using namespace audiofile_tests;
    const Bytes format = PcmFormat(2, 8000, 16);
    const Bytes data = Bytes(40, '\1');
    const struct {
        const char* name;
        Bytes file;
        const char* said;
    } kCases[] = {
        {"as written", Riff(Chunk("fmt ", format) + Chunk("data", data)), nullptr},
        {"no RIFF id", "RIFX" + Riff(Chunk("fmt ", format) + Chunk("data", data)).substr(4),
         "does not read back (not a RIFF WAVE file)"},
        {"rate", Riff(Chunk("fmt ", PcmFormat(2, 8001, 16)) + Chunk("data", data)),
         "reads back as 10 frames of 8001 Hz stereo"},
        {"channels", Riff(Chunk("fmt ", PcmFormat(1, 8000, 16)) + Chunk("data", data)),
         "reads back as 20 frames of 8000 Hz mono"},
        {"bits", Riff(Chunk("fmt ", PcmFormat(2, 8000, 8)) + Chunk("data", data)),
         "does not read back (no 'fmt ' chunk of 16-bit PCM)"},
        {"tag", Riff(Chunk("fmt ", Bytes(1, '\3') + format.substr(1)) + Chunk("data", data)),
         "does not read back (no 'fmt ' chunk of 16-bit PCM)"},
        {"no fmt", Riff(Chunk("fmx ", format) + Chunk("data", data)),
         "does not read back (no 'fmt ' chunk of 16-bit PCM)"},
        {"data size", Riff(Chunk("fmt ", format) + "data" + Word(36) + data),
         "reads back as 9 frames"},
        {"two data", Riff(Chunk("fmt ", format) + Chunk("data", data) + Chunk("data", data)),
         "does not read back (2 'data' chunks)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string said = HeaderCheckSays(c.file, SF_FORMAT_WAV, "a.wav");
        if (c.said == nullptr) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_TRUE(Contains(said, c.said)) << said;
            EXPECT_TRUE(Contains(said, "; nothing written")) << said;
        }
    }

    // An AIFF that libsndfile wrote, then its channel count (COMM chunk), its
    // sound data's size (SSND chunk, 8 bytes of offsets and 40 of samples)
    // or its form spoilt.
    std::vector<unsigned char> aiff;
    {
        const MemoryFile file("");
        SF_INFO info = {};
        info.samplerate = 8000;
        info.channels = 2;
        info.format = SF_FORMAT_AIFF | SF_FORMAT_PCM_16;
        SNDFILE* sound = sf_open_fd(file.fd(), SFM_WRITE, &info, SF_FALSE);
        ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
        const int16_t frames[20] = {};
        ASSERT_EQ(sf_writef_short(sound, frames, 10), 10);
        ASSERT_EQ(sf_close(sound), 0);
        aiff.resize(static_cast<size_t>(lseek(file.fd(), 0, SEEK_END)));
        ASSERT_EQ(pread(file.fd(), aiff.data(), aiff.size(), 0), static_cast<ssize_t>(aiff.size()));
    }
    const Bytes whole(aiff.begin(), aiff.end());
    const size_t comm = whole.find("COMM");
    const size_t ssnd = whole.find("SSND");
    ASSERT_NE(comm, std::string::npos);
    ASSERT_NE(ssnd, std::string::npos);
    ASSERT_EQ(whole[ssnd + 7], '\x30');
    const struct {
        const char* name;
        size_t at;
        char value;
        const char* said;
    } kSpoilt[] = {
        {"as written", 0, 'F', nullptr},
        {"channels", comm + 9, '\1', "reads back as 20 frames of 8000 Hz mono"},
        {"frames", ssnd + 7, '\x2C', "reads back as 9 frames"},
        {"form", 0, 'X', "does not read back ("},
    };
    for (const auto& c : kSpoilt) {
        SCOPED_TRACE(c.name);
        Bytes spoilt = whole;
        spoilt[c.at] = c.value;
        const std::string said = HeaderCheckSays(spoilt, SF_FORMAT_AIFF, "a.aiff");
        if (c.said == nullptr) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_TRUE(Contains(said, c.said)) << said;
        }
    }
}

// A mono or stereo WAV is taken without a trial file, for every rate it is
// asked for; libsndfile's trial takes the same, at the ends of the range.
TEST(FormatLimits, AWavHoldsWhatLibsndfilesTrialTakes) {
    const int wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    for (const uint32_t rate : {1u, 8000u, 44100u, 1000000u, 0x7FFFFFFFu}) {
        for (const int32_t channels : {1, 2}) {
            SCOPED_TRACE(std::to_string(rate) + " " + std::to_string(channels));
            EXPECT_TRUE(audiofile::WavHoldsExactly(wav, rate, channels));
            EXPECT_NO_THROW(
                audiofile::CheckFormatHoldsByTrial(wav, "WAV", rate, channels, "a.wav"));
        }
    }
    EXPECT_FALSE(audiofile::WavHoldsExactly(wav, 0, 1));
    EXPECT_FALSE(audiofile::WavHoldsExactly(wav, 0x80000000u, 1));
    EXPECT_FALSE(audiofile::WavHoldsExactly(wav, 8000, 3));
    EXPECT_FALSE(audiofile::WavHoldsExactly(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 8000, 1));
    EXPECT_THROW(audiofile::CheckFormatHolds(wav, "WAV", 0x80000000u, 1, "a.wav"),
                 audiofile::FileError);
}

} // namespace
