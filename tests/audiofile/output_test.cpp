// What the audio-file layer writes: the format an output's extension names,
// the 16-bit PCM WAV laid out around its samples (read back by libsndfile,
// the chunks ahead of the data on a stream only) or made around samples
// already in the file, what a result does not carry, the cue record
// libsndfile takes; and an input's samples read in place.
#include "audiofile/cue_record.h"
#include "audiofile/file_error.h"
#include "audiofile/in_place_samples.h"
#include "audiofile/output_format.h"
#include "audiofile/pcm_wav_around.h"
#include "audiofile/riff_fixture.h"
#include "audiofile/wav_layout.h"
#include "audiofile/wave_chunks.h"

#include <sndfile.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using audiofile_tests::Bytes;
using audiofile_tests::MemoryFile;

// Feeds small inputs to the format lookup, the WAV layout and the cue record, and compares the
// results with values worked out by hand or read by libsndfile. The lookup works from a path alone
// and either returns a format or throws a FileError. The layout yields a head and says where the
// metadata chunks belong, so the test joins head, samples and chunks into a whole file itself. The
// cue record comes back as plain bytes, which are copied into libsndfile's own structs before they
// are checked.
TEST(OutputFormat, TheExtensionNamesTheFormat) {
    struct Case {
        const char* path;
        int major;
        const char* name;
        bool keepsMarkers;
    };
    // "dir.x/B.AIF" has a dot in its directory and capitals in its extension: the last dot of the
    // file name decides, in either case.
    const Case kCases[] = {
        {"a.wav", SF_FORMAT_WAV, "WAV", true},     {"dir.x/B.AIF", SF_FORMAT_AIFF, "AIFF", true},
        {"c.aiff", SF_FORMAT_AIFF, "AIFF", true},  {"d.snd", SF_FORMAT_AU, "AU", false},
        {"e.flac", SF_FORMAT_FLAC, "FLAC", false}, {"f.rf64", SF_FORMAT_RF64, "RF64", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        const audiofile::OutputFormat format = audiofile::OutputFormatFor(c.path);
        // The whole format word is compared, so an extra flag, such as an explicit byte order,
        // would fail here too.
        EXPECT_EQ(format.format, c.major | SF_FORMAT_PCM_16);
        EXPECT_EQ(format.name, c.name);
        EXPECT_EQ(format.keepsMarkers, c.keepsMarkers);
    }
}

// The formats told without libsndfile are told as its enumeration tells them,
// in any case of the extension.
TEST(OutputFormat, TheOwnFormatsAreLibsndfilesOwn) {
    const std::vector<std::string> own = audiofile::OwnOutputExtensions();
    ASSERT_FALSE(own.empty());
    for (const std::string& extension : own) {
        for (const std::string& path : {"x." + extension, "d.x/Y." + extension}) {
            SCOPED_TRACE(path);
            std::string upper = path;
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            const audiofile::OutputFormat told = audiofile::OutputFormatFor(upper);
            const audiofile::OutputFormat enumerated = audiofile::LibsndfileOutputFormatFor(path);
            EXPECT_EQ(told.format, enumerated.format);
            EXPECT_EQ(told.name, enumerated.name);
            EXPECT_EQ(told.keepsMarkers, enumerated.keepsMarkers);
        }
    }
}

TEST(OutputFormat, RefusesWhatItCannotWriteByName) {
    struct Case {
        const char* path;
        const char* said;
    };
    // In "dir.wav/noext" the dot belongs to the directory, so the name counts as having no
    // extension.
    const Case kCases[] = {
        {"noext", "no extension to tell the format by"},
        {"dir.wav/noext", "no extension to tell the format by"},
        {"x.mp4", "'.mp4' is not a format written as 16-bit PCM"},
        {"x.sd2", "'.sd2' is not offered"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        try {
            audiofile::OutputFormatFor(c.path);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // paths run.
            ADD_FAILURE() << "accepted";
        } catch (const audiofile::FileError& error) {
            EXPECT_NE(error.message.find(std::string(c.path) + ": "), std::string::npos);
            EXPECT_NE(error.message.find(c.said), std::string::npos) << error.message;
        }
    }
}

// The layout with 8 stereo frames and the chunks of one named marker, as a
// file or a stream; libsndfile reads both back whole.
TEST(PcmWavLayout, LibsndfileReadsTheFileAndTheStreamBack) {
    const std::vector<unsigned char> chunks =
        audiofile::WaveMetadataChunks({{3, "three", 0}}, audiofile::CarriedMetadata{});
    std::vector<int16_t> samples(16);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Runs from -7000 to 8000 in steps of 1000: both signs, and no value twice, so swapped
        // channels or shifted frames would show.
        samples[i] = static_cast<int16_t>(i * 1000 - 7000);
    }
    for (const bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "stream" : "file");
        audiofile::PcmWavLayout layout;
        ASSERT_TRUE(audiofile::LayOutPcmWav(48000, 2, samples.size() * 2, chunks, stream, &layout));
        EXPECT_EQ(layout.chunksAhead, stream);
        Bytes bytes(layout.head.begin(), layout.head.end());
        for (int16_t sample : samples) {
            // Low byte first, as WAV stores samples: -7000 is 0xE4A8 and goes out as A8 E4.
            bytes += static_cast<char>(sample & 0xFF);
            bytes += static_cast<char>((sample >> 8) & 0xFF);
        }
        // On a stream the head already contains the chunks, and appending them again would double
        // them. In a file they follow the 32 data bytes directly, an even count that needs no pad
        // byte.
        if (!layout.chunksAhead) {
            bytes.append(chunks.begin(), chunks.end());
        }
        EXPECT_EQ(bytes.size(), layout.fileBytes);
        const MemoryFile file(bytes);
        SF_INFO info = {};
        SNDFILE* read = sf_open(file.Path().c_str(), SFM_READ, &info);
        ASSERT_NE(read, nullptr) << sf_strerror(nullptr);
        EXPECT_EQ(info.samplerate, 48000);
        EXPECT_EQ(info.channels, 2);
        std::vector<int16_t> back(samples.size());
        EXPECT_EQ(sf_readf_short(read, back.data(), 8), 8);
        EXPECT_EQ(back, samples);
        uint32_t cues = 0;
        EXPECT_EQ(sf_command(read, SFC_GET_CUE_COUNT, &cues, sizeof cues), SF_TRUE);
        EXPECT_EQ(cues, 1u);
        sf_close(read);
    }
}

TEST(PcmWavLayout, RefusesWhatPassesTheRiffSize) {
    audiofile::PcmWavLayout layout;
    // The RIFF size is 32 bits and counts 4 bytes of "WAVE", 24 of the fmt chunk and 8 of the data
    // head besides the data. That leaves 4294967259, an odd number, so the even sizes on either
    // side are tried: one less gives a RIFF size of 4294967294, one more gives 4294967296, which
    // no longer fits.
    const uint64_t mostData = 0xFFFFFFFFu - 4 - 24 - 8;
    EXPECT_TRUE(audiofile::LayOutPcmWav(8000, 1, mostData - 1, {}, false, &layout));
    EXPECT_FALSE(audiofile::LayOutPcmWav(8000, 1, mostData + 1, {}, false, &layout));
    // The data size accepted above fails once two bytes of chunks are added, so the chunks count
    // towards the limit.
    EXPECT_FALSE(audiofile::LayOutPcmWav(8000, 1, mostData - 1, {0, 0}, true, &layout));
}

// Chunks of many named markers, written in pieces of bounded size after the
// samples: their size is the one said ahead, and the file reads back with
// every marker, its frame, name and id (one repeated, or none, gets a new
// one), and the marker before the audio left out.
TEST(PcmWavLayout, WritesManyMarkersInPiecesThatReadBack) {
    std::vector<audiofile::Marker> markers = {{-1, "before", 0}};
    for (int32_t i = 0; i < 6000; ++i) {
        markers.push_back({i * 3, "marker " + std::to_string(i) + std::string(i % 3, '+'),
                           i % 1000 == 0 ? 7u : 0u});
    }
    const audiofile::MarkerList list(markers);
    const audiofile::CarriedMetadata none;
    const uint64_t chunkBytes = audiofile::WaveMetadataBytes(list, none);
    audiofile::PcmWavLayout layout;
    ASSERT_TRUE(audiofile::LayOutPcmWavChunksAfter(8000, 1, 18000 * 2, chunkBytes, &layout));
    EXPECT_FALSE(layout.chunksAhead);
    Bytes bytes(layout.head.begin(), layout.head.end());
    bytes.append(18000 * 2, '\0');
    size_t pieces = 0;
    audiofile::WriteWaveMetadata(list, none, [&](const unsigned char* piece, size_t count) {
        EXPECT_LE(count, size_t{64} << 10);
        bytes.append(piece, piece + count);
        ++pieces;
    });
    EXPECT_GT(pieces, 2u);
    EXPECT_EQ(bytes.size(), layout.fileBytes);
    EXPECT_EQ(audiofile::WaveMetadataChunks(markers, none).size(), chunkBytes);
    const MemoryFile file(bytes);
    std::vector<audiofile::Marker> back;
    audiofile::CarriedMetadata carried;
    ASSERT_TRUE(audiofile::ReadWaveMetadata(file.fd(), file.Path(), back, carried));
    ASSERT_EQ(back.size(), markers.size() - 1);
    std::vector<uint32_t> ids;
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].frame, markers[i + 1].frame) << i;
        EXPECT_EQ(back[i].name, markers[i + 1].name) << i;
        ids.push_back(back[i].id);
    }
    EXPECT_EQ(back[0].id, 7u);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "an id repeated";
}

// The cue record: points numbered from 1 for markers at frame 0 and later, no
// more than asked for, names cut where a UTF-8 sequence begins.
TEST(CueRecord, HoldsTheMarkersAsLibsndfileTakesThem) {
    const std::vector<audiofile::Marker> markers = {
        {-1, "before", 4}, {10, "caf\xC3\xA9", 7}, {20, "second", 9}, {30, "third", 11}};
    const std::vector<unsigned char> record =
        audiofile::CueRecord(audiofile::MarkerList(markers), 2, 4);
    uint32_t count = 0;
    ASSERT_GE(record.size(), sizeof count);
    std::memcpy(&count, record.data(), sizeof count);
    ASSERT_EQ(count, 2u);
    ASSERT_EQ(record.size(), sizeof count + 2 * sizeof(SF_CUE_POINT));
    SF_CUE_POINT points[2];
    std::memcpy(points, record.data() + sizeof count, sizeof points);
    EXPECT_EQ(points[0].indx, 1);
    EXPECT_EQ(points[0].sample_offset, 10u);
    EXPECT_STREQ(points[0].name, "caf"); // "é" does not fit whole in 4 bytes
    EXPECT_EQ(points[1].indx, 2);
    EXPECT_EQ(points[1].position, 20u);
    EXPECT_STREQ(points[1].name, "seco");
}

// Samples kept in the file's own storage after room for the header: the
// header goes before them, the chunks after them, what lay beyond is cut off,
// and libsndfile reads the file back; a file past the RIFF size is left as it
// was.
TEST(PcmWavAround, MakesTheFileAroundTheSamplesInIt) {
    const std::vector<int16_t> samples = {-32768, -1, 0, 1, 32767, 1234};
    Bytes bytes(static_cast<size_t>(audiofile::kPcmWavHeadBytes), '\x55');
    for (int16_t sample : samples) {
        bytes += static_cast<char>(sample & 0xFF);
        bytes += static_cast<char>((sample >> 8) & 0xFF);
    }
    const Bytes stale(5000, '\x77'); // left by an earlier, longer render
    const MemoryFile file(bytes + stale);
    const std::vector<audiofile::Marker> markers = {{2, "two", 0}, {4, "four", 0}};
    const audiofile::MarkerList list(markers);
    const audiofile::CarriedMetadata none;
    ASSERT_TRUE(audiofile::WritePcmWavAround(file.fd(), 8000, 2, samples.size() * 2, list, none,
                                             "out.wav"));
    struct stat status = {};
    ASSERT_EQ(fstat(file.fd(), &status), 0);
    EXPECT_EQ(static_cast<uint64_t>(status.st_size),
              bytes.size() + audiofile::WaveMetadataBytes(list, none));
    SF_INFO info = {};
    SNDFILE* read = sf_open(file.Path().c_str(), SFM_READ, &info);
    ASSERT_NE(read, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.frames, 3);
    std::vector<int16_t> back(samples.size());
    EXPECT_EQ(sf_readf_short(read, back.data(), 3), 3);
    EXPECT_EQ(back, samples);
    uint32_t cues = 0;
    EXPECT_EQ(sf_command(read, SFC_GET_CUE_COUNT, &cues, sizeof cues), SF_TRUE);
    EXPECT_EQ(cues, 2u);
    sf_close(read);

    const MemoryFile untouched(bytes);
    EXPECT_FALSE(audiofile::WritePcmWavAround(untouched.fd(), 8000, 1, uint64_t{0xFFFFFFFF}, list,
                                              none, "big.wav"));
    Bytes after(bytes.size() + 1, '\0');
    EXPECT_EQ(pread(untouched.fd(), after.data(), after.size(), 0),
              static_cast<ssize_t>(bytes.size()));
    after.resize(bytes.size());
    EXPECT_EQ(after, bytes);
}

// What no result carries comes first in what a WAV result leaves out: what was
// dropped on reading, then the chunks whose positions no insertion moved.
TEST(NotCarried, WhatNoResultCarriesComesFirst) {
    audiofile::CarriedMetadata metadata;
    metadata.dropped = {"the chunk 'bad ' (damaged)"};
    metadata.positioned = {{"smpl", std::vector<unsigned char>(36, 0)}};
    metadata.infoOnly = {"IENG"};
    EXPECT_EQ(audiofile::WaveNotCarried(metadata),
              (std::vector<std::string>{
                  "the chunk 'bad ' (damaged)",
                  "the chunk 'smpl' (positions in the audio, which this run could not move)",
                  "the INFO entry IENG"}));
    audiofile::MoveWithInsertion(metadata, 0, 10);
    EXPECT_EQ(audiofile::NotCarriedByAny(metadata),
              (std::vector<std::string>{"the chunk 'bad ' (damaged)"}));
}

// An input's samples read where the file holds them, little-endian, through a
// descriptor of their own; a file cut short under them says so.
TEST(InPlaceSamples, ReadsTheFileWhereItHoldsTheSamples) {
    const Bytes bytes = Bytes("head") + Bytes("\x01\x00\xFF\xFF\x00\x80\xFF\x7F", 8);
    const int fd = memfd_create("in_place", MFD_CLOEXEC);
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    const std::string path = "take.wav";
    const std::unique_ptr<audiofile::InPlaceSamples> samples =
        audiofile::InPlaceSamples::Open(fd, path);
    ASSERT_NE(samples, nullptr);
    std::vector<int16_t> read(4);
    samples->Read(4, read.data(), read.size());
    EXPECT_EQ(read, (std::vector<int16_t>{1, -1, -32768, 32767}));
    ASSERT_EQ(ftruncate(fd, 8), 0);
    close(fd); // the samples read through their own descriptor
    samples->Read(6, read.data(), 1);
    EXPECT_EQ(read[0], -1);
    try {
        samples->Read(6, read.data(), 2);
        ADD_FAILURE() << "read past the end";
    } catch (const audiofile::FileError& error) {
        EXPECT_EQ(error.message, "take.wav: cannot be read in place (it is shorter now)");
    }
}

} // namespace
