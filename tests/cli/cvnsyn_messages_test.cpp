// What cvnsyn tells the user beyond the result: errors for values that come
// to nothing, a warning for each value that the dialog changed and for dial
// characters that the style skips, a suggestion for a mistyped option, and a
// failure when standard output cannot take what is printed.
#include "cli/cli_harness.h"

#include <gtest/gtest.h>

#include <fstream>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using cli_tests::Result;
using cli_tests::Scratch;

// Runs the cvnsyn program as a user would and checks what each run gives back: its exit status,
// the text on standard error and the files left in its folder. Most tests hold a table of command
// lines; a loop gives each row a new Scratch folder, adds shared words such as --quiet and -o, and
// compares the outcome with the row. Some rows give only a fragment or the start of the text;
// others give the whole of it, so that an extra or repeated line fails too.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each fails with one line, status 2, and leaves no file.
TEST(CvnsynMessages, RefusesValuesThatComeToNothing) {
    // A message may be cut short, as in "(10 frames", because it is only searched for. Without
    // --into the document has 0 frames, so even --cursor 1 is too far. The mf row empties the
    // pause character: the comma then counts as nothing, D is no mf key, and the message names no
    // pause character.
    const struct {
        std::vector<std::string> words;
        const char* message;
    } kCases[] = {
        {{"simple", "--cursor", "1"},
         "--cursor: frame 1 is beyond the end of the document (0 "
         "frames; the cursor goes from 0 to 0)"},
        {{"simple", "--into", "in.wav", "--cursor", "2000000000", "--at", "cursor"},
         "--cursor: frame 2000000000 is beyond the end of the document (10 frames"},
        {{"simple", "--into", "in.wav", "--cursor", "-1", "--at", "cursor"},
         "--cursor: frame -1 is before the start of the document (10 frames; the cursor goes "
         "from 0 to 10)"},
        {{"dtmf", ""}, "nothing to dial: the dial string is empty"},
        {{"dtmf", "xyz"},
         "nothing to dial: \"XYZ\" holds no key of the dtmf style "
         "(1234567890ABCD*#) and no pause character (,)"},
        {{"dtmf", "--style", "mf", "--pause-character", "", "d,d"},
         "nothing to dial: \"D,D\" holds no key of the mf style (1234567890ABC*#)"},
        {{"simple", "--lenght", "2"}, "unknown option '--lenght'; did you mean '--length'?"},
        {{"simple", "--save", "x"}, "unknown option '--save'; did you mean '--save-preset'?"},
        {{"dtmf", "--pause-char", "x"}, "did you mean '--pause-character'?"},
        {{"simple", "--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
        {{"simple", "-f", "440"}, "unknown option '-f'; did you mean '--frequency'? (see --help)"},
        {{"dtmf", "-x"}, "unknown option '-x' (see --help)"},
        {{"simpel"}, "unknown command 'simpel'; did you mean 'simple'? (see cvnsyn --help)"},
        {{"pre"}, "unknown command 'pre'; did you mean 'presets'?"},
        {{"simple", "--preset", "middle c"},
         "--preset: no built-in or saved preset named \"middle c\"; did you mean \"Middle C "
         "reference (3 seconds)\"? (see cvnsyn presets)"},
        {{"fm", "--preset", "FM bas"}, "named \"FM bas\"; did you mean \"FM bass\"?"},
        {{"simple", "--shape", "squirrel"}, "--shape: 'squirrel' is not one of sine, square,"},
        {{"simple", "--frequency", "-o", "x.wav"},
         "--frequency needs a value, but the next word '-o' is an option (write "
         "--frequency=VALUE for a value that starts with '-')"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        Scratch scratch;
        // Every row gets the input file, though only those with --into read it. Its 10 frames are
        // the "10 frames" of the cursor messages, so the two must change together.
        ASSERT_TRUE(cli_tests::WriteAudio(scratch.Path("in.wav"), 0x010002, 8000, 1,
                                          std::vector<int16_t>(10, 5), {}));
        std::vector<std::string> words = c.words;
        // The output words come last, so a row can end in the faulty option itself. A row such as
        // "--lenght 2" is then refused for its option, not for a missing output.
        words.insert(words.end(), {"--quiet", "-o", "x.wav"});
        const Result run = scratch.Run(words);
        EXPECT_EQ(run.status, 2);
        // rfind with position 0 can match only at the very start, so this asks whether the text
        // begins with the program's name.
        EXPECT_EQ(run.err.rfind("cvnsyn: ", 0), 0u) << run.err;
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
        // One newline in all: no usage text or second error may follow the message.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // The input file is the whole content of the folder, so neither x.wav nor a temporary file
        // was left by the refused run.
        EXPECT_EQ(scratch.Files(), std::vector<std::string>{"in.wav"});
    }
}

// The fixed choices in any case render as in lower case; a run of one step
// says so in the singular.
TEST(CvnsynMessages, TakesTheFixedChoicesInAnyCase) {
    // The END row has no --at on its lower side: it must give the same file as a run that leaves
    // the position out.
    const struct {
        std::vector<std::string> upper, lower;
    } kCases[] = {
        {{"dtmf", "--style", "MF", "123"}, {"dtmf", "--style", "mf", "123"}},
        {{"simple", "--shape", "Square", "--at", "END"}, {"simple", "--shape", "square"}},
        {{"simple", "--shape", "Absolute-Sine"}, {"simple", "--shape", "absolute-sine"}},
        {{"fm", "--operator", "1:shape=SAW"}, {"fm", "--operator", "1:shape=saw"}},
    };
    for (const auto& c : kCases) {
        // Each row needs at least three words, since the third one labels it in a failure.
        SCOPED_TRACE(c.upper[2]);
        Scratch scratch;
        // Both renders go into one folder under different names, so that the second does not
        // replace the first before they are compared.
        std::vector<std::string> upper = c.upper;
        upper.insert(upper.end(), {"--quiet", "-o", "upper.wav"});
        std::vector<std::string> lower = c.lower;
        lower.insert(lower.end(), {"--quiet", "-o", "lower.wav"});
        const Result run = scratch.Run(upper);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(scratch.Run(lower).status, 0);
        // Whole files are compared, headers as well as samples.
        EXPECT_EQ(cli_tests::ReadBytes(scratch.Path("upper.wav")),
                  cli_tests::ReadBytes(scratch.Path("lower.wav")));
    }
    Scratch scratch;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // script before the program reads it.
    std::ofstream(scratch.Path("one.txt")) << "simple --length 0.1\n";
    // No --quiet here, since the line under test is the summary that a successful run prints. Its
    // 4410 frames are 0.1 s at 44100 Hz.
    const Result one = scratch.Run({"run", "one.txt", "-o", "one.wav"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_TRUE(Contains(one.err, "cvnsyn: one.wav: 1 step, 4410 frames inserted;")) << one.err;
    // Preset names are matched by exact case: "raygun" is refused though only its first letter
    // differs from "Raygun", which is offered instead.
    const Result preset = scratch.Run({"presets", "fm", "raygun"});
    EXPECT_EQ(preset.status, 2);
    EXPECT_EQ(preset.err, "cvnsyn: presets: FM... has no built-in or saved preset \"raygun\"; did "
                          "you mean \"Raygun\"? (see cvnsyn presets)\n");
}

// The result is written with what the dialog used, and each change is named
// once, digits beyond a field's precision too; values the dialog keeps as
// typed pass without a word.
TEST(CvnsynMessages, WarnsOfWhatTheDialogChanged) {
    // Warnings are listed without their common prefix, in the order printed: length, amplitude,
    // frequency, even where the words give the frequency before the amplitude. Extra decimals of a
    // length are cut, not rounded: 1.0009 becomes 1 and 0.0715 becomes 0.071. 0.0004 still ends at
    // the shortest length, 0.001, but is reported for its decimals. A --break of -1 ends at the
    // top of the range, 2 s, and not at the bottom. Skipped dial characters are named in upper
    // case, and the brackets, spaces, hyphen and full stop go unmentioned.
    const struct {
        std::vector<std::string> words;
        std::vector<std::string> warnings;
    } kCases[] = {
        {{"simple", "--length", "100"}, {"--length 100: out of the dialog's range; it used 60 s"}},
        {{"simple", "--length", "0", "--frequency", "5000", "--amplitude", "3"},
         {"--length 0: out of the dialog's range; it used 0.001 s",
          "--amplitude 3: out of the dialog's range; it used 0 dB",
          "--frequency 5000: out of the dialog's range; it used 4000 Hz"}},
        {{"simple", "--frequency", "4000.01", "--amplitude", "-200"},
         {"--amplitude -200: out of the dialog's range; it used -inf dB",
          "--frequency 4000.01: out of the dialog's range; it used 4000 Hz"}},
        {{"simple", "--length", "0.0004", "--frequency", "440.004", "--amplitude", "-96"},
         {"--length 0.0004: the dialog keeps 3 decimals; it used 0.001 s",
          "--frequency 440.004: the dialog keeps 2 decimals; it used 440 Hz"}},
        {{"simple", "--length", "1.0009", "--frequency", "0.001"},
         {"--length 1.0009: the dialog keeps 3 decimals; it used 1 s",
          "--frequency 0.001: the dialog keeps 2 decimals; it used 0.01 Hz"}},
        {{"simple", "--length", "1.001", "--frequency", "261.63", "--amplitude", "-12.5"}, {}},
        {{"simple", "--amplitude", "-6.25"},
         {"--amplitude -6.25: the dialog keeps 1 decimal; it used -6.3 dB"}},
        {{"fm", "--preset", "8", "--operator",
          "1:frequency=100.005,amplitude=-20.04,feedback=12.34"},
         {"--operator 1: frequency=100.005: the dialog keeps 2 decimals; it used 100 Hz",
          "--operator 1: amplitude=-20.04: the dialog keeps 1 decimal; it used -20 dB",
          "--operator 1: feedback=12.34: the dialog keeps 1 decimal; it used 12.3 %"}},
        {{"fm", "--preset", "8", "--operator", "1:frequency=100.05,amplitude=-20.5,feedback=12.3"},
         {}},
        {{"dtmf", "--tone", "0.0715", "1"},
         {"--tone 0.0715: the dialog keeps 3 decimals; it used 0.071 s"}},
        {{"dtmf", "--tone", "3", "--break", "-1", "--pause", "5", "1"},
         {"--tone 3: out of the dialog's range; it used 2 s",
          "--break -1: out of the dialog's range; it used 2 s"}},
        {{"dtmf", "--style", "mf", "KP123ST"},
         {"the mf style skips K, P, S and T of the dial string (it dials 1234567890ABC*# and "
          "pauses at ,)"}},
        {{"dtmf", "(555) 014-7720, x.12!"},
         {"the dtmf style skips X and ! of the dial string (it dials 1234567890ABCD*# and "
          "pauses at ,)"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.words.back());
        Scratch scratch;
        std::vector<std::string> words = c.words;
        // At 8000 Hz the longest render, the 60 s that --length 100 comes down to, has 480000
        // frames; at 44100 Hz it would have 2646000.
        words.insert(words.end(), {"--rate", "8000", "--quiet", "-o", "x.wav"});
        const Result run = scratch.Run(words);
        // A changed value is only warned of: the run still succeeds.
        EXPECT_EQ(run.status, 0) << run.err;
        std::string expected;
        // The full text is built from the row, so a row with no warnings expects an empty string
        // and the comparison also catches a wrong order.
        for (const std::string& warning : c.warnings) {
            expected += "cvnsyn: warning: " + warning + "\n";
        }
        EXPECT_EQ(cli_tests::WithoutPlayedFrequencies(run.err), expected);
        // The warning must come with a result, so the file has to hold sound and not just a
        // header.
        EXPECT_GT(cli_tests::ReadAudio(scratch.Path("x.wav")).samples.size(), 0u);
    }
}

// What the help says of the triangle's limit holds: at 8000 Hz it renders at
// 1000 Hz, an eighth of the rate, and nothing just above.
TEST(CvnsynMessages, TheHelpStatesTheTriangleLimitThatHolds) {
    Scratch scratch;
    const Result help = scratch.Run({"simple", "--help"});
    EXPECT_TRUE(Contains(help.out, "a triangle renders up to an eighth of the rate")) << help.out;
    // The words common to both runs; each run adds its own frequency and output to a copy.
    const std::vector<std::string> triangle = {"simple",   "--rate",  "8000",     "--shape",
                                               "triangle", "--quiet", "--length", "0.1"};
    std::vector<std::string> words = triangle;
    words.insert(words.end(), {"--frequency", "1000", "-o", "eighth.wav"});
    EXPECT_EQ(scratch.Run(words).status, 0);
    // Starting again from the common words drops the first run's --frequency and -o.
    words = triangle;
    // The dialog keeps two decimals of a frequency, so 1000.01 is the smallest value above the
    // limit of 8000 / 8 = 1000 Hz.
    words.insert(words.end(), {"--frequency", "1000.01", "-o", "above.wav"});
    const Result above = scratch.Run(words);
    EXPECT_EQ(above.status, 2);
    EXPECT_TRUE(Contains(above.err, "so its frequency can be at most 1,000.00 Hz.")) << above.err;
}

// Listings and help that cannot reach standard output fail with status 2.
TEST(CvnsynMessages, FailsWhenStandardOutputCannotBeWritten) {
    // Not every system has the device /dev/full, which refuses each write as if the disk were
    // full; without it there is nothing to test.
    if (Scratch().Shell("test -w /dev/full").status != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    // Each entry goes into the shell line unquoted, so that "presets simple" reaches the program
    // as two words.
    for (const char* words : {"presets", "presets simple", "tools", "--help", "simple --help"}) {
        SCOPED_TRACE(words);
        Scratch scratch;
        // Only standard output is redirected, so the error can still be read from run.err. A short
        // listing can wait in a buffer until it is flushed, so the program has to notice a failure
        // that comes as late as that.
        const Result run =
            scratch.Shell(std::string("{ '") + CVNSYN_PROGRAM + "' " + words + " >/dev/full; }");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "cvnsyn: cannot write to standard output: No space left on device\n");
    }
}

} // namespace

namespace {

// Each says what it is about: the command the user gave, the thread setting
// it could not use, the markers the run made (with no input to blame).
TEST(CvnsynMessages, NameWhatTheyAreAbout) {
    // The thread rows test both sides of the range: 0 and 17 are refused, 16 passes in silence. A
    // refused setting costs a warning, not the run, hence status 0. The message ends in a newline
    // only where it is complete.
    const struct {
        const char* what;
        std::vector<std::string> words;
        std::vector<std::string> environment;
        int status;
        const char* message; // the whole of standard error
    } kCases[] = {
        {"a file with no frames to plot",
         {"plot", "empty.wav", "-o", "p.png"},
         {},
         2,
         "cvnsyn: plot: empty.wav holds no frames to draw\n"},
        {"2501 markers of a run into an AIFF",
         {"run", "markers.txt", "--markers", "--quiet", "-o", "m.aiff"},
         {},
         0,
         "cvnsyn: warning: m.aiff: of the result's markers, AIFF cannot hold the names of 2500 "
         "marker(s) past 15 characters (shortened), 1 marker(s) after the first 2500 (libsndfile "
         "reads none of a file's markers past 2500)\n"},
        {"CVN_THREADS 0",
         {"simple", "--quiet", "-o", "a.wav"},
         {"CVN_THREADS=0"},
         0,
         "cvnsyn: warning: CVN_THREADS='0' is no thread count from 1 to 16; the default is "
         "used\n"},
        {"CVN_THREADS 17",
         {"simple", "--quiet", "-o", "a.wav"},
         {"CVN_THREADS=17"},
         0,
         "cvnsyn: warning: CVN_THREADS='17' is no thread count"},
        {"CVN_THREADS -1",
         {"simple", "--quiet", "-o", "a.wav"},
         {"CVN_THREADS=-1"},
         0,
         "cvnsyn: warning: CVN_THREADS='-1' is no thread count"},
        {"CVN_THREADS junk",
         {"simple", "--quiet", "-o", "a.wav"},
         {"CVN_THREADS=4x"},
         0,
         "cvnsyn: warning: CVN_THREADS='4x' is no thread count"},
        {"CVN_THREADS empty",
         {"simple", "--quiet", "-o", "a.wav"},
         {"CVN_THREADS="},
         0,
         "cvnsyn: warning: CVN_THREADS='' is no thread count"},
        {"CVN_THREADS 16", {"simple", "--quiet", "-o", "a.wav"}, {"CVN_THREADS=16"}, 0, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        // The length 44 has to be given because the literal holds zero bytes: without it the
        // string would end at the first of them, after five bytes.
        std::ofstream(scratch.Path("empty.wav"), std::ios::binary)
            << std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0"
                           "\x02\0\x10\0data\0\0\0\0",
                           44);
        // One step and a repeat of 2500 make 2501 markers, one more than the 2500 of the expected
        // warning. At 0.001 s, 8 frames, a step, the result stays small.
        std::ofstream(scratch.Path("markers.txt"))
            << "simple --rate 8000 --length 0.001\nrepeat 2500 {\n simple --length 0.001\n}\n";
        const Result run = scratch.Run(c.words, c.environment);
        EXPECT_EQ(run.status, c.status) << run.err;
        // A message that is empty or ends in a newline must be all of standard error; any other is
        // only its start. The test for empty comes first because size() - 1 of an empty string
        // would wrap round to a huge index.
        if (*c.message == '\0' || c.message[std::string(c.message).size() - 1] == '\n') {
            EXPECT_EQ(run.err, c.message);
        } else {
            EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        }
    }
}

} // namespace
