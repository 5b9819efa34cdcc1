// cvnsyn fm end to end: every preset renders, every value of an operator
// passes through the dialog (read back from the preset it saves), a lone
// sine equals the Simple tool's, and what the dialog cannot take is refused
// with nothing written.
#include "cli/cli_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cli_tests::ReadAudio;
using cli_tests::ReadBytes;
using cli_tests::Scratch;

// The expected length is not repeated here but taken from the command line that "presets fm"
// prints for the preset, so the test follows the presets when a length changes.
TEST(CvnsynFm, RendersEveryPresetForItsLength) {
    Scratch scratch;
    // Presets are named by their row, 0 to 17; a preset added beyond these is not covered until
    // the bound is raised.
    for (int row = 0; row < 18; ++row) {
        SCOPED_TRACE(row);
        const cli_tests::Result shown = scratch.Run({"presets", "fm", std::to_string(row)});
        ASSERT_EQ(shown.status, 0) << shown.err;
        const size_t at = shown.out.find("--length ");
        ASSERT_NE(at, std::string::npos) << shown.out;
        // Skips the 9 characters of "--length " and lets stod stop at the first character that is
        // not part of the number.
        const double seconds = std::stod(shown.out.substr(at + 9));
        const cli_tests::Result run = scratch.Run(
            {"fm", "--preset", std::to_string(row), "--rate", "8000", "--quiet", "-o", "p.wav"});
        ASSERT_EQ(run.status, 0) << run.err;
        const cli_tests::Audio audio = ReadAudio(scratch.Path("p.wav"));
        // The frame count is cut down to a whole number, so the small addition saves a product
        // that falls a hair below one in floating point. Comparing samples with frames also
        // requires the output to be mono.
        EXPECT_EQ(audio.samples.size(), static_cast<size_t>(8000 * seconds + 1e-9));
        // One sample other than zero is enough: this guards against a preset that renders the
        // right length of silence.
        bool sounds = false;
        for (int16_t sample : audio.samples) {
            sounds = sounds || sample != 0;
        }
        EXPECT_TRUE(sounds);
    }
}

// What the dialog kept of each value, read back from the preset it saved.
TEST(CvnsynFm, TakesEveryOperatorValueThroughTheDialog) {
    Scratch scratch;
    // Starts from preset 0 and overrides it, with the operators given out of order and the keys of
    // operator 3 in another order than they are printed. Operator 2 is left alone on purpose: only
    // the edited ones are checked below.
    const cli_tests::Result run =
        scratch.Run({"fm",
                     "--preset",
                     "0",
                     "--configuration",
                     "9",
                     "--length",
                     "0.75",
                     "--at",
                     "start",
                     "--operator",
                     "3:envelope=0:10/100:90/500:0,feedback=12.3,shape=saw,frequency=220.5,"
                     "amplitude=-6.5",
                     "--operator",
                     "4:shape=absolute-sine,frequency=0,amplitude=-inf",
                     "--operator",
                     "1:frequency=1000",
                     "--save-preset",
                     "mine",
                     "--quiet",
                     "-o",
                     "m.wav"});
    ASSERT_EQ(run.status, 0) << run.err;
    const cli_tests::Result shown = scratch.Run({"presets", "fm", "mine"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The preset is printed with its keys in a fixed order, shape, frequency, amplitude, feedback,
    // envelope, whatever order they were given in. Fragments that end in a comma leave the values
    // after it unchecked, since the command did not set them.
    for (const char* expected : {
             "configuration 9: (2 + 3 + 4) → 1; operators 1, 2, 3, 4 in use",
             "cvnsyn fm --configuration 9 --length 0.75 --at start",
             "--operator 3:shape=saw,frequency=220.5,amplitude=-6.5,feedback=12.3,"
             "envelope=0:10/100:90/500:0",
             "--operator 4:shape=absolute-sine,frequency=0,amplitude=-inf,",
             "--operator 1:shape=sine,frequency=1000,",
         }) {
        EXPECT_NE(shown.out.find(expected), std::string::npos) << expected << "\n" << shown.out;
    }
    // 0.75 s at the default 44100 Hz is 33075 frames, so the length reached the render as well as
    // the preset.
    EXPECT_EQ(ReadAudio(scratch.Path("m.wav")).samples.size(), 33075u);
}

// The configuration is set before any operator, wherever it is given: an
// operator it enables takes its values, and no other operator does.
TEST(CvnsynFm, SetsTheConfigurationBeforeTheOperators) {
    Scratch scratch;
    // Operator 4 is edited before the option that brings it into use. Applied strictly from left
    // to right, the edit could meet a configuration that does not have this operator.
    const cli_tests::Result run =
        scratch.Run({"fm", "--operator", "4:amplitude=-50,frequency=123", "--configuration", "13",
                     "--save-preset", "late", "--quiet", "-o", "l.wav"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Lines that tell the frequencies played are set aside; anything left would be a warning that
    // a value was changed or dropped.
    EXPECT_EQ(cli_tests::WithoutPlayedFrequencies(run.err), "");
    const cli_tests::Result shown = scratch.Run({"presets", "fm", "late"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // Operator 1 was not named, so it must show neither 123 Hz nor -50 dB. That would reveal an
    // edit that landed on the wrong operator.
    EXPECT_NE(shown.out.find("--operator 1:shape=sine,frequency=440,amplitude=-12.0,"),
              std::string::npos)
        << shown.out;
    EXPECT_NE(shown.out.find("--operator 4:shape=sine,frequency=123,amplitude=-50.0,"),
              std::string::npos)
        << shown.out;
}

// A self-contained sine without feedback at a steady full envelope is the
// Simple tool's sine.
TEST(CvnsynFm, ALoneSineIsTheSimpleToolsSine) {
    Scratch scratch;
    // Every value that could bend the sine is given: no feedback, and an envelope at 100 from
    // position 0 to 500, which is the whole length. Left out, they would come from the dialog's
    // settings and the two files could differ.
    ASSERT_EQ(scratch
                  .Run({"fm", "--configuration", "1", "--length", "0.1", "--operator",
                        "1:shape=sine,frequency=440,amplitude=-6,feedback=0,envelope=0:100/500:100",
                        "--rate", "22050", "--quiet", "-o", "fm.wav"})
                  .status,
              0);
    ASSERT_EQ(scratch
                  .Run({"simple", "--shape", "sine", "--frequency", "440", "--length", "0.1",
                        "--amplitude", "-6", "--rate", "22050", "--quiet", "-o", "simple.wav"})
                  .status,
              0);
    // Whole files are compared, so the header must agree as well as the 2205 samples. The
    // comparison is a bool to keep binary data out of the failure message.
    EXPECT_TRUE(ReadBytes(scratch.Path("fm.wav")) == ReadBytes(scratch.Path("simple.wav")));
}

// What the validation changed is told, with the value used; what it kept is not.
TEST(CvnsynFm, WarnsOfTheValuesTheDialogChanged) {
    Scratch scratch;
    // Mixes values that must be changed with others that must pass. At 8000 Hz the frequency limit
    // is 4000, half the rate, so 5000 is lowered while 3999.99 stays; likewise an amplitude of 3
    // becomes 0 while -0.5 stays.
    const cli_tests::Result run =
        scratch.Run({"fm", "--rate", "8000", "--length", "70", "--configuration", "2", "--operator",
                     "1:frequency=5000,envelope=0:100/300:50,amplitude=-0.5", "--operator",
                     "2:amplitude=3,frequency=3999.99", "--quiet", "-o", "w.wav"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The entire error output is compared, so a missing warning, an extra one or another order
    // fails. It also shows that --quiet does not silence warnings.
    EXPECT_EQ(run.err,
              "cvnsyn: warning: --length 70: out of the dialog's range; it used 60 s\n"
              "cvnsyn: warning: --operator 1: frequency=5000: out of the dialog's range; it used "
              "4000 Hz\n"
              "cvnsyn: warning: --operator 1: the envelope's last point moved to position 500 "
              "(the end of the length)\n"
              "cvnsyn: warning: --operator 2: amplitude=3: out of the dialog's range; it used 0 "
              "dB\n");
    // 60 s at 8000 Hz: the render uses the length the warning names, not the 70 s asked for.
    EXPECT_EQ(ReadAudio(scratch.Path("w.wav")).samples.size(), 480000u);
}

// The cases cover two kinds of refusal: words that cannot be parsed, and values that parse but do
// not fit together. For the second, 0.001 s at 8000 Hz gives 8 frames where 10 are needed, and a
// triangle of 6000 Hz exceeds 44100 / 8 = 5512.5 Hz.
TEST(CvnsynFm, RefusesWhatTheDialogCannotTakeAndWritesNothing) {
    const struct {
        std::vector<std::string> words;
        // Searched for anywhere in the error output, so a fragment is enough and the text around
        // it may change.
        const char* says;
    } kCases[] = {
        {{"--configuration", "3", "--operator", "3:frequency=100"},
         "configuration 3 (2 → 1) uses 2 operators, so operator 3 cannot be selected"},
        {{"--configuration", "1", "--operator", "2:frequency=100"}, "uses 1 operator,"},
        {{"--rate", "8000", "--length", "0.001"},
         "the length of 0.001 s gives 8 frames at 8000 Hz; the FM tool renders at least 10"},
        {{"--configuration", "2", "--operator", "2:shape=triangle,frequency=6000,feedback=0"},
         "Operator 2, a triangle wave without feedback, cannot be generated at a sample rate of "
         "44,100 Hz: it needs at least 8 samples per cycle, so its frequency can be at most "
         "5,512.50 Hz."},
        {{"--configuration", "14"}, "--configuration: 14 is out of range (1 to 13)"},
        {{"--operator", "5:frequency=1"}, "N the operator, 1 to 4"},
        {{"--operator", "1"}, "N the operator, 1 to 4"},
        {{"--operator", "1:pitch=3"}, "unknown key 'pitch'"},
        {{"--operator", "1:shape=organ"}, "shape 'organ' is not one of"},
        {{"--operator", "1:frequency=fast"}, "frequency 'fast' is not a number"},
        {{"--operator", "1:feedback=101"}, "feedback '101' is not a percentage from 0 to 100"},
        {{"--operator", "1:amplitude=loud"}, "is not a level in decibels"},
        {{"--operator", "1:envelope=0:100"}, "2 to 8 points"},
        {{"--operator", "1:envelope=0:100/501:0"}, "envelope point '501:0' is not POS:LEVEL"},
        {{"--operator", "1:envelope=300:100/200:0"}, "comes before the point it follows"},
        {{"--length", "soon"}, "--length: 'soon' is not a number"},
        {{"--operator", "1:ratio=2"}, "ratio= sets a frequency as a multiple of operator 1's"},
        {{"--operator", "2:ratio=2,frequency=100"}, "give frequency= or ratio=, not both"},
        {{"--operator", "2:ratio=-1"}, "ratio '-1' is not a ratio"},
        {{"--operator", "2:ratio=twice"}, "ratio 'twice' is not a ratio"},
        {{"--operator", "1:frequency=200", "--operator", "2:ratio=1000000000000000000000000000000"},
         "Hz is more than the dialog's frequency field takes"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.says);
        Scratch scratch;
        // An output is always named, so a run that went on despite the refusal would leave x.wav
        // and fail the check for an empty folder.
        std::vector<std::string> words = {"fm", "--quiet", "-o", "x.wav"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const cli_tests::Result run = scratch.Run(words);
        // Status 2 is expected for every refusal, be it a malformed word or a limit of the dialog.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(scratch.Files().empty());
    }
}

// ratio=R is R times operator 1's frequency after every edit of operator 1,
// or the preset's: the same render as the frequency it names, and what the
// dialog's hundredths do not keep is told.
TEST(CvnsynFm, ARatioRendersAsTheFrequencyItNames) {
    // Each case pairs a command that uses ratio= with one that spells out the frequency it should
    // come to. In the second, 3.5 has to be applied to the later 220 Hz, giving 770; taken at once
    // from the 100 Hz known at that point it would give 350.
    const struct {
        std::vector<std::string> ratio;
        std::vector<std::string> absolute;
        // Everything the ratio run may say besides the played frequencies; empty when two decimals
        // hold the product exactly, as with 200 * 1.4 = 280.
        std::string warning;
    } kCases[] = {
        {{"--operator", "1:frequency=200", "--operator", "2:ratio=1.4"},
         {"--operator", "1:frequency=200", "--operator", "2:frequency=280"},
         ""},
        // Operator 1 edited after the ratio, and twice.
        {{"--operator", "1:frequency=100", "--operator", "2:ratio=3.5,amplitude=-20", "--operator",
          "1:frequency=220"},
         {"--operator", "1:frequency=100", "--operator", "2:frequency=770,amplitude=-20",
          "--operator", "1:frequency=220"},
         ""},
        // From the preset's operator 1 (200 Hz).
        {{"--preset", "FM bass", "--operator", "2:ratio=0.75"},
         {"--preset", "FM bass", "--operator", "2:frequency=150"},
         ""},
        {{"--operator", "1:frequency=200", "--operator", "2:ratio=1.41421"},
         {"--operator", "1:frequency=200", "--operator", "2:frequency=282.84"},
         "cvnsyn: warning: --operator 2: ratio=1.41421 (282.842 Hz): the dialog keeps 2 "
         "decimals; it used 282.84 Hz\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.ratio.back());
        Scratch scratch;
        std::vector<std::string> ratio = {"fm",  "--configuration", "3", "--length",
                                          "0.2", "--quiet"};
        // Copied before the words of the case are added, so both commands share the same
        // configuration and length and differ only in how the frequency is given.
        std::vector<std::string> absolute = ratio;
        ratio.insert(ratio.end(), c.ratio.begin(), c.ratio.end());
        ratio.insert(ratio.end(), {"-o", "ratio.wav"});
        absolute.insert(absolute.end(), c.absolute.begin(), c.absolute.end());
        absolute.insert(absolute.end(), {"-o", "absolute.wav"});
        const cli_tests::Result byRatio = scratch.Run(ratio);
        ASSERT_EQ(byRatio.status, 0) << byRatio.err;
        // Checked for the ratio run alone: 200 * 1.41421 is 282.842, which is rounded to 282.84
        // and told, whereas the other command names 282.84 itself.
        EXPECT_EQ(cli_tests::WithoutPlayedFrequencies(byRatio.err), c.warning);
        ASSERT_EQ(scratch.Run(absolute).status, 0);
        // Equal bytes mean that the ratio is rounded to hundredths before rendering; a render at
        // the unrounded 282.842 Hz would drift away from the other.
        EXPECT_EQ(ReadBytes(scratch.Path("ratio.wav")), ReadBytes(scratch.Path("absolute.wav")));
    }
}

} // namespace
