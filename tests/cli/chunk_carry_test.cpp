// What an --into WAV carries beside its audio goes into the result: every cue
// point (moved with its audio, whatever their count or the count the chunk
// states), marker names, the INFO list and other chunks; what the result's
// format cannot carry is named in a warning.
#include "cli/cli_harness.h"

#include <sndfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using cli_tests::Scratch;

using Bytes = std::string;
using Chunks = std::vector<std::pair<std::string, Bytes>>;

Bytes Word(uint32_t value) {
    Bytes out;
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>(value >> shift);
    }
    return out;
}

uint32_t WordAt(const Bytes& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

Bytes Chunk(const std::string& id, const Bytes& data) {
    return id + Word(static_cast<uint32_t>(data.size())) + data +
           (data.size() % 2 != 0 ? Bytes(1, '\0') : Bytes());
}

// A mono 8000 Hz 16-bit WAV of `frames` frames: `before` ahead of the data
// chunk, `after` behind it (each already a whole chunk, or any bytes).
Bytes Wave(uint32_t frames, const Bytes& before, const Bytes& after = "") {
    const Bytes format = Word(0x00010001) + Word(8000) + Word(16000) + Word(0x00100002);
    const Bytes body =
        "WAVE" + Chunk("fmt ", format) + before + Chunk("data", Bytes(frames * 2, '\x01')) + after;
    return "RIFF" + Word(static_cast<uint32_t>(body.size())) + body;
}

Bytes CuePoints(const std::vector<std::pair<uint32_t, uint32_t>>& idFrames, uint32_t count) {
    Bytes cue = Word(count);
    for (const auto& [id, frame] : idFrames) {
        cue += Word(id) + Word(frame) + "data" + Word(0) + Word(0) + Word(frame);
    }
    return cue;
}

Bytes Label(const std::string& kind, uint32_t id, const std::string& text) {
    return Chunk(kind, Word(id) + text + Bytes(1, '\0'));
}

// The top-level chunks of a RIFF file, as they lie.
Chunks ChunksOf(const Bytes& file) {
    Chunks chunks;
    for (size_t at = 12; at + 8 <= file.size();) {
        const uint32_t size = WordAt(file, at + 4);
        chunks.emplace_back(file.substr(at, 4), file.substr(at + 8, size));
        at += 8 + size + (size & 1);
    }
    return chunks;
}

Bytes Find(const Chunks& chunks, const std::string& id, const std::string& type = "") {
    for (const auto& [chunkId, data] : chunks) {
        if (chunkId == id && data.compare(0, type.size(), type) == 0) {
            return data;
        }
    }
    return "(none)";
}

// The cue points of a cue chunk: (id, sample offset).
std::vector<std::pair<uint32_t, uint32_t>> PointsOf(const Bytes& cue) {
    std::vector<std::pair<uint32_t, uint32_t>> points;
    for (uint32_t i = 0; i < WordAt(cue, 0); ++i) {
        points.emplace_back(WordAt(cue, 4 + 24 * i), WordAt(cue, 4 + 24 * i + 20));
    }
    return points;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// 8 frames of square at the start: every point moves by 8.
const std::vector<std::string> kInsertAtStart = {
    "simple", "--into",      "in.wav", "--at",    "start",  "--rate",
    "8000",   "--length",    "0.001",  "--shape", "square", "--frequency",
    "1000",   "--amplitude", "0",      "--quiet", "-o"};

std::vector<std::string> Render(const std::string& out) {
    std::vector<std::string> words = kInsertAtStart;
    words.erase(words.begin() + 5, words.begin() + 7); // --rate comes from the file
    words.push_back(out);
    return words;
}

TEST(CvnsynChunks, KeepsEveryCuePointWhateverTheCountSays) {
    std::vector<std::pair<uint32_t, uint32_t>> many;
    Bytes names = "adtl";
    for (uint32_t i = 0; i < 5000; ++i) {
        many.emplace_back(i + 1, i * 3);
        names += Label("labl", i + 1, "marker " + std::to_string(i));
    }
    const std::vector<std::pair<uint32_t, uint32_t>> three = {{7, 0}, {9, 10}, {8, 20}};
    const struct {
        const char* what;
        Bytes file;
        std::vector<std::pair<uint32_t, uint32_t>> points;
    } kCases[] = {
        {"5000 points", Wave(15000, Chunk("cue ", CuePoints(many, 5000))), many},
        {"5000 named points",
         Wave(15000, "", Chunk("cue ", CuePoints(many, 5000)) + Chunk("LIST", names)), many},
        {"a count of 1 for 3 points", Wave(30, Chunk("cue ", CuePoints(three, 1))), three},
        {"a count of 70000 for 3 points", Wave(30, Chunk("cue ", CuePoints(three, 70000))), three},
        {"a chunk cut short by the file's end",
         Wave(30, "", "cue " + Word(1000) + CuePoints(three, 40).substr(0, 4 + 24 * 3 + 10)),
         three},
    };
    for (const auto& c : kCases) {
        // Into a file, and as a stream on standard output (kept in a file).
        for (const std::string out : {"out.wav", "-"}) {
            SCOPED_TRACE(std::string(c.what) + " into " + out);
            Scratch scratch;
            WriteFile(scratch.Path("in.wav"), c.file);
            const cli_tests::Result run = scratch.Run(Render(out));
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, c.points.size() <= 2500
                                   ? ""
                                   : "cvnsyn: warning: " +
                                         std::string(out == "-" ? "standard output" : out) +
                                         ": its 5000 markers are written, but libsndfile (and the "
                                         "programs built on it) reads none of a WAV's markers "
                                         "past 2500\n");
            if (out == "-") {
                WriteFile(scratch.Path("out.wav"), run.out);
            }
            std::vector<std::pair<uint32_t, uint32_t>> moved = c.points;
            for (auto& point : moved) {
                point.second += 8;
            }
            const Bytes written = cli_tests::ReadBytes(scratch.Path("out.wav"));
            EXPECT_EQ(PointsOf(Find(ChunksOf(written), "cue ")), moved);
            EXPECT_EQ(cli_tests::ReadAudio(scratch.Path("out.wav")).samples.size(),
                      Find(ChunksOf(c.file), "data").size() / 2 + 8);
        }
    }
}

// A WAV in place, to a file and to standard output: the INFO and adtl lists
// and the other chunks as they were (an odd-sized one too), padding and the
// format's own chunks rewritten, sampler loops moved with the audio.
TEST(CvnsynChunks, CopiesNamesInfoAndOtherChunksThrough) {
    const Bytes info =
        "INFO" + Chunk("INAM", Bytes("Take 5") + '\0') + Chunk("ISRC", Bytes("XX-123") + '\0');
    const Bytes adtl = "adtl" + Label("labl", 2, "verse") + Label("labl", 4, "chorus") +
                       Label("note", 4, "louder here");
    const Bytes bext = Bytes(602, 'b');
    const Bytes ixml = "<BWFXML/>"; // 9 bytes: padded in the file, not in its size
    // One loop over frames 10 to 30: it moves with the audio, 8 frames on.
    const Bytes sampler = Bytes(28, '\0') + Word(1) + Word(0);
    const Bytes smpl = sampler + Word(1) + Word(0) + Word(10) + Word(30) + Word(0) + Word(0);
    const Bytes smplMoved = sampler + Word(1) + Word(0) + Word(18) + Word(38) + Word(0) + Word(0);
    const Bytes file = Wave(40,
                            Chunk("JUNK", Bytes(28, '\0')) + Chunk("bext", bext) +
                                Chunk("cue ", CuePoints({{2, 5}, {4, 30}}, 2)) +
                                Chunk("LIST", adtl) + Chunk("smpl", smpl),
                            Chunk("LIST", info) + Chunk("iXML", ixml));
    for (const std::string out : {"in.wav", "out.wav", "-"}) {
        SCOPED_TRACE(out);
        Scratch scratch;
        WriteFile(scratch.Path("in.wav"), file);
        const cli_tests::Result run = scratch.Run(Render(out));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const Chunks chunks =
            ChunksOf(out == "-" ? run.out : cli_tests::ReadBytes(scratch.Path(out)));
        EXPECT_EQ(Find(chunks, "LIST", "INFO"), info);
        EXPECT_EQ(Find(chunks, "LIST", "adtl"), adtl);
        EXPECT_EQ(Find(chunks, "bext"), bext);
        EXPECT_EQ(Find(chunks, "iXML"), ixml);
        EXPECT_EQ(Find(chunks, "smpl"), smplMoved);
        EXPECT_EQ(Find(chunks, "JUNK"), "(none)");
        EXPECT_EQ(PointsOf(Find(chunks, "cue ")),
                  (std::vector<std::pair<uint32_t, uint32_t>>{{2, 13}, {4, 38}}));
        EXPECT_EQ(Find(chunks, "data").size(), 96u);
    }
}

// Into other formats: the text fields and markers (with their names) go where
// the format has a place for them; the rest is named in one warning.
TEST(CvnsynChunks, NamesWhatAnotherFormatCannotCarry) {
    const Bytes info = "INFO" + Chunk("INAM", Bytes("Take 5") + '\0') +
                       Chunk("ICRD", Bytes("2026") + '\0') + Chunk("IPRD", Bytes("Takes") + '\0') +
                       Chunk("IENG", Bytes("someone") + '\0');
    const Bytes adtl = "adtl" + Label("labl", 1, "verse") + Label("note", 1, "soft");
    const Bytes file = Wave(40, Chunk("cue ", CuePoints({{1, 5}}, 1)) + Chunk("LIST", adtl) +
                                    Chunk("LIST", info) + Chunk("bext", Bytes(10, 'b')));
    const struct {
        const char* out;
        const char* notCarried;
        bool markers;
    } kCases[] = {
        {"out.flac",
         "the markers' notes, the INFO entry IENG, the chunk 'bext'; not written\n"
         "cvnsyn: warning: out.flac: of the result's markers, FLAC cannot hold 1 "
         "marker(s)\n",
         false},
        // An AIFF takes a date and an album from libsndfile and stores neither.
        {"out.aiff", "the markers' notes, the date, the album, the INFO entry IENG", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.out);
        Scratch scratch;
        WriteFile(scratch.Path("in.wav"), file);
        const cli_tests::Result run = scratch.Run(Render(c.out));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.rfind(std::string("cvnsyn: warning: ") + c.out, 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.notCarried), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("the chunk 'bext'; not written"), std::string::npos) << run.err;
        SF_INFO sfInfo = {};
        SNDFILE* result = sf_open(scratch.Path(c.out).c_str(), SFM_READ, &sfInfo);
        ASSERT_NE(result, nullptr);
        const char* title = sf_get_string(result, SF_STR_TITLE);
        SF_CUES cues = {};
        const bool hasCues = sf_command(result, SFC_GET_CUE, &cues, sizeof cues) == SF_TRUE;
        EXPECT_EQ(title != nullptr ? std::string(title) : "", "Take 5");
        EXPECT_EQ(hasCues && cues.cue_count == 1, c.markers);
        if (c.markers && hasCues) {
            EXPECT_EQ(cues.cue_points[0].sample_offset, 13u);
            EXPECT_STREQ(cues.cue_points[0].name, "verse");
        }
        sf_close(result);
    }
}

// INFO text in the code page of its writer (here Latin-1 and Windows-1252)
// goes into a FLAC result, whose comments are UTF-8 only, as UTF-8; text that
// is UTF-8 already stays as it is, and a WAV takes the bytes as they were.
TEST(CvnsynChunks, CodePageTextBecomesUtf8WhereTheFormatTakesNoOther) {
    const struct {
        const char* out;
        const char* name;
        const char* title;
    } kCases[] = {
        {"out.flac", "Caf\xE9 \x80 5", "Caf\xC3\xA9 \xE2\x82\xAC 5"},
        {"out.flac", "Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"out.flac", "\xC0\xAF", "\xC3\x80\xC2\xAF"}, // an overlong form is no UTF-8
        {"out.wav", "Caf\xE9 \x80 5", "Caf\xE9 \x80 5"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.out) + " " + c.name);
        Scratch scratch;
        const Bytes info = "INFO" + Chunk("INAM", Bytes(c.name) + '\0');
        WriteFile(scratch.Path("in.wav"), Wave(40, Chunk("LIST", info)));
        const cli_tests::Result run = scratch.Run(Render(c.out));
        ASSERT_EQ(run.status, 0) << run.err;
        SF_INFO sfInfo = {};
        SNDFILE* result = sf_open(scratch.Path(c.out).c_str(), SFM_READ, &sfInfo);
        ASSERT_NE(result, nullptr);
        const char* title = sf_get_string(result, SF_STR_TITLE);
        EXPECT_EQ(title != nullptr ? std::string(title) : "(none)", c.title);
        sf_close(result);
    }
}

} // namespace

namespace {

Bytes BigWord(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

Bytes BigHalf(uint32_t value) {
    return {static_cast<char>(value >> 8), static_cast<char>(value)};
}

Bytes AiffChunk(const std::string& id, const Bytes& data) {
    return id + BigWord(static_cast<uint32_t>(data.size())) + data +
           (data.size() % 2 != 0 ? Bytes(1, '\0') : Bytes());
}

// An RF64 file: the same chunks as a RIFF one, the data sized by ds64 (the
// data chunk's own size is the placeholder 0xFFFFFFFF).
Bytes Rf64(uint32_t frames, const Bytes& before, const Bytes& after) {
    const Bytes format = Word(0x00010001) + Word(8000) + Word(16000) + Word(0x00100002);
    const Bytes data = Bytes(frames * 2, '\x01');
    const Bytes rest = Chunk("fmt ", format) + before + "data" + Word(0xFFFFFFFF) + data + after;
    const Bytes ds64 = Word(static_cast<uint32_t>(4 + 36 + rest.size())) + Word(0) +
                       Word(static_cast<uint32_t>(data.size())) + Word(0) + Word(frames) + Word(0) +
                       Word(0);
    return "RF64" + Word(0xFFFFFFFF) + "WAVE" + Chunk("ds64", ds64) + rest;
}

// The markers, names, INFO list and bext of an RF64 --into file, before its
// data and after it, reach a WAV result as they do from a RIFF file.
TEST(CvnsynChunks, ReadsTheChunksOfAnRf64File) {
    const Bytes info = "INFO" + Chunk("INAM", Bytes("Take 6") + '\0');
    const Bytes adtl = "adtl" + Label("labl", 2, "verse") + Label("labl", 4, "chorus");
    const Bytes bext = Bytes(602, 'b');
    const Bytes file =
        Rf64(40, Chunk("bext", bext) + Chunk("cue ", CuePoints({{2, 5}, {4, 30}}, 2)),
             Chunk("LIST", adtl) + Chunk("LIST", info));
    Scratch scratch;
    WriteFile(scratch.Path("in.wav"), file);
    const cli_tests::Result run = scratch.Run(Render("out.wav"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Chunks chunks = ChunksOf(cli_tests::ReadBytes(scratch.Path("out.wav")));
    EXPECT_EQ(PointsOf(Find(chunks, "cue ")),
              (std::vector<std::pair<uint32_t, uint32_t>>{{2, 13}, {4, 38}}));
    EXPECT_EQ(Find(chunks, "LIST", "adtl"), adtl);
    EXPECT_EQ(Find(chunks, "LIST", "INFO"), info);
    EXPECT_EQ(Find(chunks, "bext"), bext);
    EXPECT_EQ(cli_tests::ReadAudio(scratch.Path("out.wav")).samples.size(), 48u);
}

// An --into WAV read from a FIFO: its cue points, names, INFO list and bext
// after the data reach the result as from a file.
TEST(CvnsynChunks, CarriesTheChunksAfterTheDataOfAStream) {
    const Bytes info = "INFO" + Chunk("INAM", Bytes("Take 7") + '\0');
    const Bytes adtl = "adtl" + Label("labl", 2, "verse");
    const Bytes bext = Bytes(602, 'b');
    Scratch scratch;
    WriteFile(scratch.Path("in.wav"),
              Wave(40, "",
                   Chunk("cue ", CuePoints({{2, 5}}, 1)) + Chunk("LIST", adtl) +
                       Chunk("LIST", info) + Chunk("bext", bext)));
    ASSERT_EQ(scratch.Shell("mkfifo pipe.wav").status, 0);
    std::vector<std::string> words = Render("out.wav");
    words[2] = "pipe.wav";
    std::string command =
        "(timeout 60 sh -c 'cat in.wav > pipe.wav' &); env XDG_CONFIG_HOME=.config '" +
        std::string(CVNSYN_PROGRAM) + "'";
    for (const std::string& word : words) {
        command += " '" + word + "'";
    }
    const cli_tests::Result run = scratch.Shell(command);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Chunks chunks = ChunksOf(cli_tests::ReadBytes(scratch.Path("out.wav")));
    EXPECT_EQ(PointsOf(Find(chunks, "cue ")),
              (std::vector<std::pair<uint32_t, uint32_t>>{{2, 13}}));
    EXPECT_EQ(Find(chunks, "LIST", "adtl"), adtl);
    EXPECT_EQ(Find(chunks, "LIST", "INFO"), info);
    EXPECT_EQ(Find(chunks, "bext"), bext);
}

// Files whose LIST chunk is damaged (a chunk in it claims more than the list
// holds, 2 GiB or more in most of them, or the list's type is no list type):
// the audio is read from the fmt and data chunks alone and the result is
// written without that list, named in the warning. libsndfile once looped for
// ever on each of them, on the input or on a result that carried the list.
TEST(CvnsynChunks, ReadsTheAudioBesideADamagedList) {
    const struct {
        const char* file;
        int frames;
        const char* warning; // "" for none
    } kCases[] = {
        {"list_loop.wav", 26, "the damaged LIST chunk 'INFO' (26 bytes"},
        {"list_type_loop.wav", 26, "the damaged LIST chunk 'l6bl'"},
        {"list_of_unknown_type_loop.wav", 8, "the damaged LIST chunk 'I?\?\?'"},
        {"list_type_walk_past_its_end.wav", 8, "the damaged LIST chunk 'abcd'"},
        {"list_type_word_inside_a_list.wav", 26, "the damaged LIST chunk 'adtl'"},
        {"rf64_damaged_list_after_data.wav", 8, "the damaged LIST chunk 'INFO' (36 bytes"},
        {"rf64_list_loop.wav", 8, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        Scratch scratch;
        WriteFile(scratch.Path("in.wav"),
                  cli_tests::ReadBytes(CVN_SOURCE_DIR "/tests/fuzz/corpus/wav_input/" +
                                       std::string(c.file)));
        const cli_tests::Result run = scratch.Run(Render("out.wav"));
        ASSERT_EQ(run.status, 0) << run.err;
        if (*c.warning == '\0') {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(c.warning), std::string::npos) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
        const cli_tests::Audio audio = cli_tests::ReadAudio(scratch.Path("out.wav"));
        EXPECT_EQ(audio.samples.size(), static_cast<size_t>(c.frames + 8));
    }
}

// The names of a damaged adtl list beside a sound one are kept, as its
// warning says, and read back by libsndfile with the sound list's; a file of
// two data chunks is refused, whichever form of the family holds them.
TEST(CvnsynChunks, KeepsTheNamesOfADamagedSecondList) {
    const Bytes cue = Chunk("cue ", CuePoints({{1, 2}, {2, 6}}, 2));
    const Bytes sound = Chunk("LIST", "adtl" + Label("labl", 1, "one"));
    const Bytes damaged =
        Chunk("LIST", "adtl" + Label("labl", 2, "two") + "\x01\x02\x03\x04" + Word(100));
    Scratch scratch;
    WriteFile(scratch.Path("in.wav"), Wave(20, cue + sound + damaged));
    const cli_tests::Result run = scratch.Run(Render("out.wav"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("the damaged LIST chunk 'adtl' (28 bytes; what could be read of it is "
                           "kept)"),
              std::string::npos)
        << run.err;
    SF_INFO info = {};
    SNDFILE* result = sf_open(scratch.Path("out.wav").c_str(), SFM_READ, &info);
    ASSERT_NE(result, nullptr);
    SF_CUES cues = {};
    ASSERT_EQ(sf_command(result, SFC_GET_CUE, &cues, sizeof cues), SF_TRUE);
    sf_close(result);
    ASSERT_EQ(cues.cue_count, 2u);
    EXPECT_EQ(cues.cue_points[0].sample_offset, 10u);
    EXPECT_STREQ(cues.cue_points[0].name, "one");
    EXPECT_EQ(cues.cue_points[1].sample_offset, 14u);
    EXPECT_STREQ(cues.cue_points[1].name, "two");

    // A list holding a "data" sub-chunk is not carried as it is: libsndfile
    // would read no audio of the result.
    WriteFile(scratch.Path("word.wav"),
              Wave(20, Chunk("LIST",
                             "INFO" + Chunk("INAM", Bytes("Take 5", 7)) + Chunk("data", "abcd"))));
    std::vector<std::string> fromWord = Render("word_out.wav");
    fromWord[2] = "word.wav";
    const cli_tests::Result word = scratch.Run(fromWord);
    ASSERT_EQ(word.status, 0) << word.err;
    EXPECT_EQ(word.err,
              "cvnsyn: warning: word_out.wav: WAV cannot carry from word.wav: the damaged "
              "LIST chunk 'INFO' (32 bytes; what could be read of it is kept), the INFO "
              "entry data; not written\n");
    EXPECT_EQ(cli_tests::ReadAudio(scratch.Path("word_out.wav")).samples.size(), 28u);

    WriteFile(scratch.Path("two.wav"), Wave(20, "", Chunk("data", Bytes(40, '\x02'))));
    std::vector<std::string> words = Render("out2.wav");
    words[2] = "two.wav";
    const cli_tests::Result refused = scratch.Run(words);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "cvnsyn: two.wav: 2 'data' chunks, where a WAV file has one: which "
                           "holds the audio is not clear; not read\n");
}

// An AIFF's markers are read from the file, all of them (libsndfile gives
// none past 2500) with their names; its name becomes the INFO title; a chunk
// no result carries is named.
TEST(CvnsynChunks, ReadsEveryMarkerOfAnAiff) {
    const uint32_t kFrames = 9000;
    const uint32_t kMarkers = 3000;
    Bytes mark = BigHalf(kMarkers);
    for (uint32_t i = 0; i < kMarkers; ++i) {
        const std::string name = "m" + std::to_string(i);
        mark += BigHalf(i + 1) + BigWord(i * 3) + static_cast<char>(name.size()) + name;
        if ((1 + name.size()) % 2 != 0) {
            mark += '\0';
        }
    }
    const Bytes rate8000 = {'\x40', '\x0B', '\xFA', 0, 0, 0, 0, 0, 0, 0};
    const Bytes body =
        "AIFF" + AiffChunk("COMM", BigHalf(1) + BigWord(kFrames) + BigHalf(16) + rate8000) +
        AiffChunk("MARK", mark) + AiffChunk("APPL", "abcdefg") + AiffChunk("NAME", "Take 5") +
        AiffChunk("SSND", BigWord(0) + BigWord(0) + Bytes(kFrames * 2, '\x01'));
    Scratch scratch;
    std::ofstream(scratch.Path("in.aiff"), std::ios::binary)
        << "FORM" + BigWord(static_cast<uint32_t>(body.size())) + body;
    std::vector<std::string> words = Render("out.wav");
    words[2] = "in.aiff";
    const cli_tests::Result run = scratch.Run(words);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "cvnsyn: warning: out.wav: WAV cannot carry from in.aiff: the chunk 'APPL'; "
              "not written\n"
              "cvnsyn: warning: out.wav: its 3000 markers are written, but libsndfile (and "
              "the programs built on it) reads none of a WAV's markers past 2500\n");
    const Chunks chunks = ChunksOf(cli_tests::ReadBytes(scratch.Path("out.wav")));
    const std::vector<std::pair<uint32_t, uint32_t>> points = PointsOf(Find(chunks, "cue "));
    ASSERT_EQ(points.size(), kMarkers);
    EXPECT_EQ(points.back(), std::make_pair(kMarkers, (kMarkers - 1) * 3 + 8));
    const Bytes adtl = Find(chunks, "LIST", "adtl");
    EXPECT_EQ(adtl.substr(4, 16), Label("labl", 1, "m0"));
    EXPECT_NE(adtl.find(Label("labl", kMarkers, "m2999")), Bytes::npos);
    EXPECT_EQ(Find(chunks, "LIST", "INFO").find("INFO" + Chunk("INAM", Bytes("Take 5") + '\0')),
              0u);
}

// Of two cue or MARK chunks the later one stands, as libsndfile reads them;
// points at frame 2^31 or beyond, past any edit, are named in the warning.
TEST(CvnsynChunks, TakesTheLaterMarkerChunkAndNamesPointsPastAnyEdit) {
    const Bytes rate8000 = {'\x40', '\x0B', '\xFA', 0, 0, 0, 0, 0, 0, 0};
    const auto mark = [](uint32_t id, uint32_t frame) {
        return BigHalf(id) + BigWord(frame) + Bytes("\x01m", 2);
    };
    const Bytes aiff = "AIFF" +
                       AiffChunk("COMM", BigHalf(1) + BigWord(40) + BigHalf(16) + rate8000) +
                       AiffChunk("MARK", BigHalf(1) + mark(1, 5)) +
                       AiffChunk("MARK", BigHalf(2) + mark(2, 7) + mark(3, 0x80000000u)) +
                       AiffChunk("SSND", BigWord(0) + BigWord(0) + Bytes(80, '\x01'));
    const struct {
        const char* in;
        Bytes file;
        const char* warning;
    } kCases[] = {
        {"in.wav",
         Wave(40, Chunk("cue ", CuePoints({{1, 5}}, 1)) +
                      Chunk("cue ", CuePoints({{2, 7}, {3, 0x80000000u}}, 2))),
         "1 cue point(s) at frame 2^31 or beyond, past any edit"},
        {"in.aiff", "FORM" + BigWord(static_cast<uint32_t>(aiff.size())) + aiff,
         "1 marker(s) at frame 2^31 or beyond, past any edit"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.in);
        Scratch scratch;
        WriteFile(scratch.Path(c.in), c.file);
        std::vector<std::string> words = Render("out.wav");
        words[2] = c.in;
        const cli_tests::Result run = scratch.Run(words);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find(c.warning), std::string::npos) << run.err;
        const Chunks chunks = ChunksOf(cli_tests::ReadBytes(scratch.Path("out.wav")));
        EXPECT_EQ(PointsOf(Find(chunks, "cue ")),
                  (std::vector<std::pair<uint32_t, uint32_t>>{{2, 15}}));
    }
}

// An AIFF result holds the markers that libsndfile reads back from it (a
// header of at most 64 KiB, at most 2500 markers): long names are shortened,
// markers past the 2500th left out, each said in the warning; the file and
// every marker kept read back.
TEST(CvnsynChunks, ShortensWhatAnAiffCannotHoldOfTheMarkers) {
    const struct {
        const char* what;
        uint32_t markers;
        size_t nameLength;
        uint32_t kept;
        size_t keptName;
        const char* warning;
    } kCases[] = {
        {"a name of 254 characters", 1, 254, 1, 253,
         "the names of 1 marker(s) past 253 characters (shortened)"},
        {"2500 names of 30 characters", 2500, 30, 2500, 15,
         "of the result's markers, AIFF cannot hold the names of 2500 marker(s) past 15 "
         "characters (shortened)\n"},
        {"2501 names of 3 characters", 2501, 3, 2500, 3,
         "of the result's markers, AIFF cannot hold 1 marker(s) after the first 2500 (libsndfile "
         "reads none of a file's markers past 2500)\n"},
        {"5000 names of 30 characters", 5000, 30, 2500, 15,
         "AIFF cannot hold the names of 2500 marker(s) past 15 characters (shortened), 2500 "
         "marker(s) after the first 2500 (libsndfile reads none of a file's markers past 2500)"},
        // libsndfile gives a marker without a name a name of one byte.
        {"9000 unnamed markers", 9000, 0, 2500, 1,
         "6500 marker(s) after the first 2500 (libsndfile reads none"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<uint32_t, uint32_t>> points;
        Bytes names = "adtl";
        for (uint32_t i = 0; i < c.markers; ++i) {
            points.emplace_back(i + 1, i);
            if (c.nameLength > 0) {
                names += Label("labl", i + 1, Bytes(c.nameLength, 'n'));
            }
        }
        Scratch scratch;
        WriteFile(scratch.Path("in.wav"),
                  Wave(10000, Chunk("cue ", CuePoints(points, c.markers)) + Chunk("LIST", names)));
        const cli_tests::Result run = scratch.Run(Render("out.aiff"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find(c.warning), std::string::npos) << run.err;
        EXPECT_EQ(cli_tests::ReadAudio(scratch.Path("out.aiff")).samples.size(), 10008u);
        const Bytes out = cli_tests::ReadBytes(scratch.Path("out.aiff"));
        const size_t mark = out.find("MARK");
        ASSERT_NE(mark, Bytes::npos);
        const auto byte = [&](size_t at) { return static_cast<unsigned char>(out[mark + at]); };
        EXPECT_EQ(uint32_t{byte(8)} << 8 | byte(9), c.kept);
        EXPECT_EQ(byte(16), c.keptName); // the first marker's name length
        SF_INFO info = {};
        SNDFILE* read = sf_open(scratch.Path("out.aiff").c_str(), SFM_READ, &info);
        ASSERT_NE(read, nullptr);
        uint32_t count = 0;
        EXPECT_EQ(sf_command(read, SFC_GET_CUE_COUNT, &count, sizeof count), SF_TRUE);
        sf_close(read);
        EXPECT_EQ(count, c.kept) << "markers libsndfile reads";
    }
}

// A big-endian RIFX file gives its cue points, their names and its INFO
// texts as a RIFF one does, and names the chunks it cannot carry; a Wave64
// file names the chunks beside its samples.
TEST(CvnsynChunks, ReadsTheMarkersOfABigEndianFileAndNamesWhatIsNotCarried) {
    const Bytes rifxBody =
        "WAVE" +
        AiffChunk("fmt ", BigHalf(1) + BigHalf(1) + BigWord(8000) + BigWord(16000) + BigHalf(2) +
                              BigHalf(16)) +
        AiffChunk("cue ", BigWord(2) + BigWord(1) + BigWord(0) + "data" + BigWord(0) + BigWord(0) +
                              BigWord(2) + BigWord(2) + BigWord(0) + "data" + BigWord(0) +
                              BigWord(0) + BigWord(6)) +
        AiffChunk("LIST", "adtl" + AiffChunk("labl", BigWord(2) + Bytes("two", 4))) +
        AiffChunk("LIST", "INFO" + AiffChunk("INAM", Bytes("Take 5", 7))) +
        AiffChunk("LIST", "exif" + AiffChunk("ecor", "x")) + AiffChunk("bext", Bytes(10, 'b')) +
        AiffChunk("data", Bytes(40, '\x01'));
    const auto guid = [](const std::string& id, bool riffFamily) {
        const Bytes riffTail("\x2E\x91\xCF\x11\xA5\xD6\x28\xDB\x04\xC1\x00\x00", 12);
        const Bytes waveTail("\xF3\xAC\xD3\x11\x8C\xD1\x00\xC0\x4F\x8E\xDB\x8A", 12);
        return id + (riffFamily ? riffTail : waveTail);
    };
    const auto wave64Chunk = [&](const std::string& id, bool riffFamily, const Bytes& body) {
        Bytes chunk =
            guid(id, riffFamily) + Word(static_cast<uint32_t>(24 + body.size())) + Word(0) + body;
        return chunk + Bytes((8 - chunk.size() % 8) % 8, '\0');
    };
    const Bytes format = Word(0x00010001) + Word(8000) + Word(16000) + Word(0x00100002);
    const Bytes wave64Body = guid("wave", false) + wave64Chunk("fmt ", false, format) +
                             wave64Chunk("list", true, "INFO" + Chunk("INAM", Bytes("x", 2))) +
                             wave64Chunk("data", false, Bytes(40, '\x01'));
    const Bytes wave64 = guid("riff", true) + Word(static_cast<uint32_t>(24 + wave64Body.size())) +
                         Word(0) + wave64Body;
    const struct {
        const char* what;
        Bytes file;
        const char* warning;
        std::vector<std::pair<uint32_t, std::string>> cues;
        const char* title;
    } kCases[] = {
        {"RIFX",
         "RIFX" + BigWord(static_cast<uint32_t>(rifxBody.size())) + rifxBody,
         "cvnsyn: warning: out.wav: WAV cannot carry from in.wav: the LIST chunk 'exif' (of a "
         "big-endian RIFX file), the chunk 'bext' (of a big-endian RIFX file); not written\n",
         {{10, ""}, {14, "two"}},
         "Take 5"},
        {"Wave64",
         wave64,
         "cvnsyn: warning: out.wav: WAV cannot carry from in.wav: the Wave64 chunk 'list'; not "
         "written\n",
         {},
         ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        WriteFile(scratch.Path("in.wav"), c.file);
        const cli_tests::Result run = scratch.Run(Render("out.wav"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, c.warning);
        SF_INFO info = {};
        SNDFILE* result = sf_open(scratch.Path("out.wav").c_str(), SFM_READ, &info);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(info.frames, 28);
        SF_CUES cues = {};
        std::vector<std::pair<uint32_t, std::string>> got;
        if (sf_command(result, SFC_GET_CUE, &cues, sizeof cues) == SF_TRUE) {
            for (uint32_t i = 0; i < cues.cue_count; ++i) {
                got.emplace_back(cues.cue_points[i].sample_offset, cues.cue_points[i].name);
            }
        }
        const char* title = sf_get_string(result, SF_STR_TITLE);
        EXPECT_EQ(got, c.cues);
        EXPECT_EQ(title != nullptr ? std::string(title) : "", c.title);
        sf_close(result);
    }
}

} // namespace
