// The one walk of a RIFF-family file: every chunk of its top level in order,
// where its body starts and how much of it the file holds, bounded by the file.
#include "audiofile/riff_fixture.h"
#include "audiofile/riff_layout.h"

#include <gtest/gtest.h>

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

// Builds files in memory, walks each one and compares the chunks reported with a list of expected
// strings. Walk gathers the return value, the layout and one string per chunk into a Walked, so a
// whole walk is checked with a single comparison. Offsets are those of chunk bodies, counted from
// the start of the file.
struct Walked {
    bool riff = false;
    audiofile::RiffLayout layout;
    std::vector<std::string> chunks; // "id@offset+bytes"
};

// The memory file closes on return, so the result keeps only the layout and strings built during
// the walk.
Walked Walk(const Bytes& bytes) {
    MemoryFile file(bytes);
    Walked walked;
    walked.riff = audiofile::WalkRiffFile(
        file.fd(), "in", &walked.layout, [&](const audiofile::RiffChunkSpan& chunk) {
            walked.chunks.push_back(chunk.id + "@" + std::to_string(chunk.offset) + "+" +
                                    std::to_string(chunk.bytes));
        });
    return walked;
}

using Spans = std::vector<std::string>;

TEST(RiffLayout, WalksTheTopLevelWithinTheFile) {
    const Bytes format = PcmFormat(1, 8000, 16);
    // The length is given because the GUID contains zero bytes, at which a plain C string would
    // end.
    const Bytes wave64Riff("riff\x2E\x91\xCF\x11\xA5\xD6\x28\xDB\x04\xC1\x00\x00", 16);
    const Bytes wave64Tail("\xF3\xAC\xD3\x11\x8C\xD1\x00\xC0\x4F\x8E\xDB\x8A", 12);
    // A Wave64 size includes its own head of 16 GUID bytes and 8 size bytes, hence 24 + 16.
    const Bytes wave64Format = "fmt " + wave64Tail + Long(24 + 16) + format;
    // The size says 30, and two zero bytes bring the chunk to 32, the next multiple of 8.
    const Bytes wave64Data = "data" + wave64Tail + Long(24 + 6) + Bytes(6, '\1') + Bytes(2, '\0');
    const Bytes wave64Body = "wave" + wave64Tail + wave64Format + wave64Data;
    // Offsets add up from the heads. In the first case the fmt body starts at 12 + 8 = 20 and ends
    // at 36, so "abcd" has its body at 44; its 3 bytes and a pad end at 48, which puts the data
    // body at 56, or at 55 without the pad. In the Wave64 case the heads take 24 + 16 + 24 bytes
    // before the fmt body at 64.
    const struct {
        const char* what;
        Bytes file;
        Spans chunks;
    } kCases[] = {
        {"chunks in order, an odd one padded",
         Riff(Chunk("fmt ", format) + Chunk("abcd", "xyz") + Chunk("data", "1234")),
         {"fmt @20+16", "abcd@44+3", "data@56+4"}},
        {"an odd chunk whose writer left out the pad byte",
         Riff(Chunk("fmt ", format) + Chunk("abcd", "xyz", false) + Chunk("data", "1234")),
         {"fmt @20+16", "abcd@44+3", "data@55+4"}},
        {"a size past the end, cut there: the walk ends",
         Riff(Chunk("fmt ", format) + "data" + Word(1000) + "12345678"),
         {"fmt @20+16", "data@44+8"}},
        {"no chunk id: what follows is not the structure",
         Riff(Chunk("fmt ", format) + Chunk("data", "12") + Bytes("\x01\x02\x03\x04xxxxxxxx", 12)),
         {"fmt @20+16", "data@44+2"}},
        {"a LIST is one chunk: a data word inside it is no data chunk",
         Riff(Chunk("fmt ", format) + Chunk("LIST", "INFO" + Chunk("data", "zz")) +
              Chunk("data", "1234")),
         {"fmt @20+16", "LIST@44+14", "data@66+4"}},
        {"RF64: the data sized by ds64, the chunks after it walked",
         "RF64" + Word(0xFFFFFFFF) + "WAVE" +
             Chunk("ds64", Long(0) + Long(6) + Long(3) + Word(1) + "bext" + Long(2)) +
             Chunk("fmt ", format) + "data" + Word(0xFFFFFFFF) + "123456" + "bext" +
             Word(0xFFFFFFFF) + "bb" + Chunk("LIST", "INFO"),
         {"ds64@20+40", "fmt @68+16", "data@92+6", "bext@106+2", "LIST@116+4"}},
        {"Wave64: GUIDs, sizes with the head, 8-byte alignment",
         wave64Riff + Long(40 + wave64Format.size() + wave64Data.size()) + wave64Body,
         {"fmt @64+16", "data@104+6"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const Walked walked = Walk(c.file);
        // Ends the whole test at the first file not recognised, since its chunk list would mean
        // nothing.
        ASSERT_TRUE(walked.riff);
        EXPECT_EQ(walked.chunks, c.chunks);
        EXPECT_TRUE(walked.layout.haveFormat);
        EXPECT_TRUE(walked.layout.haveData);
    }
}

TEST(RiffLayout, IsNoRiffFileForOtherBytes) {
    // An empty file, a head one byte short of 12, a RIFF file of another type, and an AIFF.
    // Lengths are explicit because the size fields contain zeros.
    for (const Bytes& bytes : {Bytes(), Bytes("RIFF\4\0\0\0WAV", 11), Bytes("RIFF\4\0\0\0AVI ", 12),
                               Bytes("FORM\4\0\0\0AIFF", 12)}) {
        EXPECT_FALSE(Walk(bytes).riff) << bytes;
    }
}

} // namespace
