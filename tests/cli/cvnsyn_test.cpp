// cvnsyn end to end: renders read back and compared sample for sample with the
// oscillators' formulas, insertion into existing files with their markers,
// standard output, presets, and runs that must leave nothing behind.
#include "cli/cli_harness.h"

#include <sndfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using cli_tests::Audio;
using cli_tests::ReadAudio;
using cli_tests::Scratch;

// Runs cvnsyn on real files in Scratch folders and reads the results back through libsndfile.
// Expected samples are computed in the test, by the harness's Sine, Square and GainOf or by a
// loop, and compared one by one with the file's. These helpers take whole numbers: frequency in
// hundredths of a hertz, level in tenths of a decibel, and a gain of 1000000000 for 0 dB. The
// other tests check where audio and markers land after an insertion, that failed or cancelled runs
// leave the folder as it was, and the exact text of listings and messages.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The frame counts follow from length times rate: 0.5 s at 8000 Hz is 4000 frames, 0.1 s at 44100
// Hz is 4410, 0.01 s at 48000 Hz is 480. A level of -inf is no error but gives silence of the full
// length, here 0.02 s or 160 zeros.
TEST(Cvnsyn, RendersASineAndASquareAsTheOscillatorsDefineThem) {
    const struct {
        std::vector<std::string> words;
        int rate;
        int channels;
        // The samples of one channel. A stereo render carries the same signal in both, so the
        // two-channel row is compared with this doubled.
        std::vector<int16_t> mono;
    } kCases[] = {
        {{"simple", "--rate", "8000", "--frequency", "440", "--length", "0.5", "--amplitude", "0"},
         8000,
         1,
         cli_tests::Sine(8000, 44000, 1000000000, 4000)},
        {{"simple", "--shape", "sine", "--frequency", "1000", "--length", "0.1", "--amplitude",
          "-12.5", "--rate", "44100"},
         44100,
         1,
         cli_tests::Sine(44100, 100000, cli_tests::GainOf(-125), 4410)},
        {{"simple", "--shape", "square", "--frequency", "1000", "--length", "0.01", "--amplitude",
          "-6", "--rate", "48000", "--channels", "2"},
         48000,
         2,
         cli_tests::Square(48000, 100000, cli_tests::GainOf(-60), 480)},
        {{"simple", "--shape", "square", "--frequency", "300", "--length", "0.02", "--amplitude",
          "-inf", "--rate", "8000"},
         8000,
         1,
         std::vector<int16_t>(160, 0)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.words[2]);
        Scratch scratch;
        std::vector<std::string> words = c.words;
        words.insert(words.end(), {"--quiet", "-o", "out.wav"});
        const cli_tests::Result run = scratch.Run(words);
        ASSERT_EQ(run.status, 0) << run.err;
        // With --quiet and no value changed, a successful run has nothing to say once
        // WithoutPlayedFrequencies has been applied.
        EXPECT_EQ(cli_tests::WithoutPlayedFrequencies(run.err), "");
        const Audio audio = ReadAudio(scratch.Path("out.wav"));
        EXPECT_EQ(audio.rate, c.rate);
        EXPECT_EQ(audio.channels, c.channels);
        EXPECT_EQ(audio.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(audio.samples, c.channels == 2 ? cli_tests::Doubled(c.mono) : c.mono);
    }
}

// --seed fixes the tick count that seeds the noise: the runtime's 15-bit
// generator (state x 214013 + 2531011, bits 16-30) through the one-pole
// low-pass of the noise shape.
TEST(Cvnsyn, SeedsTheNoise) {
    const uint32_t kSeed = 12345;
    // The decay of the filter for one sample. 300000 is 3000 Hz in hundredths and 0.062831853 is 2
    // pi / 100, so the exponent is about -2.356 and d about 0.095.
    const double d = std::exp(-0.062831853 * 300000 / 8000.0);
    std::vector<int16_t> expected;
    // The state is unsigned so that the multiplication wraps modulo 2 to the 32nd, as the
    // generator needs; signed overflow would be undefined.
    uint32_t state = kSeed;
    double previous = 0.0;
    for (int i = 0; i < 80; ++i) {
        state = state * 214013u + 2531011u;
        // Stretches the 15-bit value, 0 to 32767, to the even numbers from -32768 to 32766. For
        // the first sample the state becomes 2644521496, its bits give 7584, and x is 15168 -
        // 32768 = -17600.
        const int32_t x = 2 * static_cast<int32_t>((state >> 16) & 0x7FFF) - 32768;
        // The cast drops the fraction towards zero: the first sample is -17600 x 0.90522 =
        // -15931.9, kept as -15931 where rounding would give -15932.
        const int32_t y = static_cast<int32_t>(x * (1.0 - d) + d * previous);
        // The shortened whole number is fed back, not the exact product. Carrying the fraction
        // along would change later samples and break the exact comparison.
        previous = y;
        // The cast loses nothing: y is a weighted mean of x and the previous value, with weights
        // that add up to 1, so it stays in the 16-bit range.
        expected.push_back(static_cast<int16_t>(y));
    }
    Scratch scratch;
    // Two runs with one seed must both match the formula, so neither the clock nor an earlier run
    // may have a part in the noise.
    for (const char* name : {"a.wav", "b.wav"}) {
        const cli_tests::Result run = scratch.Run(
            {"simple", "--rate", "8000", "--shape", "noise", "--frequency", "3000", "--length",
             "0.01", "--amplitude", "0", "--seed", "12345", "--quiet", "-o", name});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadAudio(scratch.Path(name)).samples, expected) << name;
    }
}

// The default record (1 s of 60 Hz at -12 dB at the end), in every format
// that the extension names.
TEST(Cvnsyn, WritesTheFormatOfTheExtension) {
    // The upper-case "a.AIF" shows that the extension is matched in any case and that .aif and
    // .aiff name the same format.
    const struct {
        const char* name;
        int format;
    } kCases[] = {
        {"a.wav", SF_FORMAT_WAV},  {"a.flac", SF_FORMAT_FLAC}, {"a.aiff", SF_FORMAT_AIFF},
        {"a.AIF", SF_FORMAT_AIFF}, {"a.au", SF_FORMAT_AU},     {"a.caf", SF_FORMAT_CAF},
        {"a.w64", SF_FORMAT_W64},
    };
    // In the helpers' units: 60 Hz is 6000 and -12 dB is -120. The rate equals the frame count
    // because the render lasts one second.
    const std::vector<int16_t> expected =
        cli_tests::Sine(11025, 6000, cli_tests::GainOf(-120), 11025);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const cli_tests::Result run = scratch.Run({"simple", "--rate", "11025", "-o", c.name});
        ASSERT_EQ(run.status, 0) << run.err;
        // The run has no --quiet, so its summary must give the frame count on standard error.
        EXPECT_TRUE(Contains(run.err, "11025 frames inserted")) << run.err;
        const Audio audio = ReadAudio(scratch.Path(c.name));
        // The container changes with the name but the samples are 16-bit PCM in each, so one
        // expected vector serves all rows without any tolerance.
        EXPECT_EQ(audio.format, c.format | SF_FORMAT_PCM_16);
        EXPECT_EQ(audio.samples, expected);
        EXPECT_EQ(scratch.Files(), std::vector<std::string>{c.name});
    }
}

// Insertion into an existing file keeps every original sample and marker, the
// ones at or after the insertion moved by its length.
TEST(Cvnsyn, InsertsIntoAFileKeepingSamplesAndMarkers) {
    const struct {
        const char* name;
        int format;
        int channels;
        std::vector<std::string> where;
        // The frame at which the new audio should begin; "end" is 300, the length of the input.
        int32_t start;
    } kCases[] = {
        {"in.wav", SF_FORMAT_WAV, 1, {"--at", "cursor", "--cursor", "100"}, 100},
        {"in.wav", SF_FORMAT_WAV, 2, {"--at", "start"}, 0},
        {"in.wav", SF_FORMAT_WAV, 2, {"--at", "end"}, 300},
        {"in.aiff", SF_FORMAT_AIFF, 1, {"--at", "cursor", "--cursor", "250"}, 250},
    };
    // Some markers sit exactly on an insertion point (0, 100, 250) and one on the last frame, 299,
    // so that an off-by-one in the shift shows. With the cursor at 100, 0 and 50 stay while 100,
    // 250 and 299 become 180, 330 and 379.
    const std::vector<uint32_t> markers = {0, 50, 100, 250, 299};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.where.back());
        Scratch scratch;
        std::vector<int16_t> original;
        for (int i = 0; i < 300 * c.channels; ++i) {
            // A rising ramp gives each sample its own value, so a lost, repeated or swapped one is
            // found. The highest, 599 x 37 - 5000 = 17163, still fits 16 bits.
            original.push_back(static_cast<int16_t>(i * 37 - 5000));
        }
        ASSERT_TRUE(cli_tests::WriteAudio(scratch.Path(c.name), c.format, 8000, c.channels,
                                          original, markers));
        std::vector<std::string> words = {
            "simple",   "--into", c.name,        "--shape", "square",  "--frequency", "1000",
            "--length", "0.01",   "--amplitude", "0",       "--quiet", "-o",          "out.wav"};
        words.insert(words.end(), c.where.begin(), c.where.end());
        const cli_tests::Result run = scratch.Run(words);
        ASSERT_EQ(run.status, 0) << run.err;
        const Audio audio = ReadAudio(scratch.Path("out.wav"));
        // Positions count frames while the vector holds interleaved samples, hence the factor of
        // channels here and for the tail below.
        std::vector<int16_t> expected(original.begin(), original.begin() + c.start * c.channels);
        // 0.01 s at the input's 8000 Hz makes 80 frames, each value written once for every
        // channel. No --rate is given: the file sets it.
        for (int16_t value : cli_tests::Square(8000, 100000, 1000000000, 80)) {
            expected.insert(expected.end(), static_cast<size_t>(c.channels), value);
        }
        expected.insert(expected.end(), original.begin() + c.start * c.channels, original.end());
        EXPECT_EQ(audio.rate, 8000);
        EXPECT_EQ(audio.samples, expected);
        std::vector<uint32_t> moved;
        for (uint32_t marker : markers) {
            // A marker exactly at the insertion point moves with the audio it marked, so the
            // comparison includes equality.
            moved.push_back(marker >= static_cast<uint32_t>(c.start) ? marker + 80 : marker);
        }
        EXPECT_EQ(audio.markers, moved);
    }
}

// With --into and -o naming the same file, the file is replaced when complete
// and nothing else is left in its folder.
TEST(Cvnsyn, ReplacesTheInputFileInPlace) {
    Scratch scratch;
    const std::vector<int16_t> original(100, 1234);
    ASSERT_TRUE(
        cli_tests::WriteAudio(scratch.Path("take.wav"), SF_FORMAT_WAV, 8000, 1, original, {40}));
    const cli_tests::Result run = scratch.Run(
        {"simple", "--into", "take.wav", "--at", "start", "--length", "0.002", "--shape", "square",
         "--frequency", "2000", "--amplitude", "0", "--quiet", "-o", "take.wav"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Audio audio = ReadAudio(scratch.Path("take.wav"));
    // 0.002 s at 8000 Hz is 16 new frames, and the 100 originals follow them. Had the output been
    // opened over take.wav before it was read, they would be gone.
    std::vector<int16_t> expected = cli_tests::Square(8000, 200000, 1000000000, 16);
    expected.insert(expected.end(), original.begin(), original.end());
    EXPECT_EQ(audio.samples, expected);
    // The marker moves by the length of the insertion: 40 + 16 = 56.
    EXPECT_EQ(audio.markers, std::vector<uint32_t>{56});
    EXPECT_EQ(scratch.Files(), std::vector<std::string>{"take.wav"});
}

// "-o -": a complete WAV on standard output, its sizes exact.
TEST(Cvnsyn, WritesAWavStreamOnStandardOutput) {
    Scratch scratch;
    ASSERT_TRUE(cli_tests::WriteAudio(scratch.Path("in.wav"), SF_FORMAT_WAV, 8000, 2,
                                      std::vector<int16_t>(20, 7), {3}));
    const cli_tests::Result run =
        scratch.Run({"simple", "--into", "in.wav", "--at", "start", "--shape", "square",
                     "--frequency", "1000", "--length", "0.01", "--amplitude", "0", "-o", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& bytes = run.out;
    // Stops the test early if there is not even a plain 44-byte header, since the reads below do
    // not check their bounds.
    ASSERT_GE(bytes.size(), 44u);
    // Copies four bytes as they lie in memory, whatever their alignment. RIFF sizes are
    // little-endian, so the value is right on a little-endian machine.
    auto word = [&bytes](size_t at) {
        uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own eight bytes, the tag and the size field.
    EXPECT_EQ(word(4), bytes.size() - 8);
    // Searches from the back, as the data chunk is expected to come last in the stream.
    const size_t data = bytes.rfind("data");
    ASSERT_NE(data, std::string::npos);
    // 80 new frames and the input's 10, times 2 channels, times 2 bytes: 360.
    EXPECT_EQ(word(data + 4), (80u + 10u) * 2u * 2u);
    // The data runs to the last byte, so nothing may follow it; the marker read back below must
    // therefore be stored ahead of the data.
    EXPECT_EQ(data + 8 + word(data + 4), bytes.size());
    // And libsndfile reads it as the same audio, marker moved.
    std::ofstream(scratch.Path("copy.wav"), std::ios::binary) << bytes;
    const Audio audio = ReadAudio(scratch.Path("copy.wav"));
    std::vector<int16_t> expected =
        cli_tests::Doubled(cli_tests::Square(8000, 100000, 1000000000, 80));
    expected.insert(expected.end(), 20, 7);
    EXPECT_EQ(audio.samples, expected);
    // The marker at 3 moves by the 80 inserted frames.
    EXPECT_EQ(audio.markers, std::vector<uint32_t>{83});
}

// Runs that must fail with one message, status 2, and leave no file.
TEST(Cvnsyn, RejectsBadInputLeavingNothing) {
    // Rows are run as they stand, with no output words added, since a missing or unusable output
    // is itself among the cases. The number with many zeros is refused for its length although its
    // value is 1, and the triangle at 1500 Hz is above an eighth of 8000 Hz.
    const struct {
        std::vector<std::string> words;
        const char* message;
    } kCases[] = {
        {{"simple", "--frobnicate", "-o", "x.wav"}, "unknown option '--frobnicate'"},
        {{"simple", "--frequency", "abc", "-o", "x.wav"}, "--frequency: 'abc' is not a number"},
        {{"simple", "--length", "1e3", "-o", "x.wav"}, "is not a number"},
        {{"simple", "--length", "00000000000000000001", "-o", "x.wav"}, "longer than the 19"},
        {{"simple", "--amplitude", "loud", "-o", "x.wav"}, "not a level in decibels"},
        {{"simple", "--shape", "circle", "-o", "x.wav"}, "'circle' is not one of sine, square"},
        {{"simple", "--preset", "Nope", "-o", "x.wav"}, "no built-in or saved preset named"},
        {{"simple", "--preset", "4", "-o", "x.wav"}, "no built-in preset in row 4"},
        {{"simple", "--rate", "0", "-o", "x.wav"}, "--rate: 0 is out of range"},
        {{"simple", "--rate", "44.1", "-o", "x.wav"}, "not a whole number"},
        {{"simple", "--channels", "3", "-o", "x.wav"}, "--channels: 3 is out of range"},
        {{"simple", "--at", "middle", "-o", "x.wav"}, "'middle' is not one of start, end, cursor"},
        {{"simple", "--into", "missing.wav", "-o", "x.wav"}, "missing.wav"},
        {{"simple", "--into", "notes.txt", "-o", "x.wav"}, "notes.txt"},
        {{"simple", "--into", ".", "-o", "x.wav"}, ".: is a folder"},
        {{"simple", "--into", "notes.txt", "--rate", "8000", "-o", "x.wav"}, "come from the file"},
        {{"simple", "-o", "x.xyz"}, "'.xyz' is not a format"},
        {{"simple", "--rate", "700000", "-o", "x.flac"},
         "FLAC cannot hold 700000 Hz mono 16-bit audio"},
        {{"simple", "-o", "noextension"}, "no extension"},
        {{"simple", "-o", "no/such/folder/x.wav"}, "cannot write no/such/folder/x.wav"},
        {{"simple"}, "no output"},
        {{"simple", "stray", "-o", "x.wav"}, "unexpected 'stray'"},
        {{"simple", "--save-preset", "", "-o", "x.wav"}, "--save-preset: a preset name"},
        {{"simple", "--rate", "8000", "--shape", "triangle", "--frequency", "1500", "-o", "x.wav"},
         "The triangle wave cannot be generated at a sample rate of 8,000 Hz"},
        {{"dtmf", "--pause-character", "ab", "-o", "x.wav"}, "--pause-character"},
        {{"bogus"}, "unknown command 'bogus'"},
    };
    for (const auto& c : kCases) {
        // Some rows are a single word, so the label falls back to the command.
        SCOPED_TRACE(c.words.size() > 1 ? c.words[1] : c.words[0]);
        Scratch scratch;
        // Serves as an --into file that is no audio, and in every row as a bystander that has to
        // survive as the folder's only file.
        std::ofstream(scratch.Path("notes.txt")) << "not audio\n";
        const cli_tests::Result run = scratch.Run(c.words);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("cvnsyn: ", 0), 0u) << run.err;
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(scratch.Files(), std::vector<std::string>{"notes.txt"});
    }
}

// A cancel during the render (as Ctrl-C makes it) leaves no output and no
// temporary file, and an existing target as it was.
TEST(Cvnsyn, CancelledRunLeavesNoFile) {
    // Cancels at the first and at the third update, so that the clean-up is tested at two points
    // of the run.
    for (const char* report : {"1", "3"}) {
        Scratch scratch;
        ASSERT_TRUE(cli_tests::WriteAudio(scratch.Path("keep.wav"), SF_FORMAT_WAV, 8000, 1,
                                          std::vector<int16_t>(10, 5), {}));
        // Read before the run, because the file is both input and target: the comparison has to be
        // with its state before the cancel.
        const std::string before = cli_tests::ReadBytes(scratch.Path("keep.wav"));
        const cli_tests::Result run =
            scratch.Run({"simple", "--into", "keep.wav", "--length", "1", "-o", "keep.wav"},
                        {std::string("CVNSYN_TEST_CANCEL_AT_UPDATE=") + report});
        // 130 is the shell's usual status for a program ended by Ctrl-C, 128 plus signal number 2;
        // it keeps a cancel apart from an error, which gives 2.
        EXPECT_EQ(run.status, 130);
        EXPECT_TRUE(Contains(run.err, "cancelled")) << run.err;
        EXPECT_EQ(cli_tests::ReadBytes(scratch.Path("keep.wav")), before);
        EXPECT_EQ(scratch.Files(), std::vector<std::string>{"keep.wav"});
    }
}

// No temporary space: the plug-in's own message, status 2, nothing written.
TEST(Cvnsyn, ReportsThePlugInsMessage) {
    Scratch scratch;
    const cli_tests::Result run =
        scratch.Run({"simple", "-o", "x.wav"}, {"CVNSYN_TEST_TEMP_SPACE_BYTES=1000"});
    EXPECT_EQ(run.status, 2);
    // Compared whole, so the message stands alone after the program's name.
    EXPECT_EQ(run.err, "cvnsyn: You don't have enough temporary disk space to complete the "
                       "operation.\n");
    EXPECT_TRUE(scratch.Files().empty());
}

// Presets: built-in by name or row, saved ones by name, and the listing.
TEST(Cvnsyn, UsesListsAndSavesPresets) {
    // One folder serves the whole test, as its store has to last from run to run. The first
    // listing must come before anything is saved, or "(none)" would not be there.
    Scratch scratch;
    const cli_tests::Result listed = scratch.Run({"presets", "simple"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "Simple... (cvnsyn simple)\n"
                          "  built-in:\n"
                          "    0   (default)\n"
                          "    1   440 Hz sync tone (5 seconds)\n"
                          "    2   1 kHz sync tone (5 seconds)\n"
                          "    3   Middle C reference (3 seconds)\n"
                          "  saved:\n"
                          "    (none)\n");

    // The order of the rows matters: "short kHz" and "42" are saved by one row and loaded by the
    // next. A saved preset holds the values after the options were applied: row 2 cut to 0.25 s at
    // 0 dB comes back as 2000 frames at full level. "42" is loaded by name because the built-in
    // rows end at 3.
    const struct {
        std::vector<std::string> words;
        size_t frames;
        // Only the first 16 samples, enough to tell frequency and level; the frame count covers
        // the length.
        std::vector<int16_t> head;
    } kCases[] = {
        {{"--preset", "3"}, 24000, cli_tests::Sine(8000, 26163, cli_tests::GainOf(-120), 16)},
        {{"--preset", "1 kHz sync tone (5 seconds)"},
         40000,
         cli_tests::Sine(8000, 100000, cli_tests::GainOf(-120), 16)},
        {{"--preset", "2", "--length", "0.25", "--amplitude", "0", "--save-preset", "short kHz"},
         2000,
         cli_tests::Sine(8000, 100000, 1000000000, 16)},
        {{"--preset", "short kHz"}, 2000, cli_tests::Sine(8000, 100000, 1000000000, 16)},
        {{"--length", "0.5", "--save-preset", "42"},
         4000,
         cli_tests::Sine(8000, 6000, cli_tests::GainOf(-120), 16)},
        {{"--preset", "42"}, 4000, cli_tests::Sine(8000, 6000, cli_tests::GainOf(-120), 16)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.words[1]);
        std::vector<std::string> words = {"simple", "--rate", "8000", "--quiet", "-o", "p.wav"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const cli_tests::Result run = scratch.Run(words);
        ASSERT_EQ(run.status, 0) << run.err;
        const Audio audio = ReadAudio(scratch.Path("p.wav"));
        EXPECT_EQ(audio.samples.size(), c.frames);
        // This form of std::equal reads as many samples as head holds, so the file needs at least
        // 16.
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), audio.samples.begin()));
    }
    const cli_tests::Result saved = scratch.Run({"presets", "simple"});
    // Saved presets are listed in the order they were saved; sorted by name, "42" would come
    // first.
    EXPECT_TRUE(Contains(saved.out, "  saved:\n    short kHz\n    42\n")) << saved.out;
}

// The whole table is compared, so a change to a column width, an id or a description has to be
// made here as well.
TEST(Cvnsyn, ListsTheToolTable) {
    Scratch scratch;
    const cli_tests::Result run = scratch.Run({"tools"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Corvane Synthesis Plug-In 4.5 build 329\n"
              "row  command  menu                           tool id description\n"
              "0    simple   Synthesis > Simple...          319     Generates simple waveforms.\n"
              "1    fm       Synthesis > FM...              318     Generates multi-operator "
              "(additive) frequency modulated waveforms.\n"
              "2    dtmf     Synthesis > DTMF/MF Tones...   317     Generates DTMF or MF "
              "compliant telephone dial tones.\n");
}

// Help that is asked for goes to standard output with status 0. A run without a command gets the
// usage on standard error with status 2, so a script can tell the two apart.
TEST(Cvnsyn, HelpForEveryCommand) {
    Scratch scratch;
    for (const char* command : {"simple", "dtmf", "fm", "presets", "tools"}) {
        SCOPED_TRACE(command);
        const cli_tests::Result run = scratch.Run({command, "--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind(std::string("usage: cvnsyn ") + command, 0), 0u) << run.out;
        // Every {name} of the tools' field help filled in.
        EXPECT_EQ(run.out.find_first_of("{}"), std::string::npos) << run.out;
    }
    const cli_tests::Result bare = scratch.Run({});
    EXPECT_EQ(bare.status, 2);
    EXPECT_TRUE(Contains(bare.err, "usage: cvnsyn COMMAND"));
}

} // namespace
