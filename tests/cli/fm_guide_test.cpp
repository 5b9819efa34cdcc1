// docs/FM.md measured: the depth table, and each of its claims about
// frequencies, ratios and envelope times, rendered by cvnsyn and measured
// here. Each claim is looked up in the guide's text as well, so that the
// guide says what this test measures.
#include "cli/cli_harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace {

using cli_tests::Scratch;

constexpr int kRate = 44100;

// The guide with every run of blanks and line breaks as one blank.
std::string Guide() {
    const std::string text = cli_tests::ReadBytes(std::string(CVN_SOURCE_DIR) + "/docs/FM.md");
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

std::vector<int16_t> Render(const Scratch& scratch, std::vector<std::string> words) {
    words.insert(words.begin(), "fm");
    words.insert(words.end(), {"--quiet", "-o", "guide.wav"});
    const cli_tests::Result run = scratch.Run(words);
    EXPECT_EQ(run.status, 0) << run.err;
    return cli_tests::ReadAudio(scratch.Path("guide.wav")).samples;
}

// The frequency of a tone between two times: the rising crossings of zero
// in that stretch, over the frames from the first to the last.
double MeasuredHertz(const std::vector<int16_t>& samples, double from, double to) {
    const size_t first = static_cast<size_t>(from * kRate);
    const size_t last = std::min(samples.size(), static_cast<size_t>(to * kRate));
    std::vector<size_t> rising;
    for (size_t i = std::max<size_t>(first, 1); i < last; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            rising.push_back(i);
        }
    }
    if (rising.size() < 2) {
        return 0.0;
    }
    return kRate * static_cast<double>(rising.size() - 1) /
           static_cast<double>(rising.back() - rising.front());
}

// The level of one partial in dBFS (a full-scale sine is 0), by Goertzel's
// recurrence over the whole render: one second holds whole cycles of it.
double PartialDb(const std::vector<int16_t>& samples, double hertz) {
    const double w = 2 * M_PI * hertz / kRate;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (int16_t sample : samples) {
        const double s0 = sample + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    const double amplitude =
        2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size()) / 32768;
    return amplitude > 0 ? 20 * std::log10(amplitude) : -200.0;
}

// Each row of the depth table, as the guide prints it, measured again.
TEST(CvnsynFmGuide, TheDepthTableIsWhatTheRendersMeasure) {
    const std::string guide = Guide();
    const std::regex row("\\| (-inf|-?[0-9]+) dB \\| ([0-9]+) \\| ([0-9]+) Hz \\| "
                         "(-?[0-9]+), (-?[0-9]+), (-?[0-9]+), (-?[0-9]+), (-?[0-9]+) \\|");
    Scratch scratch;
    int rows = 0;
    for (std::sregex_iterator it(guide.begin(), guide.end(), row), end; it != end; ++it) {
        const std::smatch& m = *it;
        SCOPED_TRACE(m.str(0));
        ++rows;
        const std::vector<int16_t> samples =
            Render(scratch, {"--configuration", "3", "--length", "1", "--rate", "44100",
                             "--operator", "1:frequency=200,amplitude=0", "--operator",
                             "2:frequency=100,amplitude=" + m.str(1)});
        int above = 0;
        int highest = 0;
        for (int hertz = 100; hertz < kRate / 2; hertz += 100) {
            if (PartialDb(samples, hertz) > -60.0) {
                ++above;
                highest = hertz;
            }
        }
        EXPECT_EQ(std::to_string(above), m.str(2));
        EXPECT_EQ(std::to_string(highest), m.str(3));
        const int partials[] = {200, 300, 400, 600, 1000};
        for (int k = 0; k < 5; ++k) {
            EXPECT_NEAR(PartialDb(samples, partials[k]), std::stod(m.str(4 + k)), 0.5)
                << partials[k] << " Hz";
        }
    }
    EXPECT_EQ(rows, 7);
}

TEST(CvnsynFmGuide, ItsFrequenciesAndRatiosAreWhatTheRendersPlay) {
    const std::string flat = ",envelope=0:100/500:100";
    const auto level = [](const std::string& amplitude, const std::string& percent) {
        return "2:frequency=0,amplitude=" + amplitude + ",envelope=0:" + percent +
               "/500:" + percent;
    };
    const std::string silent = "2:frequency=100,amplitude=-inf";
    const std::string siren = "2:frequency=0,amplitude=-22.5,envelope=0:50/125:55/250:50/375:55/"
                              "500:50";
    const struct {
        std::string claim; // as the guide says it
        std::vector<std::string> operators;
        double from, to; // seconds measured
        double hertz;    // what the claim says, to its digits
        double within;
    } kCases[] = {
        // A pitch envelope is a ratio, the same for every carrier.
        {"to 593, 1,194 and 2,421 Hz",
         {"1:frequency=300" + flat, level("-22.5", "55")},
         0.1,
         0.9,
         593,
         0.5},
        {"to 593, 1,194 and 2,421 Hz",
         {"1:frequency=600" + flat, level("-22.5", "55")},
         0.1,
         0.9,
         1194,
         0.5},
        {"to 593, 1,194 and 2,421 Hz",
         {"1:frequency=1200" + flat, level("-22.5", "55")},
         0.1,
         0.9,
         2421,
         0.5},
        {"(300, 604.11 and 1,225 Hz",
         {"1:frequency=300" + flat, level("-22.5", "50")},
         0.1,
         0.9,
         300,
         0.005},
        {"(300, 604.11 and 1,225 Hz",
         {"1:frequency=600" + flat, level("-22.5", "50")},
         0.1,
         0.9,
         604.11,
         0.005},
        {"(300, 604.11 and 1,225 Hz",
         {"1:frequency=1200" + flat, level("-22.5", "50")},
         0.1,
         0.9,
         1225,
         0.005},
        {"each 1.98 times",
         {"1:frequency=300" + flat, level("-22.5", "55")},
         0.1,
         0.9,
         1.98 * 300,
         0.005 * 300},
        {"At 0 dB a level of 51 % multiplies the carrier by 3.6",
         {"1:frequency=600" + flat, level("0", "51")},
         0.1,
         0.9,
         3.6 * 604.11,
         0.05 * 604.11},
        {"at -20 dB a level of 55 % by 2.3",
         {"1:frequency=600" + flat, level("-20", "55")},
         0.1,
         0.9,
         2.3 * 604.11,
         0.05 * 604.11},
        // The kick's modulator held at its first level, and the siren's peaks.
        {"held there it plays the carrier at 62.4 Hz",
         {"1:frequency=50" + flat, level("-30", "53")},
         0.1,
         0.9,
         62.4,
         0.05},
        {"1.25 times 50 Hz", {"1:frequency=50" + flat, level("-30", "53")}, 0.1, 0.9, 62.5, 0.25},
        {"rises to about 1,190 Hz (1.98 times) at 1 s and 3 s",
         {"1:frequency=600,amplitude=-3", siren},
         0.98,
         1.02,
         1190,
         5},
        {"rises to about 1,190 Hz (1.98 times) at 1 s and 3 s",
         {"1:frequency=600,amplitude=-3", siren},
         2.98,
         3.02,
         1190,
         5},
        {"falls back to 604 Hz at 2 s",
         {"1:frequency=600,amplitude=-3", siren},
         1.98,
         2.02,
         604,
         5},
        // Whole samples: a modulated carrier, its modulator silent.
        {"a 1,000 Hz carrier plays at 1,002.27 Hz (44 samples)",
         {"1:frequency=1000" + flat, silent},
         0.1,
         0.9,
         1002.27,
         0.01},
        {"3,000 Hz at 3,150 Hz (14)", {"1:frequency=3000" + flat, silent}, 0.1, 0.9, 3150, 0.01},
        {"(a 1,000 Hz saw plays at 495.51 Hz)",
         {"1:shape=saw,frequency=1000" + flat, silent},
         0.1,
         0.9,
         495.51,
         0.01},
        {"(200 Hz plays at 200.45 Hz)", {"1:frequency=200" + flat, silent}, 0.1, 0.9, 200.45, 0.01},
        {"(441, 882, 1,102.5 Hz at 44,100 Hz)",
         {"1:frequency=441" + flat, silent},
         0.1,
         0.9,
         441,
         0.01},
        {"(441, 882, 1,102.5 Hz at 44,100 Hz)",
         {"1:frequency=882" + flat, silent},
         0.1,
         0.9,
         882,
         0.01},
        {"(441, 882, 1,102.5 Hz at 44,100 Hz)",
         {"1:frequency=1102.5" + flat, silent},
         0.1,
         0.9,
         1102.5,
         0.01},
    };
    const std::string guide = Guide();
    Scratch scratch;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.claim + " / " + c.operators.front());
        EXPECT_NE(guide.find(c.claim), std::string::npos);
        std::vector<std::string> words = {"--configuration", "3",    "--length", "4",
                                          "--rate",          "44100"};
        for (const std::string& op : c.operators) {
            words.insert(words.end(), {"--operator", op});
        }
        EXPECT_NEAR(MeasuredHertz(Render(scratch, words), c.from, c.to), c.hertz, c.within);
    }
}

// An attack of 2 / 500 of the length: the level full from frame 176 of a
// second and from frame 705 of four (an operator at 0 Hz writes its level).
TEST(CvnsynFmGuide, AnAttackIsAFractionOfTheLength) {
    const std::string guide = Guide();
    EXPECT_NE(guide.find("`2:100` is a 4 ms attack in a 1 s sound (its level is full from frame "
                         "176 on, at 44100 Hz) and a 16 ms one in 4 s (frame 705)"),
              std::string::npos);
    Scratch scratch;
    for (const auto& [seconds, frame] : {std::pair<const char*, size_t>{"1", 176}, {"4", 705}}) {
        SCOPED_TRACE(seconds);
        const std::vector<int16_t> samples =
            Render(scratch, {"--configuration", "1", "--length", seconds, "--operator",
                             "1:frequency=0,amplitude=0,envelope=0:0/2:100/500:100"});
        ASSERT_GT(samples.size(), frame);
        size_t full = 0;
        while (full < samples.size() && samples[full] != samples.back()) {
            ++full;
        }
        EXPECT_EQ(full, frame);
    }
}

} // namespace
