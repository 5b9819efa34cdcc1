// What each output format can hold, through cvnsyn: rates its header cannot
// store exactly and sizes past what a format or a document holds refused
// before anything is written, and --into files of other precisions than
// 16-bit PCM.
#include "cli/cli_harness.h"

#include <sndfile.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using cli_tests::ReadAudio;
using cli_tests::Scratch;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Formats that keep the rate in 16 bits, or as a period that rounds it.
TEST(CvnsynFormats, RefusesARateTheHeaderCannotStore) {
    const struct {
        const char* out;
        const char* rate;
        const char* message; // empty: written, and read back at that rate
    } kCases[] = {
        {"x.htk", "44100",
         "HTK cannot store the rate 44100 Hz exactly (it would read back as "
         "44247 Hz)"},
        {"x.sds", "44100", "SDS cannot store the rate 44100 Hz exactly"},
        {"x.iff", "96000",
         "IFF cannot store the rate 96000 Hz exactly (it would read back as "
         "30464 Hz)"},
        {"x.mpc", "96000", "MPC cannot store the rate 96000 Hz exactly"},
        {"x.flac", "65536", "FLAC cannot hold 65536 Hz mono 16-bit audio"},
        {"x.iff", "44100", ""},
        {"x.htk", "10000", ""},
        {"x.voc", "96000", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.out) + " " + c.rate);
        Scratch scratch;
        const cli_tests::Result run =
            scratch.Run({"simple", "--rate", c.rate, "--length", "0.01", "--quiet", "-o", c.out});
        if (c.message[0] == '\0') {
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(ReadAudio(scratch.Path(c.out)).rate, std::stoi(c.rate));
            continue;
        }
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
        EXPECT_TRUE(scratch.Files().empty());
    }
}

// libsndfile writes a VOC's samples as one block whose length has 24 bits: a
// result past 16 MiB is refused, one below it states its length exactly.
TEST(CvnsynFormats, RefusesAVocPastItsBlockLength) {
    const struct {
        const char* rate;
        uint32_t dataBytes; // 0: refused
    } kCases[] = {{"96000", 0}, {"48000", 48000 * 4 * 60}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.rate);
        Scratch scratch;
        const cli_tests::Result run = scratch.Run({"simple", "--rate", c.rate, "--channels", "2",
                                                   "--length", "60", "--quiet", "-o", "x.voc"});
        if (c.dataBytes == 0) {
            EXPECT_EQ(run.status, 2);
            EXPECT_TRUE(Contains(run.err, "x.voc: the result (23040000 bytes of audio) is too "
                                          "large for a VOC file, whose sizes stop at 16 MiB"))
                << run.err;
            EXPECT_TRUE(scratch.Files().empty());
            continue;
        }
        ASSERT_EQ(run.status, 0) << run.err;
        // The header's 26 bytes, then the block: type 9, its 24-bit length
        // (12 bytes of format, then the samples).
        const std::string bytes = cli_tests::ReadBytes(scratch.Path("x.voc"));
        ASSERT_GT(bytes.size(), 30u);
        const uint32_t length = static_cast<unsigned char>(bytes[27]) |
                                static_cast<unsigned char>(bytes[28]) << 8 |
                                static_cast<unsigned char>(bytes[29]) << 16;
        EXPECT_EQ(static_cast<unsigned char>(bytes[26]), 9);
        EXPECT_EQ(length, 12 + c.dataBytes);
    }
}

// Inserting into a document that already holds nearly the most samples a
// document can: refused by name (the plug-in only knows of temporary space),
// the input as it was. The input is a sparse file of 4 GiB.
TEST(CvnsynFormats, RefusesAResultPastTheLargestDocument) {
    Scratch scratch;
    const uint32_t dataBytes = 0xFFFFFF00u;
    auto word = [](uint32_t value) {
        std::string out;
        for (int shift = 0; shift < 32; shift += 8) {
            out += static_cast<char>(value >> shift);
        }
        return out;
    };
    const std::string header = "RIFF" + word(36 + dataBytes) + "WAVEfmt " + word(16) +
                               word(0x00010001) + word(8000) + word(16000) + word(0x00100002) +
                               "data" + word(dataBytes);
    std::ofstream(scratch.Path("in.wav"), std::ios::binary) << header;
    std::filesystem::resize_file(scratch.Path("in.wav"), header.size() + dataBytes);
    const cli_tests::Result run = scratch.Run({"simple", "--into", "in.wav", "--at", "start",
                                               "--length", "1", "--quiet", "-o", "in.wav"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.err, "the result would pass 2147483647 samples")) << run.err;
    EXPECT_EQ(std::filesystem::file_size(scratch.Path("in.wav")), header.size() + dataBytes);
    std::ifstream in(scratch.Path("in.wav"), std::ios::binary);
    std::string start(header.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(start, header);
    EXPECT_EQ(scratch.Files(), std::vector<std::string>{"in.wav"});
}

// An --into file of 24-bit, floating-point or 8-bit samples: a 16-bit result
// elsewhere with a warning; in place refused (the file as it was) unless
// --convert.
TEST(CvnsynFormats, KeepsAnInputsPrecisionUnlessToldToConvert) {
    const struct {
        int subformat;
        const char* precision;
    } kFormats[] = {
        {SF_FORMAT_PCM_24, "24-bit PCM"},
        {SF_FORMAT_FLOAT, "32-bit floating-point"},
        {SF_FORMAT_DOUBLE, "64-bit floating-point"},
        {SF_FORMAT_PCM_U8, "8-bit PCM"},
    };
    const std::vector<std::string> kRender = {"simple", "--into",  "in.wav", "--length",
                                              "0.01",   "--quiet", "--at",   "start"};
    for (const auto& f : kFormats) {
        SCOPED_TRACE(f.precision);
        Scratch scratch;
        ASSERT_TRUE(cli_tests::WriteAudio(scratch.Path("in.wav"), SF_FORMAT_WAV | f.subformat, 8000,
                                          1, std::vector<int16_t>(100, 9000), {}));
        const std::string before = cli_tests::ReadBytes(scratch.Path("in.wav"));

        std::vector<std::string> words = kRender;
        words.insert(words.end(), {"-o", "out.wav"});
        const cli_tests::Result elsewhere = scratch.Run(words);
        ASSERT_EQ(elsewhere.status, 0) << elsewhere.err;
        EXPECT_EQ(elsewhere.err, "cvnsyn: warning: in.wav holds " + std::string(f.precision) +
                                     " samples; the result is 16-bit PCM\n");
        const cli_tests::Audio out = ReadAudio(scratch.Path("out.wav"));
        ASSERT_EQ(out.samples.size(), 180u);
        EXPECT_EQ(out.samples.back(), f.subformat == SF_FORMAT_PCM_U8 ? 8960 : 9000);

        words = kRender;
        words.insert(words.end(), {"-o", "in.wav"});
        const cli_tests::Result inPlace = scratch.Run(words);
        EXPECT_EQ(inPlace.status, 2);
        EXPECT_EQ(inPlace.err, "cvnsyn: in.wav holds " + std::string(f.precision) +
                                   " samples; rendered in place it would become 16-bit PCM: give "
                                   "--convert to accept that, or -o another file\n");
        EXPECT_EQ(cli_tests::ReadBytes(scratch.Path("in.wav")), before);

        words.push_back("--convert");
        const cli_tests::Result converted = scratch.Run(words);
        ASSERT_EQ(converted.status, 0) << converted.err;
        EXPECT_EQ(converted.err, "");
        const cli_tests::Audio audio = ReadAudio(scratch.Path("in.wav"));
        EXPECT_EQ(audio.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(audio.samples.size(), 180u);
        EXPECT_EQ(audio.samples.back(), f.subformat == SF_FORMAT_PCM_U8 ? 8960 : 9000);
    }
}

// Floating-point takes as sox writes them (a sine at 0.9 of full scale), WAV
// of 32 and 64 bits converted in place and AIFF-C fl32 into an AIFF: the kept
// second peaks where it did, at 0.9 of 16-bit full scale.
TEST(CvnsynFormats, ScalesFloatingPointSamplesToFullScale) {
    for (const std::string take : {"take.wav -b 32", "take.wav -b 64", "take.aifc -b 32"}) {
        SCOPED_TRACE(take);
        Scratch scratch;
        const std::string name = take.substr(0, take.find(' '));
        const cli_tests::Result made =
            scratch.Shell("sox -n -r 8000 -c 1 -e floating-point " + take.substr(take.find(' ')) +
                          " " + name + " synth 1 sine 440 vol 0.9");
        ASSERT_EQ(made.status, 0) << made.err;
        const std::string out = name == "take.aifc" ? "take.aiff" : name;
        const cli_tests::Result run =
            scratch.Run({"simple", "--into", name, "--at", "end", "--length", "0.1", "--convert",
                         "--quiet", "-o", out});
        ASSERT_EQ(run.status, 0) << run.err;
        const cli_tests::Audio audio = ReadAudio(scratch.Path(out));
        ASSERT_EQ(audio.samples.size(), 8800u);
        int peak = 0;
        for (size_t i = 0; i < 8000; ++i) {
            peak = std::max(peak, std::abs(int{audio.samples[i]}));
        }
        EXPECT_NEAR(peak, 29490, 30);
    }
}

} // namespace
