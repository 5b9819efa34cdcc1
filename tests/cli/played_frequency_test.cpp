// The frequency a shape plays at: the warning's text for shapes, rates and
// frequencies of both renderers, and the cycles it names measured in what
// the tools render.
#include "cli/cli_harness.h"
#include "cli/tools/played_frequency_warning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cli::PlayedFrequencyWarning;
using cli_tests::Scratch;

constexpr uint32_t kSine = 0, kSquare = 1, kSaw = 2, kTriangle = 3, kNoise = 4, kAbsolute = 5;

TEST(PlayedFrequency, WarnsBeyondATenthOfAPercent) {
    struct Case {
        uint32_t shape;
        uint32_t frequency; // hundredths of a hertz
        uint32_t rate;
        ShapeRenderer renderer;
        std::string warning;
    };
    const std::string cycle = " Hz: a cycle is a whole number of samples, ";
    const std::vector<Case> kCases = {
        {kSquare, 100000, 44100, ShapeRenderer::Oscillator,
         "square at 1,000 Hz plays at 1,002.27" + cycle + "44 at 44,100 Hz"},
        {kSquare, 300000, 44100, ShapeRenderer::Oscillator,
         "square at 3,000 Hz plays at 3,150" + cycle + "14 at 44,100 Hz"},
        {kSaw, 500000, 44100, ShapeRenderer::Oscillator,
         "saw at 5,000 Hz plays at 5,512.5" + cycle + "8 at 44,100 Hz"},
        // The triangle counts whole quarters: 4 x (48 / 4) frames.
        {kTriangle, 100000, 48000, ShapeRenderer::Oscillator, ""},
        {kTriangle, 110000, 48000, ShapeRenderer::Oscillator,
         "triangle at 1,100 Hz plays at 1,200" + cycle + "40 at 48,000 Hz"},
        {kAbsolute, 100000, 44100, ShapeRenderer::Oscillator,
         "absolute sine at 1,000 Hz plays at 1,002.27" + cycle + "44 at 44,100 Hz"},
        // An odd period: the square's cycle is one frame shorter.
        {kSquare, 98000, 44100, ShapeRenderer::Oscillator,
         "square at 980 Hz plays at 1,002.27" + cycle + "44 at 44,100 Hz"},
        // The oscillator's sine keeps the exact period; noise has none.
        {kSine, 100000, 44100, ShapeRenderer::Oscillator, ""},
        {kNoise, 500000, 44100, ShapeRenderer::Operator, ""},
        // Within 0.1 %: a saw of 440 Hz at 48,000 is 109 frames, 440.37 Hz.
        {kSaw, 44000, 48000, ShapeRenderer::Oscillator, ""},
        {kSquare, 44000, 44100, ShapeRenderer::Oscillator,
         "square at 440 Hz plays at 441" + cycle + "100 at 44,100 Hz"},
        {kSquare, 0, 44100, ShapeRenderer::Oscillator, ""},
        // A modulated operator, or one with feedback: the sine in whole frames
        // too, and the saw and the triangle over two periods.
        {kSine, 100000, 44100, ShapeRenderer::Operator,
         "sine at 1,000 Hz plays at 1,002.27" + cycle + "44 at 44,100 Hz"},
        {kSine, 100000, 48000, ShapeRenderer::Operator, ""},
        {kSaw, 100000, 44100, ShapeRenderer::Operator,
         "saw at 1,000 Hz plays at 495.51" + cycle +
             "89 at 44,100 Hz (a modulated operator's saw, or one with feedback, takes two "
             "periods a cycle)"},
        {kTriangle, 44000, 44100, ShapeRenderer::Operator,
         "triangle at 440 Hz plays at 220.5" + cycle +
             "200 at 44,100 Hz (a modulated operator's triangle, or one with feedback, takes two "
             "periods a cycle)"},
        {kSquare, 12345, 1000000, ShapeRenderer::Operator, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.shape) + " " + std::to_string(c.frequency) + " " +
                     std::to_string(c.rate));
        EXPECT_EQ(PlayedFrequencyWarning(c.shape, c.frequency, c.rate, c.renderer), c.warning);
    }
}

// The frames from the first rising crossing of zero to the last, over the
// crossings between: the cycle as it sounds.
double MeasuredCycle(const std::vector<int16_t>& samples) {
    std::vector<size_t> rising;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            rising.push_back(i);
        }
    }
    if (rising.size() < 3) {
        return 0.0;
    }
    // The first cycle of the operator's saw rises from 0: measured from the second.
    return static_cast<double>(rising.back() - rising[1]) / static_cast<double>(rising.size() - 2);
}

TEST(PlayedFrequency, TheCycleNamedIsTheCycleRendered) {
    struct Case {
        std::vector<std::string> words;
        uint32_t shape;
        uint32_t frequency;
        ShapeRenderer renderer;
    };
    const std::string flat = ",amplitude=0,envelope=0:100/500:100";
    const std::vector<Case> kCases = {
        {{"simple", "--shape", "square", "--frequency", "1000"},
         kSquare,
         100000,
         ShapeRenderer::Oscillator},
        {{"simple", "--shape", "saw", "--frequency", "3000"},
         kSaw,
         300000,
         ShapeRenderer::Oscillator},
        {{"simple", "--shape", "triangle", "--frequency", "1100"},
         kTriangle,
         110000,
         ShapeRenderer::Oscillator},
        // Operator 1 modulated by a silent operator 2.
        {{"fm", "--configuration", "3", "--operator", "1:shape=sine,frequency=1000" + flat,
          "--operator", "2:frequency=0,amplitude=-inf"},
         kSine,
         100000,
         ShapeRenderer::Operator},
        {{"fm", "--configuration", "3", "--operator", "1:shape=saw,frequency=1000" + flat,
          "--operator", "2:frequency=0,amplitude=-inf"},
         kSaw,
         100000,
         ShapeRenderer::Operator},
        {{"fm", "--configuration", "3", "--operator", "1:shape=triangle,frequency=440" + flat,
          "--operator", "2:frequency=0,amplitude=-inf"},
         kTriangle,
         44000,
         ShapeRenderer::Operator},
        {{"fm", "--configuration", "1", "--operator", "1:shape=square,frequency=3000" + flat},
         kSquare,
         300000,
         ShapeRenderer::Oscillator},
    };
    Scratch scratch;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.words.back());
        std::vector<std::string> words = c.words;
        words.insert(words.end(), {"--length", "0.2", "--quiet", "-o", "x.wav"});
        const cli_tests::Result run = scratch.Run(words);
        ASSERT_EQ(run.status, 0) << run.err;
        const uint32_t cycle = CycleFrames(c.shape, c.frequency, 44100, c.renderer);
        EXPECT_DOUBLE_EQ(MeasuredCycle(cli_tests::ReadAudio(scratch.Path("x.wav")).samples),
                         static_cast<double>(cycle));
        EXPECT_NE(run.err.find(", " + std::to_string(cycle) + " at 44,100 Hz"), std::string::npos)
            << run.err;
    }
}

} // namespace
