// cvnsyn dtmf end to end: what the dialog's controls take from the command
// line, checked by frame counts, by the fade's own arithmetic, and by decoding
// the tones with independent decoders.
#include "cli/cli_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cli_tests::Audio;
using cli_tests::ReadAudio;
using cli_tests::Scratch;

// Runs the command-line program in a scratch directory, then judges the WAV it leaves there. A
// run's exit status is asserted before its file is opened, so a failed render is reported with its
// error text instead of as a wrong sample count. The decoding test hands the rendered files to
// external programs by bare name through the same Scratch. HasProgram lets that test be skipped
// where they are missing: the shell's command -v exits with 0 when it finds the name.
bool HasProgram(const Scratch& scratch, const std::string& name) {
    return scratch.Shell("command -v " + name).status == 0;
}

// At 8000 Hz: a tone or break of 0.05 s is 400 frames, a pause of 0.1 s 800.
TEST(CvnsynDtmf, TakesEveryValueThroughTheDialog) {
    const struct {
        const char* what;
        std::vector<std::string> words;
        // A key costs its tone plus its break, 400 + 400 = 800 frames, while a pause adds just its
        // own length: "1,2" with --pause 0.1 gives 2 * 800 + 800 = 2400. A character that is
        // dropped adds nothing, so "12D" in MF gives 1600.
        size_t frames;
    } kCases[] = {
        {"keys only", {"123"}, 3 * 800},
        {"the pause character", {"--pause", "0.1", "1,2"}, 2 * 800 + 800},
        {"no pause character", {"--pause", "0.1", "--pause-character", "", "1,2"}, 2 * 800},
        {"another pause character, the dial string upper-cased",
         {"--pause", "0.1", "--pause-character", "P", "1p2"},
         2 * 800 + 800},
        {"MF has no D", {"--style", "mf", "12D"}, 2 * 800},
        {"DTMF has", {"--style", "dtmf", "12D"}, 3 * 800},
        {"letters are typed in upper case", {"--style", "mf", "abc"}, 3 * 800},
        {"the edit keeps 80 characters", {std::string(85, '5')}, 80 * 800},
        {"a preset, then a value",
         {"--preset", "Mary had a little lamb", "--tone", "0.05"},
         25 * 800 + 4 * 1600},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // A fresh directory per case keeps an earlier t.wav from standing in for one that was not
        // written.
        Scratch scratch;
        std::vector<std::string> words = {"dtmf",    "--rate", "8000",    "--tone", "0.05",
                                          "--break", "0.05",   "--quiet", "-o",     "t.wav"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const cli_tests::Result run = scratch.Run(words);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadAudio(scratch.Path("t.wav")).samples.size(), c.frames);
    }
}

// The check box follows --fade and --no-fade whatever it showed before: a
// faded second frame is the unfaded one times 1/64, truncated.
TEST(CvnsynDtmf, SetsTheFadeCheckBox) {
    Scratch scratch;
    std::vector<int16_t> rendered[2];
    const char* options[2] = {"--fade", "--no-fade"};
    for (int i = 0; i < 2; ++i) {
        const cli_tests::Result run = scratch.Run({"dtmf", "--rate", "8000", "--amplitude", "0",
                                                   options[i], "--quiet", "5", "-o", "f.wav"});
        ASSERT_EQ(run.status, 0) << run.err;
        rendered[i] = ReadAudio(scratch.Path("f.wav")).samples;
    }
    ASSERT_EQ(rendered[0].size(), rendered[1].size());
    ASSERT_GT(rendered[1].size(), 2u);
    // With a zero here the 1/64 comparison below would hold for silence too.
    EXPECT_NE(rendered[1][1], 0);
    EXPECT_EQ(rendered[0][1], rendered[1][1] / 64);
    // By frame 100 the fade-in is over, so both renderings must agree again.
    EXPECT_EQ(rendered[0][100], rendered[1][100]);
}

TEST(CvnsynDtmf, DecodesAsTheKeysDialled) {
    Scratch scratch;
    if (!HasProgram(scratch, "multimon-ng") || !HasProgram(scratch, "dtmf2num")) {
        GTEST_SKIP() << "multimon-ng or dtmf2num is not installed";
    }
    ASSERT_EQ(scratch
                  .Run({"dtmf", "--rate", "22050", "--tone", "0.08", "--break", "0.08", "--quiet",
                        "159*#0abcd", "-o", "dtmf.wav"})
                  .status,
              0);
    // The whole output is compared, so a missed, doubled or extra key fails; the lower-case abcd
    // must come back as A to D.
    const cli_tests::Result dtmf = scratch.Shell("multimon-ng -q -a DTMF -t wav dtmf.wav");
    EXPECT_EQ(dtmf.out, "DTMF: 1\nDTMF: 5\nDTMF: 9\nDTMF: *\nDTMF: #\nDTMF: 0\nDTMF: A\nDTMF: "
                        "B\nDTMF: C\nDTMF: D\n");

    ASSERT_EQ(scratch
                  .Run({"dtmf", "--rate", "8000", "--style", "mf", "--quiet", "1234567890ABC*#",
                        "-o", "mf.wav"})
                  .status,
              0);
    // The dial string leaves out D, which the MF style drops. The decoder's report is searched for
    // one line instead of being compared whole.
    const cli_tests::Result mf = scratch.Shell("dtmf2num mf.wav");
    EXPECT_NE(mf.out.find("MF numbers:    1234567890ABC*#\n"), std::string::npos) << mf.out;
}

} // namespace
