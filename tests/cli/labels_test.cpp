// --labels and --markers end to end: each dial character's label lies exactly
// on the frames its tone, break or pause fills in the written file, decoders
// hear the labels' keys, and the markers read back by name with libsndfile.
#include "cli/cli_harness.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cli_tests::ReadAudio;
using cli_tests::Scratch;

// Runs the command-line program in a scratch folder and checks its label and marker output against
// the audio it wrote. Label rows are read back as inclusive frame ranges, so they index the
// samples directly and a row's successor starts at last + 1. The first test walks those ranges
// over the samples. The others compare complete expected listings, in which times become frames by
// multiplying with the sample rate, and check what stays on disk when a labels path is refused.
struct Row {
    int64_t first;
    int64_t last;
    std::string text;
};

// The label track: start, end and text, in seconds.
std::vector<Row> ReadTrack(const std::string& path, int rate) {
    std::vector<Row> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string start;
        std::string end;
        std::string text;
        std::getline(fields, start, '\t');
        std::getline(fields, end, '\t');
        std::getline(fields, text);
        // The file's end time is exclusive, hence the - 1: at 8000 Hz a row from 0.05 to 0.1 s
        // becomes frames 400 to 799. Rounding, not truncating, keeps a decimal time that falls
        // just below a whole frame from losing that frame. std::stod throws on a field without a
        // number, which fails the test.
        rows.push_back(
            {std::llround(std::stod(start) * rate), std::llround(std::stod(end) * rate) - 1, text});
    }
    return rows;
}

// Relies on silent rows having the longer texts "break" and "pause"; step rows must be filtered
// out before asking.
bool IsKey(const std::string& text) {
    return text.size() == 1;
}

bool HasProgram(const Scratch& scratch, const std::string& name) {
    return scratch.Shell("command -v " + name).status == 0;
}

// Random dial strings, each rendered alone or after another step (so that
// it does not start at frame 0): every key's label runs from the tone's first
// frame (both sines at phase 0: a zero) through its last, the frame after it
// being the first non-silent one; breaks and pauses are silent; the rows of
// the characters tile the step's row; multimon-ng hears the labels' keys.
TEST(CvnsynLabels, LieOnTheTonesRendered) {
    Scratch scratch;
    const bool decoder = HasProgram(scratch, "multimon-ng");
    // The fixed seed and plain % make the same dial strings come up in each run; the standard
    // distributions may differ between libraries.
    std::mt19937 random(21);
    // Comma and space stand twice, so each is drawn 2 times in 21.
    const std::string characters = "0123456789ABCD*#,,  x";
    for (int round = 0; round < 8; ++round) {
        std::string dial;
        const size_t length = 3 + random() % 12;
        for (size_t i = 0; i < length; ++i) {
            dial += characters[random() % characters.size()];
        }
        // The number supplies the digits after the point: 50 to 99 give 0.50 to 0.99 s, while 100
        // to 109 give 0.100 to 0.109 s.
        const std::string tone = "0." + std::to_string(50 + random() % 60);
        const std::string pause = "0." + std::to_string(50 + random() % 60);
        const std::string rateText = round % 2 == 0 ? "22050" : "16000";
        SCOPED_TRACE("dial '" + dial + "', tone " + tone + " s, " + rateText + " Hz");
        // The dial string must stay last, as the options below are inserted just before it. Fading
        // is off because the checks look at the very first and last frames of a tone.
        const std::vector<std::string> dtmf = {"dtmf", "--no-fade", "--tone", tone, "--break",
                                               "0.06", "--pause",   pause,    dial};
        cli_tests::Result run;
        // Rounds 0, 3 and 6 run the command directly, the rest through a script; both ways meet
        // both rates.
        if (round % 3 == 0) {
            std::vector<std::string> words = dtmf;
            words.insert(words.begin() + 1, {"--rate", rateText});
            words.insert(words.end() - 1, {"--labels", "t.txt", "--quiet", "-o", "t.wav"});
            run = scratch.Run(words);
        } else {
            std::string line;
            for (const std::string& word : dtmf) {
                line += "'" + word + "' ";
            }
            // The first step's length varies with the round: round 1 gives 0.017 s, which is 272
            // frames at 16000 Hz, and round 2 gives 0.027 s, which is 595.35 frames at 22050 Hz
            // and so no whole number. The temporary stream closes at the end of the statement, so
            // the script is complete before the run reads it.
            std::ofstream(scratch.Path("s.txt"))
                << "simple --rate " << rateText << " --length 0.0" << round << "7\n"
                << line << "\n";
            run = scratch.Run({"run", "s.txt", "--labels", "t.txt", "--quiet", "-o", "t.wav"});
        }
        ASSERT_EQ(run.status, 0) << run.err;
        const cli_tests::Audio audio = ReadAudio(scratch.Path("t.wav"));
        const std::vector<Row> rows = ReadTrack(scratch.Path("t.txt"), audio.rate);
        const auto step = std::find_if(rows.begin(), rows.end(), [](const Row& row) {
            return row.text.rfind("dtmf ", 0) == 0;
        });
        ASSERT_NE(step, rows.end());
        // The dtmf step comes last, so its row has to end with the file.
        EXPECT_EQ(step->last + 1, static_cast<int64_t>(audio.samples.size()));
        // The frame at which the next character's row must start; a gap or an overlap between rows
        // shows as a mismatch.
        int64_t next = step->first;
        std::string keys;
        for (const Row& row : rows) {
            if (row.text.find(' ') != std::string::npos) {
                continue; // a step's row
            }
            SCOPED_TRACE(row.text + " at " + std::to_string(row.first));
            EXPECT_EQ(row.first, next);
            next = row.last + 1;
            // Fatal, because row.last bounds the sample reads that follow.
            ASSERT_LE(row.last, step->last);
            if (!IsKey(row.text)) {
                for (int64_t f = row.first; f <= row.last; ++f) {
                    ASSERT_EQ(audio.samples[static_cast<size_t>(f)], 0) << "frame " << f;
                }
                continue;
            }
            keys += row.text;
            // -1 means no sounding frame yet; a key row that is silent throughout keeps it and
            // fails the comparisons below.
            int64_t firstSounding = -1;
            int64_t lastSounding = -1;
            for (int64_t f = row.first; f <= row.last; ++f) {
                if (audio.samples[static_cast<size_t>(f)] != 0) {
                    lastSounding = f;
                    firstSounding = firstSounding < 0 ? f : firstSounding;
                }
            }
            EXPECT_EQ(audio.samples[static_cast<size_t>(row.first)], 0);
            EXPECT_EQ(firstSounding, row.first + 1);
            EXPECT_EQ(lastSounding, row.last);
        }
        // The last character's row must reach the step's end, which also fails if no character
        // rows were found.
        EXPECT_EQ(next, step->last + 1);
        if (decoder) {
            const cli_tests::Result heard =
                scratch.Shell("sox t.wav -r 22050 -t raw -e signed-integer -b 16 -c 1 t.raw && "
                              "multimon-ng -q -c -a DTMF -t raw t.raw");
            std::string decoded;
            // Skips the 6 characters of "DTMF: " to land on the decoded key, then searches on from
            // there.
            for (size_t at = 0; (at = heard.out.find("DTMF: ", at)) != std::string::npos;) {
                at += 6;
                decoded += heard.out[at];
            }
            EXPECT_EQ(decoded, keys) << heard.err;
        }
    }
}

// The JSON form holds the same rows, with their frames.
TEST(CvnsynLabels, WritesJsonByTheExtension) {
    Scratch scratch;
    // The double quote in the dial string gets no label of its own but appears in the step's text,
    // so the JSON parses only if it is escaped.
    ASSERT_EQ(scratch
                  .Run({"dtmf", "--rate", "8000", "--tone", "0.05", "--break", "0.05", "--labels",
                        "t.json", "--quiet", "1,\"", "-o", "t.wav"})
                  .status,
              0);
    if (!HasProgram(scratch, "python3")) {
        GTEST_SKIP() << "python3 is not installed";
    }
    const cli_tests::Result parsed = scratch.Shell(
        "python3 -c 'import json,sys; d=json.load(open(\"t.json\")); "
        "print(d[\"rate\"], *[(l[\"first\"], l[\"last\"], l[\"text\"]) for l in d[\"labels\"]])'");
    // At 8000 Hz, 0.05 s is 400 frames, so the tone takes 0 to 399 and the break 400 to 799; the
    // pause's 1600 frames are 0.2 s. The backslashes before the single quotes come from Python's
    // way of printing a string that holds both kinds of quote.
    EXPECT_EQ(parsed.out, "8000 (0, 2399, 'dtmf --rate 8000 --tone 0.05 --break 0.05 \\'1,\"\\'') "
                          "(0, 399, '1') (400, 799, 'break') (800, 2399, 'pause')\n")
        << parsed.err;
}

// A dial string in another encoding than UTF-8 (a Latin-1 byte from a
// script) is read as Windows-1252 in the JSON, which is UTF-8 throughout.
TEST(CvnsynLabels, WritesJsonInUtf8) {
    Scratch scratch;
    std::ofstream(scratch.Path("script.txt")) << "dtmf --rate 8000 --tone 0.05 '1\xE9\x80'\n";
    const cli_tests::Result run =
        scratch.Run({"run", "script.txt", "--labels", "t.json", "--quiet", "-o", "t.wav"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string json = cli_tests::ReadBytes(scratch.Path("t.json"));
    EXPECT_NE(json.find(" 1\xC3\xA9\xE2\x82\xAC\""), std::string::npos) << json;
    EXPECT_EQ(json.find("1\xE9"), std::string::npos);
}

struct Cue {
    uint32_t frame;
    std::string name;
};

// Returns an empty list when the file cannot be opened or has no cues, so the caller's comparison
// fails rather than the read.
std::vector<Cue> ReadCues(const std::string& path) {
    std::vector<Cue> cues;
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return cues;
    }
    SF_CUES read = {};
    if (sf_command(file, SFC_GET_CUE, &read, sizeof read) == SF_TRUE) {
        for (uint32_t i = 0; i < read.cue_count; ++i) {
            cues.push_back({read.cue_points[i].sample_offset, read.cue_points[i].name});
        }
    }
    sf_close(file);
    return cues;
}

// The labels as named markers beside those of the --into file (moved by the
// insertion), in each format that keeps markers; sox reads the file as before.
TEST(CvnsynLabels, BecomeNamedMarkers) {
    for (const char* name : {"m.wav", "m.aiff"}) {
        SCOPED_TRACE(name);
        Scratch scratch;
        // The two existing cues lie on either side of the insertion at 500, so one must stay and
        // the other move.
        ASSERT_TRUE(cli_tests::WriteAudio(scratch.Path("start.wav"), SF_FORMAT_WAV, 8000, 1,
                                          std::vector<int16_t>(1000, 5), {100, 900}));
        const cli_tests::Result run = scratch.Run(
            {"dtmf", "--into", "start.wav", "--at", "cursor", "--cursor", "500", "--tone", "0.05",
             "--break", "0.05", "--markers", "--quiet", "12", "-o", name});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<Cue> cues = ReadCues(scratch.Path(name));
        std::vector<std::string> got;
        for (const Cue& cue : cues) {
            got.push_back(std::to_string(cue.frame) + " " + cue.name);
        }
        // std::stoll stops at the space, so this orders by frame number; as plain text "1300 2"
        // would come before "500 1". Equal frames fall back to the text.
        std::sort(got.begin(), got.end(), [](const std::string& a, const std::string& b) {
            return std::stoll(a) < std::stoll(b) || (std::stoll(a) == std::stoll(b) && a < b);
        });
        // Two tones and two breaks of 400 frames insert 1600 frames at 500: the cue at 100 stays,
        // the one at 900 moves to 2500, and 1000 frames become 2600. The old cues have no name,
        // hence the trailing space.
        const std::vector<std::string> expected = {
            "100 ",      "500 1",  "500 dtmf --at cursor --cursor 500 --tone 0.05 --break 0.05 12",
            "900 break", "1300 2", "1700 break",
            "2500 "};
        EXPECT_EQ(got, expected);
        if (HasProgram(scratch, "sox")) {
            const cli_tests::Result sox = scratch.Shell(std::string("sox --i -s ") + name);
            EXPECT_EQ(sox.out, "2600\n") << sox.err;
        }
    }
}

// A labels file that cannot be written is refused before anything renders;
// an old one is replaced only whole.
TEST(CvnsynLabels, AreWrittenWholeOrNotAtAll) {
    Scratch scratch;
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"simple", "--quiet"},
          std::vector<std::string>{"run", "s.txt", "--quiet"}}) {
        std::ofstream(scratch.Path("s.txt")) << "simple\n";
        std::vector<std::string> words = command;
        words.insert(words.end(), {"--labels", "no/such/folder/l.txt", "-o", "x.wav"});
        const cli_tests::Result refused = scratch.Run(words);
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find("--labels: "), std::string::npos) << refused.err;
        EXPECT_FALSE(std::ifstream(scratch.Path("x.wav")).good());
    }
    // Old content has to be there first, so that appending to it or leaving it in place would show
    // in the comparison.
    std::ofstream(scratch.Path("l.txt")) << "old labels\n";
    ASSERT_EQ(
        scratch.Run({"simple", "--length", "1", "--labels", "l.txt", "--quiet", "-o", "x.wav"})
            .status,
        0);
    // Times carry nine decimals and fields are split by tabs; the step's text leaves out --labels,
    // --quiet and -o.
    EXPECT_EQ(cli_tests::ReadBytes(scratch.Path("l.txt")),
              "0.000000000\t1.000000000\tsimple --length 1\n");
}

} // namespace
