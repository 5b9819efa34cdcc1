// Long inputs through cvnsyn: the samples read in place or decoded in blocks,
// the result streamed out, the same audio as the document in memory would
// give; failed and cancelled runs change nothing and leave no storage behind.
#include "audiofile/audio_input.h"
#include "cli/cli_harness.h"
#include "cli/host/document_stream.h"
#include "standin/kernel/documents.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using cli_tests::Audio;
using cli_tests::ReadAudio;
using cli_tests::Scratch;

// Appends the low byte first whatever the byte order of the host, as WAV needs: 8000, which is
// 0x1F40, comes out as 40 1F 00 00. Every chunk size in PcmWav goes through here.
void PutWord(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>(value >> shift);
    }
}
void PutHalf(std::string& out, uint16_t value) {
    out += static_cast<char>(value);
    out += static_cast<char>(value >> 8);
}

// A 16-bit PCM WAV file laid out by hand: the plain or the extensible format
// chunk, and an odd-sized chunk (with its pad byte) ahead of the data.
std::string PcmWav(int channels, const std::vector<int16_t>& samples, bool extensible,
                   bool oddChunk) {
    // The body starts at the form type, since the RIFF size counts from there. Its final length
    // can then be written as that size without any correction.
    std::string body = "WAVE";
    body += "fmt ";
    // The chunk size must match what follows: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, and the extensible
    // form adds a 2-byte extension size and 22 bytes of extension, which makes 40.
    PutWord(body, extensible ? 40 : 16);
    PutHalf(body, extensible ? 0xFFFE : 1);
    PutHalf(body, static_cast<uint16_t>(channels));
    PutWord(body, 8000);
    PutWord(body, 8000u * 2 * channels);
    PutHalf(body, static_cast<uint16_t>(2 * channels));
    PutHalf(body, 16);
    if (extensible) {
        PutHalf(body, 22);                        // extension size
        PutHalf(body, 16);                        // valid bits
        PutWord(body, channels == 1 ? 0x4 : 0x3); // speaker positions
        // The length is passed because the bytes contain zeros; built from the bare literal, the
        // string would end after its first byte.
        body += std::string("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71",
                            16); // PCM
    }
    if (oddChunk) {
        body += "note";
        // The size says 3 though 4 bytes follow: a RIFF pad byte is not counted. A reader that
        // trusts the size alone would look for the data chunk one byte too early.
        PutWord(body, 3);
        body += std::string("abc\0", 4);
    }
    body += "data";
    PutWord(body, static_cast<uint32_t>(samples.size() * 2));
    for (int16_t sample : samples) {
        // The cast keeps the two's complement bits, so -32768 is written as 00 80.
        PutHalf(body, static_cast<uint16_t>(sample));
    }
    std::string file = "RIFF";
    PutWord(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

// The step 7919 is odd, so the values run through all 65536 before one repeats: -32768, -24849,
// -16930 and so on. Samples that are shifted, dropped or taken from a wrong block therefore show
// up in a comparison. The subtraction wraps in size_t, and the narrowing to 16 bits gives the
// signed value.
std::vector<int16_t> Original(size_t count) {
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(i * 7919 % 65536 - 32768);
    }
    return samples;
}

// More frames than one window (512 Ki samples) and many stream blocks hold.
constexpr int32_t kFrames = 300001;

// Each case inserts a short square wave into a long file and builds the expected result in memory:
// the original up to the insertion, the square, then the rest. The cursors lie just beside powers
// of two (65537, 131071, 262145) or two frames before the end, where an error of one at a block
// border would show.
TEST(CvnsynStreaming, InsertsIntoLongFilesOfEveryLayoutAsInMemory) {
    enum Input { PlainWav, ExtensibleWav, OddChunkWav, Pcm24Wav, Flac };
    const struct {
        Input input;
        int channels;
        std::vector<std::string> where;
        // Counted in frames, so it is multiplied by the channels wherever it indexes samples.
        int32_t start;
        const char* output;
    } kCases[] = {
        {PlainWav, 2, {"--at", "start"}, 0, "out.wav"},
        {PlainWav, 1, {"--at", "cursor", "--cursor", "262145"}, 262145, "out.wav"},
        {ExtensibleWav, 2, {"--at", "end"}, kFrames, "out.aiff"},
        {OddChunkWav, 1, {"--at", "cursor", "--cursor", "131071"}, 131071, "out.w64"},
        {OddChunkWav, 2, {"--at", "cursor", "--cursor", "299999"}, 299999, "-"},
        {Pcm24Wav, 2, {"--at", "cursor", "--cursor", "65537"}, 65537, "out.wav"},
        {Flac, 1, {"--at", "end"}, kFrames, "out.flac"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "input " << c.input << ", " << c.channels
                                        << " channels, at " << c.start << " into " << c.output);
        Scratch scratch;
        const std::vector<int16_t> original = Original(static_cast<size_t>(kFrames) * c.channels);
        const char* name = c.input == Flac ? "in.flac" : "in.wav";
        if (c.input == Pcm24Wav || c.input == Flac) {
            const int format = c.input == Flac ? SF_FORMAT_FLAC | SF_FORMAT_PCM_16
                                               : SF_FORMAT_WAV | SF_FORMAT_PCM_24;
            SF_INFO info = {};
            info.samplerate = 8000;
            info.channels = c.channels;
            info.format = format;
            SNDFILE* file = sf_open(scratch.Path(name).c_str(), SFM_WRITE, &info);
            ASSERT_NE(file, nullptr);
            // Writes 16-bit values even into the 24-bit file, so nothing is lost and the result
            // can be compared with the same 16-bit original.
            ASSERT_EQ(sf_writef_short(file, original.data(), kFrames), kFrames);
            // Closing completes the header and flushes the data; the bytes read below must be
            // those of the finished file.
            sf_close(file);
        } else {
            // The stream is a temporary that closes at the end of the statement, so the file is
            // complete before it is read back.
            std::ofstream(scratch.Path(name), std::ios::binary)
                << PcmWav(c.channels, original, c.input == ExtensibleWav, c.input == OddChunkWav);
        }
        const std::string inputBytes = cli_tests::ReadBytes(scratch.Path(name));
        // 0.01 s at 8000 Hz is 80 frames, or ten cycles of 8 frames at 1000 Hz. The expected
        // square below is made with the same 80 frames.
        std::vector<std::string> words = {
            "simple",   "--into", name,          "--shape", "square",  "--frequency", "1000",
            "--length", "0.01",   "--amplitude", "0",       "--quiet", "-o",          c.output};
        words.insert(words.end(), c.where.begin(), c.where.end());
        const cli_tests::Result run = scratch.Run(words);
        ASSERT_EQ(run.status, 0) << run.err;
        // With "-" the audio arrives on standard output; it is put into a file so that both kinds
        // of result are read back the same way.
        if (std::strcmp(c.output, "-") == 0) {
            std::ofstream(scratch.Path("stream.wav"), std::ios::binary) << run.out;
        }
        const Audio audio =
            ReadAudio(scratch.Path(std::strcmp(c.output, "-") == 0 ? "stream.wav" : c.output));
        std::vector<int16_t> expected(original.begin(), original.begin() + c.start * c.channels);
        for (int16_t value : cli_tests::Square(8000, 100000, 1000000000, 80)) {
            // The mono square is repeated on each channel, one copy per channel for every frame.
            expected.insert(expected.end(), static_cast<size_t>(c.channels), value);
        }
        expected.insert(expected.end(), original.begin() + c.start * c.channels, original.end());
        EXPECT_EQ(audio.channels, c.channels);
        ASSERT_EQ(audio.samples.size(), expected.size());
        // Compared as a bool so that a mismatch does not print hundreds of thousands of samples.
        EXPECT_TRUE(audio.samples == expected);
        EXPECT_EQ(cli_tests::ReadBytes(scratch.Path(name)), inputBytes);
    }
}

// An input read in place that is cut short under the document: the read
// that fails says so, not the reason of an earlier call.
TEST(CvnsynStreaming, SaysAnInputCutShortUnderTheDocumentIsShorterNow) {
    Scratch scratch;
    const std::string path = scratch.Path("in.wav");
    ASSERT_TRUE(
        cli_tests::WriteAudio(path, SF_FORMAT_WAV, 8000, 1, std::vector<int16_t>(1000, 7), {}));
    const audiofile::AudioInput input = audiofile::ReadAudioFile(path);
    // Makes sure this input really is one read in place; with samples already decoded elsewhere,
    // cutting the file would prove nothing.
    ASSERT_GE(input.inPlaceOffset, 0);
    standin::Document* document = standin::CreateDocument(8000, 1);
    cli::LoadSamples(path, input, document);
    // The cut comes after loading, so the document still expects 1000 samples, or 2000 bytes, from
    // a file that now has 100.
    ASSERT_EQ(truncate(path.c_str(), 100), 0);
    // A stale error is planted here: a read that merely comes up short sets no errno, so a message
    // built from errno would wrongly speak of a missing file.
    errno = ENOENT;
    std::vector<int16_t> samples(1000);
    try {
        document->samples.Read(0, 1000, samples.data());
        // A non-fatal failure, so the document is still destroyed below.
        ADD_FAILURE() << "read past the file's end";
    } catch (const standin::StorageError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot be read in place (it is shorter now)"),
                  std::string::npos)
            << error.what();
    }
    standin::DestroyDocument(document);
}

// An input that cannot be read in place (a pipe) is decoded as it comes.
TEST(CvnsynStreaming, ReadsAnInputFromAPipe) {
    Scratch scratch;
    const std::vector<int16_t> original = Original(static_cast<size_t>(kFrames) * 2);
    std::ofstream(scratch.Path("in.wav"), std::ios::binary) << PcmWav(2, original, false, true);
    ASSERT_EQ(scratch.Shell("mkfifo pipe.wav").status, 0);
    // The writer runs in the background because opening a pipe for writing blocks until a reader
    // opens it. The timeout ends it should the program never read the pipe.
    const cli_tests::Result run = scratch.Shell(
        std::string("(timeout 60 sh -c 'cat in.wav > pipe.wav' &); env XDG_CONFIG_HOME=.config '") +
        CVNSYN_PROGRAM +
        "' simple --into pipe.wav --at start --shape square --frequency 1000 --length 0.01 "
        "--amplitude 0 --quiet -o out.wav");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<int16_t> expected =
        cli_tests::Doubled(cli_tests::Square(8000, 100000, 1000000000, 80));
    expected.insert(expected.end(), original.begin(), original.end());
    EXPECT_TRUE(ReadAudio(scratch.Path("out.wav")).samples == expected);
}

// Whatever stops a run, the input and an existing output stay as they were,
// and the document's temporary storage is gone: $TMPDIR is left empty.
TEST(CvnsynStreaming, FailedRunsChangeNothingAndLeaveNoStorage) {
    const struct {
        const char* what;
        std::vector<std::string> environment;
        // Points TMPDIR at a folder that is never made, so the temporary file cannot be created.
        bool missingTemporaryFolder;
        int status;
        // Looked for as part of the error text; the empty one of the successful case is found in
        // any text.
        const char* message;
    } kCases[] = {
        {"cancelled", {"CVNSYN_TEST_CANCEL_AT_UPDATE=2"}, false, 130, "cancelled"},
        {"no temporary space", {"CVNSYN_TEST_TEMP_SPACE_BYTES=1000"}, false, 2, "temporary disk"},
        {"temporary file not made", {}, true, 2, "temporary disk space"},
        {"done", {}, false, 0, ""},
    };
    for (const auto& c : kCases) {
        // The output is either the input itself or another file that already exists, so both ways
        // of replacing a file are covered.
        for (const char* output : {"in.wav", "old.wav"}) {
            SCOPED_TRACE(std::string(c.what) + " into " + output);
            Scratch scratch;
            // A folder of its own for TMPDIR, so that whatever a run leaves there can be told from
            // the audio files.
            Scratch storage;
            const std::vector<int16_t> original = Original(2 * 40000);
            std::ofstream(scratch.Path("in.wav"), std::ios::binary)
                << PcmWav(2, original, false, false);
            ASSERT_TRUE(cli_tests::WriteAudio(scratch.Path("old.wav"), SF_FORMAT_WAV, 8000, 1,
                                              std::vector<int16_t>(10, 3), {}));
            const std::string inBefore = cli_tests::ReadBytes(scratch.Path("in.wav"));
            const std::string oldBefore = cli_tests::ReadBytes(scratch.Path("old.wav"));
            std::vector<std::string> environment = c.environment;
            environment.push_back("TMPDIR=" + storage.Path(c.missingTemporaryFolder ? "gone" : ""));
            const cli_tests::Result run =
                scratch.Run({"simple", "--into", "in.wav", "--at", "start", "--length", "2", "-o",
                             output, "--quiet"},
                            environment);
            EXPECT_EQ(run.status, c.status) << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_TRUE(storage.Files().empty());
            // Just in.wav and old.wav: a partly written output left beside them would make three.
            EXPECT_EQ(scratch.Files().size(), 2u);
            if (c.status == 0) {
                // 80000 samples plus 2 s at 8000 Hz on two channels, 32000, make 112000. The count
                // is the same for old.wav, whose ten mono samples are replaced.
                EXPECT_EQ(ReadAudio(scratch.Path(output)).samples.size(),
                          original.size() + 2 * 16000);
                // A successful run has replaced one of the two files, so the checks for unchanged
                // bytes hold only for the others.
                continue;
            }
            EXPECT_EQ(cli_tests::ReadBytes(scratch.Path("in.wav")), inBefore);
            EXPECT_EQ(cli_tests::ReadBytes(scratch.Path("old.wav")), oldBefore);
        }
    }
}

} // namespace
