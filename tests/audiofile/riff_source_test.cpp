// What libsndfile decodes of a RIFF-family file: exactly the fmt and data
// chunks the walk found, whatever else the file holds or claims, and the
// in-place offset of 16-bit PCM is where those samples are.
#include "audiofile/audio_input.h"
#include "audiofile/file_error.h"
#include "audiofile/open_samples.h"
#include "audiofile/riff_fixture.h"

#include <sndfile.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using audiofile_tests::Bytes;
using audiofile_tests::Chunk;
using audiofile_tests::Long;
using audiofile_tests::MemoryFile;
using audiofile_tests::PcmFormat;
using audiofile_tests::Riff;
using audiofile_tests::Word;

// Lays each sample out low byte first, as a RIFF file's 16-bit PCM holds it, whatever the host's
// byte order: 1000 (0x03E8) becomes E8 03.
Bytes Samples16(const std::vector<int16_t>& samples) {
    Bytes out;
    for (int16_t sample : samples) {
        out += static_cast<char>(sample & 0xFF);
        out += static_cast<char>((sample >> 8) & 0xFF);
    }
    return out;
}

// Reads from the handle's current position to the end, so it gives the whole file only once per
// opened input. libsndfile scales integer samples to the full 32 bits, which lets one comparison
// serve both widths: 1000 arrives as 65536000 from a 16-bit or a 24-bit file, and the shift brings
// it back to 1000 with its sign kept.
std::vector<int> Decoded(const audiofile::AudioInput& input) {
    std::vector<int> samples(static_cast<size_t>(input.frames * input.channels));
    EXPECT_EQ(sf_readf_int(input.file->handle.get(), samples.data(), input.frames), input.frames);
    for (int& sample : samples) {
        sample >>= 16; // 16-bit values
    }
    return samples;
}

TEST(RiffSource, DecodesTheChunksTheWalkFound) {
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
    const std::vector<int> expected(samples.begin(), samples.end());
    const Bytes pcm = Samples16(samples);
    Bytes big; // RIFX: big-endian words and samples
    // Swaps the two bytes of each sample: E8 03 becomes 03 E8.
    for (size_t i = 0; i < pcm.size(); i += 2) {
        big += pcm.substr(i + 1, 1) + pcm.substr(i, 1);
    }
    // Tag 1, one channel, 8000 Hz (0x1F40), 16000 bytes a second (0x3E80), 2 bytes a frame, 16
    // bits. The lengths are given because a literal would otherwise end at its first zero byte.
    const Bytes bigFormat = Bytes("\0\1\0\1", 4) + Bytes("\0\0\x1F\x40", 4) +
                            Bytes("\0\0\x3E\x80", 4) + Bytes("\0\2\0\x10", 4);
    Bytes pcm24;
    // A zero low byte ahead of each sample multiplies it by 256, which the shift in Decoded drops
    // again.
    for (size_t i = 0; i < pcm.size(); i += 2) {
        pcm24 += Bytes(1, '\0') + pcm.substr(i, 2);
    }
    // Every case carries the same six samples, so a wrong choice of chunk shows in the frame
    // count: the 40 bytes inside the LIST would make 20 frames. In the RF64 case the data chunk's
    // own size is all ones, and the 12 bytes stated in ds64 give the 6 frames.
    const struct {
        const char* what;
        Bytes file;
        // True only where the file itself holds little-endian 16-bit samples.
        bool inPlace;
    } kCases[] = {
        {"16-bit PCM", Riff(Chunk("fmt ", PcmFormat(1, 8000, 16)) + Chunk("data", pcm)), true},
        {"a LIST holding a data word ahead of the data",
         Riff(Chunk("fmt ", PcmFormat(1, 8000, 16)) +
              Chunk("LIST", "INFO" + Chunk("data", Bytes(40, 'x'))) + Chunk("data", pcm)),
         true},
        {"a LIST claiming 4 GiB after the data",
         Riff(Chunk("fmt ", PcmFormat(1, 8000, 16)) + Chunk("data", pcm) + "LIST" + Word(40) +
              "INFO" + "INAM" + Word(0xFFFFFFF8) + Bytes(28, 'n')),
         true},
        {"24-bit PCM", Riff(Chunk("fmt ", PcmFormat(1, 8000, 24)) + Chunk("data", pcm24)), false},
        {"RIFX",
         "RIFX" + Bytes("\0\0\0\x34", 4) + "WAVE" + "fmt " + Bytes("\0\0\0\x10", 4) + bigFormat +
             "data" + Bytes("\0\0\0\x0C", 4) + big,
         false},
        {"RF64 with its data sized by ds64",
         "RF64" + Word(0xFFFFFFFF) + "WAVE" +
             Chunk("ds64", Long(0) + Long(12) + Long(6) + Word(0)) +
             Chunk("fmt ", PcmFormat(1, 8000, 16)) + "data" + Word(0xFFFFFFFF) + pcm +
             Chunk("LIST", "adtl" + Chunk("labl", Word(0xFFFFFFFF))),
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        MemoryFile file(c.file);
        audiofile::AudioInput input;
        try {
            input = audiofile::ReadAudioFile(file.Path());
        } catch (const audiofile::FileError& error) {
            FAIL() << error.message;
        }
        // Checked before Decoded, which sizes its buffer by this count.
        ASSERT_EQ(input.frames, 6);
        EXPECT_EQ(Decoded(input), expected);
        if (c.inPlace) {
            // The bytes at the offset are the samples libsndfile decoded.
            ASSERT_GE(input.inPlaceOffset, 0);
            Bytes there(pcm.size(), '\0');
            ASSERT_EQ(pread(file.fd(), there.data(), there.size(), input.inPlaceOffset),
                      static_cast<ssize_t>(there.size()));
            EXPECT_EQ(there, pcm);
        } else {
            EXPECT_EQ(input.inPlaceOffset, -1);
        }
    }
}

TEST(RiffSource, RefusesAFileWithoutItsChunks) {
    // The third file's 6 bytes are one whole frame of three 16-bit channels, so the channel count
    // is what it is refused for.
    const struct {
        Bytes file;
        const char* message;
    } kCases[] = {
        {Riff(Chunk("data", "1234")), "no 'fmt ' chunk"},
        {Riff(Chunk("fmt ", PcmFormat(1, 8000, 16))), "no 'data' chunk"},
        {Riff(Chunk("fmt ", PcmFormat(3, 8000, 16)) + Chunk("data", "123456")), "channels"},
    };
    for (const auto& c : kCases) {
        MemoryFile file(c.file);
        try {
            audiofile::ReadAudioFile(file.Path());
            // Records the failure without leaving the test, so the remaining files are still
            // tried.
            ADD_FAILURE() << c.message;
        } catch (const audiofile::FileError& error) {
            EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        }
    }
}

} // namespace
