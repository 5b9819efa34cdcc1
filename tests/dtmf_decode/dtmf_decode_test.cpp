// End to end through the command line: `cvnsyn dtmf` renders a dial string
// into a WAV file, and programs that know nothing of this project decode it
// (multimon-ng for DTMF, dtmf2num for MF). Every tone's two frequencies are
// measured, and the silences and the length checked, against the telephone
// frequencies and the frame arithmetic of the tone rules.
#include "dtmf_decode/goertzel.h"
#include "dtmf_decode/wav_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The cvnsyn of this build; CVNSYN in the environment names another one.
std::string Cvnsyn() {
    const char* other = std::getenv("CVNSYN");
    return other != nullptr && *other != '\0' ? other : CVN_CVNSYN;
}

bool Found(const char* program) {
    return *program != '\0' && std::strstr(program, "NOTFOUND") == nullptr;
}

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

std::string CommandLine(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& w : words) {
        line += (line.empty() ? "" : " ") + Quote(w);
    }
    return line;
}

// Runs a command line; its standard output, and its exit status in *status.
std::string Capture(const std::string& line, int* status) {
    std::string out;
    FILE* pipe = popen((line + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        *status = -1;
        return out;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, n);
    }
    *status = pclose(pipe);
    return out;
}

// The two frequencies of each key, in hertz, as telephone signalling has them.
const std::map<char, std::pair<int, int>>& DtmfPairs() {
    static const std::map<char, std::pair<int, int>> pairs = {
        {'1', {697, 1209}}, {'2', {697, 1336}}, {'3', {697, 1477}}, {'A', {697, 1633}},
        {'4', {770, 1209}}, {'5', {770, 1336}}, {'6', {770, 1477}}, {'B', {770, 1633}},
        {'7', {852, 1209}}, {'8', {852, 1336}}, {'9', {852, 1477}}, {'C', {852, 1633}},
        {'*', {941, 1209}}, {'0', {941, 1336}}, {'#', {941, 1477}}, {'D', {941, 1633}}};
    return pairs;
}
const std::map<char, std::pair<int, int>>& MfPairs() {
    static const std::map<char, std::pair<int, int>> pairs = {
        {'1', {700, 900}},   {'2', {700, 1100}},  {'3', {900, 1100}},  {'4', {700, 1300}},
        {'5', {900, 1300}},  {'6', {1100, 1300}}, {'7', {700, 1500}},  {'8', {900, 1500}},
        {'9', {1100, 1500}}, {'0', {1300, 1500}}, {'*', {1100, 1700}}, {'#', {1500, 1700}},
        {'A', {900, 1700}},  {'B', {1300, 1700}}, {'C', {700, 1700}}};
    return pairs;
}

struct Dial {
    std::string what;
    std::vector<std::string> options; // for cvnsyn dtmf, without -o
    bool mf;
    std::string dial; // as the dialog takes it (letters in upper case)
    uint32_t toneMs, breakMs, pauseMs;
    char pause; // '\0': none
    bool fade;
    uint32_t rate;
    int channels;
};

int64_t Frames(uint32_t ms, uint32_t rate) {
    return int64_t{ms} * rate / 1000;
}

struct Tone {
    char key;
    int64_t start;
};

// Where each key's tone starts, and the total length, by the frame rules.
std::vector<Tone> Layout(const Dial& d, int64_t& total) {
    const auto& pairs = d.mf ? MfPairs() : DtmfPairs();
    std::vector<Tone> tones;
    int64_t at = 0;
    for (char raw : d.dial) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        if (pairs.count(c) != 0) {
            tones.push_back({c, at});
            at += Frames(d.toneMs, d.rate) + Frames(d.breakMs, d.rate);
        } else if (d.pause != '\0' && c == d.pause) {
            at += Frames(d.pauseMs, d.rate);
        }
    }
    total = at;
    return tones;
}

class DialDecode : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/cvn_dtmf_decode_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override {
        int status = 0;
        Capture(CommandLine({"rm", "-rf", directory_}), &status);
    }

    std::string Path(const std::string& name) const { return directory_ + "/" + name; }

    // Renders the dial into `file` with cvnsyn; false on failure.
    bool Render(const Dial& d, const std::string& file, bool toStdout = false) {
        std::vector<std::string> words = {Cvnsyn(), "dtmf", "--quiet"};
        words.insert(words.end(), d.options.begin(), d.options.end());
        words.push_back("-o");
        words.push_back(toStdout ? "-" : file);
        std::string line = CommandLine(words);
        if (toStdout) {
            line += " > " + Quote(file);
        }
        return std::system(line.c_str()) == 0;
    }

    // multimon-ng wants 22050 frames per second, mono, 16-bit raw.
    std::string DecodeDtmf(const std::string& wav) {
        const std::string raw = wav + ".raw";
        int status = 0;
        Capture(CommandLine({CVN_SOX, "-D", wav, "-t", "raw", "-r", "22050", "-e", "signed-integer",
                             "-b", "16", "-c", "1", raw}),
                &status);
        EXPECT_EQ(status, 0) << "sox";
        const std::string out = Capture(
            CommandLine({CVN_MULTIMON_NG, "-q", "-c", "-a", "DTMF", "-t", "raw", raw}), &status);
        std::string keys;
        size_t at = 0;
        while ((at = out.find("DTMF: ", at)) != std::string::npos) {
            at += 6;
            if (at < out.size()) {
                keys += out[at];
            }
        }
        return keys;
    }

    // dtmf2num reports R1 MF keys on its "MF numbers" line (KP as *, ST as #).
    // It is given the audio at 8000 frames per second, resampled by sox, and
    // with its own level optimizations off (-o): its built-in resampler loses
    // whole sequences at 22050 frames per second, and its normalizing drops
    // clean 1100+1300 Hz and 900+1500 Hz tones at some block alignments.
    std::string DecodeMf(const std::string& wav) {
        const std::string narrow = wav + ".8000.wav";
        int status = 0;
        Capture(CommandLine({CVN_SOX, "-D", wav, "-r", "8000", "-c", "1", narrow}), &status);
        EXPECT_EQ(status, 0) << "sox";
        const std::string out = Capture(CommandLine({CVN_DTMF2NUM, "-o", narrow}), &status);
        const std::string label = "- MF numbers:";
        const size_t at = out.find(label);
        if (at == std::string::npos) {
            return "(no MF line)";
        }
        const size_t end = out.find('\n', at);
        std::string keys = out.substr(at + label.size(), end - at - label.size());
        keys.erase(
            std::remove_if(keys.begin(), keys.end(),
                           [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
            keys.end());
        return keys;
    }

    // Renders, decodes and measures one dial.
    void Check(const Dial& d) {
        SCOPED_TRACE(d.what);
        const std::string wav = Path("dial.wav");
        ASSERT_TRUE(Render(d, wav)) << CommandLine(d.options);

        int64_t total = 0;
        const std::vector<Tone> tones = Layout(d, total);
        std::string expectedKeys;
        for (const Tone& t : tones) {
            expectedKeys += t.key;
        }
        EXPECT_EQ(d.mf ? DecodeMf(wav) : DecodeDtmf(wav), expectedKeys);

        WavFile file;
        std::string error;
        ASSERT_TRUE(ReadWavFile(wav, file, error)) << error;
        ASSERT_EQ(file.rate, d.rate);
        ASSERT_EQ(file.channels, d.channels);
        const std::vector<int16_t>& s = file.channel[0];
        ASSERT_EQ(static_cast<int64_t>(s.size()), total);
        if (d.channels == 2) {
            EXPECT_TRUE(file.channel[1] == s) << "the two channels differ";
        }
        MeasureTones(d, tones, s);
    }

    // Each tone: its two frequencies within 0.1 %, the style's other
    // frequencies far below them, and silence from the tone's end to the next.
    void MeasureTones(const Dial& d, const std::vector<Tone>& tones,
                      const std::vector<int16_t>& s) {
        const auto& pairs = d.mf ? MfPairs() : DtmfPairs();
        const std::vector<int> others =
            d.mf ? std::vector<int>{700, 900, 1100, 1300, 1500, 1700}
                 : std::vector<int>{697, 770, 852, 941, 1209, 1336, 1477, 1633};
        const int64_t toneFrames = Frames(d.toneMs, d.rate);
        const int64_t edge = d.fade ? 64 : 0; // the ramps are left out of the measurement
        for (size_t i = 0; i < tones.size(); ++i) {
            const Tone& t = tones[i];
            const auto [low, high] = pairs.at(t.key);
            const std::vector<double> w = HannWindowed(s, static_cast<size_t>(t.start + edge),
                                                       static_cast<size_t>(toneFrames - 2 * edge));
            for (const int hz : {low, high}) {
                const double peak = PeakFrequency(w, hz, d.rate);
                EXPECT_NEAR(peak, hz, hz * 0.001) << "key " << i << " '" << t.key << "'";
            }
            const double weaker = std::min(ToneLevel(w, low, d.rate), ToneLevel(w, high, d.rate));
            for (const int hz : others) {
                if (hz != low && hz != high) {
                    EXPECT_LT(ToneLevel(w, hz, d.rate), weaker * 0.01)
                        << "key " << i << " '" << t.key << "' at " << hz << " Hz";
                }
            }
            const int64_t silentEnd =
                i + 1 < tones.size() ? tones[i + 1].start : static_cast<int64_t>(s.size());
            EXPECT_TRUE(std::all_of(s.begin() + t.start + toneFrames, s.begin() + silentEnd,
                                    [](int16_t v) { return v == 0; }))
                << "after key " << i;
        }
    }

    std::string directory_;
};

bool DecodersFound() {
    return Found(CVN_MULTIMON_NG) && Found(CVN_DTMF2NUM) && Found(CVN_SOX);
}

// The built-in presets, rendered by row as shipped (44100 frames per second,
// mono, -12 dB, faded edges, "," pauses).
TEST_F(DialDecode, BuiltInPresets) {
    if (!DecodersFound()) {
        GTEST_SKIP() << "multimon-ng, dtmf2num or sox not found";
    }
    const struct {
        const char* row;
        bool mf;
        const char* dial;
        uint32_t toneMs;
    } presets[] = {
        {"0", false, "1234567890ABCD*#", 200}, {"1", false, "1234567890ABCD*#", 200},
        {"2", true, "1234567890ABC*#", 200},   {"3", false, "3212333,222,333,3212333,22321", 100},
        {"4", false, "(555) 014-7720", 200},
    };
    for (const auto& p : presets) {
        Check({std::string("preset ") + p.row,
               {"--preset", p.row},
               p.mf,
               p.dial,
               p.toneMs,
               100,
               200,
               ',',
               true,
               44100,
               1});
    }
}

// A reproducible dial string of 80 characters: mostly keys of the style in
// either case, now and then a pause or a character that is no key.
std::string RandomDial(bool mf, uint32_t seed) {
    const std::string keys = mf ? "0123456789ABCabc*#" : "0123456789ABCDabcd*#";
    const std::string extras = mf ? ",,;() XDd" : ",,;() X";
    std::string dial;
    uint32_t state = seed;
    while (dial.size() < 80) {
        state = state * 1664525u + 1013904223u;
        const uint32_t r = state >> 8;
        dial += r % 8 == 0 ? extras[r / 8 % extras.size()] : keys[r / 8 % keys.size()];
    }
    return dial;
}

std::string Seconds(uint32_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%u.%03u", ms / 1000, ms % 1000);
    return text;
}

TEST_F(DialDecode, LongRandomDialStrings) {
    if (!DecodersFound()) {
        GTEST_SKIP() << "multimon-ng, dtmf2num or sox not found";
    }
    const struct {
        bool mf;
        uint32_t seed;
        uint32_t toneMs, breakMs, pauseMs;
        const char* pause;
        bool fade;
        const char* amplitude;
        uint32_t rate;
        int channels;
    } cases[] = {
        {false, 1, 80, 60, 150, ",", true, "-12", 22050, 1},
        {false, 2, 50, 50, 100, ";", false, "-3", 48000, 2},
        {false, 3, 100, 80, 120, ",", true, "-30", 8000, 1},
        {true, 4, 100, 60, 150, ",", true, "-12", 22050, 1},
        {true, 5, 68, 68, 100, ";", false, "-6", 44100, 2},
        {true, 6, 120, 80, 200, "", true, "0", 16000, 1},
    };
    for (const auto& c : cases) {
        const std::string dial = RandomDial(c.mf, c.seed);
        Dial d{std::string(c.mf ? "MF " : "DTMF ") + dial,
               {"--style", c.mf ? "mf" : "dtmf", "--tone", Seconds(c.toneMs), "--break",
                Seconds(c.breakMs), "--pause", Seconds(c.pauseMs), "--pause-character", c.pause,
                c.fade ? "--fade" : "--no-fade", "--amplitude", c.amplitude, "--rate",
                std::to_string(c.rate), "--channels", std::to_string(c.channels), dial},
               c.mf,
               dial,
               c.toneMs,
               c.breakMs,
               c.pauseMs,
               c.pause[0],
               c.fade,
               c.rate,
               c.channels};
        Check(d);
    }
}

// "-o -" writes the same WAV file to standard output.
TEST_F(DialDecode, StandardOutputCarriesTheSameFile) {
    if (!DecodersFound()) {
        GTEST_SKIP() << "multimon-ng, dtmf2num or sox not found";
    }
    const Dial d{
        "stdout", {"--rate", "22050", "*0#1"}, false, "*0#1", 200, 100, 200, ',', true, 22050, 1};
    ASSERT_TRUE(Render(d, Path("file.wav")));
    ASSERT_TRUE(Render(d, Path("stdout.wav"), true));
    WavFile a;
    WavFile b;
    std::string error;
    ASSERT_TRUE(ReadWavFile(Path("file.wav"), a, error)) << error;
    ASSERT_TRUE(ReadWavFile(Path("stdout.wav"), b, error)) << error;
    EXPECT_EQ(a.channel, b.channel);
    EXPECT_EQ(DecodeDtmf(Path("stdout.wav")), "*0#1");
}

} // namespace
