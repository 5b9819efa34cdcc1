// --fade-in and --fade-out: raised-cosine ramps laid over what the tool
// rendered, and nothing else: the first and the last frame silent, the
// frames between the ramps and an --into file's own audio as they were, the
// labels unchanged.
#include "cli/cli_harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using cli_tests::ReadAudio;
using cli_tests::Scratch;

// The gain at a distance of index frames from the silent end. With 4 frames it goes 0, 0.146, 0.5,
// 0.854 and is 1 from index 4 on. A ramp of 0 frames gives 1 everywhere, and the early case also
// keeps it from dividing by zero.
double Ramp(size_t index, size_t frames) {
    return index >= frames ? 1.0 : 0.5 - 0.5 * std::cos(M_PI * index / frames);
}

// Each command runs twice, without and with the fades, and the faded samples are worked out from
// the plain ones, so no knowledge of the waveforms is needed.
TEST(CvnsynFades, RampTheRenderedRangeOnly) {
    const struct {
        std::vector<std::string> words;
        size_t before;  // frames of the --into file before the insertion
        size_t in, out; // frames of the ramps
    } kCases[] = {
        {{"simple", "--frequency", "437", "--length", "0.3", "--amplitude", "0"}, 0, 441, 2205},
        {{"simple", "--shape", "square", "--length", "0.1"}, 0, 8820, 0}, // longer than the render
        {{"fm", "--preset", "FM bass", "--length", "0.2"}, 0, 0, 4410},
        {{"simple", "--into", "first.wav", "--at", "start", "--length", "0.05"}, 2205, 2205, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.words[2]);
        Scratch scratch;
        ASSERT_EQ(scratch
                      .Run({"simple", "--shape", "saw", "--length", "0.05", "--channels", "2",
                            "--quiet", "-o", "first.wav"})
                      .status,
                  0);
        std::vector<std::string> plain = c.words;
        plain.insert(plain.end(), {"--quiet", "--labels", "plain.txt", "-o", "plain.wav"});
        ASSERT_EQ(scratch.Run(plain).status, 0);
        std::vector<std::string> faded = c.words;
        // to_string keeps six decimals, enough for these ramps: 441 frames are 0.010000 s and 2205
        // are 0.050000 s. A ramp of 0 frames is passed as 0.000000 and must change nothing.
        faded.insert(faded.end(), {"--fade-in", std::to_string(c.in / 44100.0), "--fade-out",
                                   std::to_string(c.out / 44100.0), "--quiet", "--labels",
                                   "faded.txt", "-o", "faded.wav"});
        const cli_tests::Result run = scratch.Run(faded);
        ASSERT_EQ(run.status, 0) << run.err;
        const cli_tests::Audio a = ReadAudio(scratch.Path("plain.wav"));
        const cli_tests::Audio b = ReadAudio(scratch.Path("faded.wav"));
        ASSERT_EQ(a.samples.size(), b.samples.size());
        const size_t channels = static_cast<size_t>(a.channels);
        // Only the frames the tool rendered: for the --into case 4410 in the file less the 2205 it
        // had before. As the insertion is at the start, they come first.
        const size_t frames = a.samples.size() / channels - c.before;
        // A ramp longer than the render is squeezed into it, not cut off: 8820 frames become 4410,
        // so the gain still climbs over the whole range.
        const size_t in = std::min(c.in, frames);
        const size_t out = std::min(c.out, frames);
        for (size_t frame = 0; frame < frames; ++frame) {
            // The fade-out is the same ramp counted back from the last frame, whose distance is 0.
            const double gain = Ramp(frame, in) * Ramp(frames - 1 - frame, out);
            for (size_t k = 0; k < channels; ++k) {
                const size_t at = frame * channels + k;
                // The match is exact, so halves must round away from zero as lround does: a gain
                // of 0.5 turns 3 into 2 and -3 into -2.
                ASSERT_EQ(b.samples[at], std::lround(a.samples[at] * gain)) << frame;
            }
        }
        // The --into file's audio after the insertion as it was.
        for (size_t at = frames * channels; at < a.samples.size(); ++at) {
            ASSERT_EQ(b.samples[at], a.samples[at]);
        }
        if (in > 0) {
            EXPECT_EQ(b.samples[0], 0);
        }
        if (out > 0) {
            EXPECT_EQ(b.samples[(frames - 1) * channels], 0);
        }
        EXPECT_EQ(cli_tests::ReadBytes(scratch.Path("faded.txt")),
                  cli_tests::ReadBytes(scratch.Path("plain.txt")));
        // The warning must appear when the fade-in exceeds the render and must be absent
        // otherwise; of these cases only the square wave has it.
        EXPECT_EQ(run.err.find("longer than") != std::string::npos, c.in > frames) << run.err;
    }
}

TEST(CvnsynFades, RefusesWhatIsNoLengthAndWorksInAScript) {
    Scratch scratch;
    // A plain strtod would take 0x10, nan and 1e9 as numbers, so they are tried beside the
    // negative value and the word.
    for (const char* bad : {"-1", "soon", "0x10", "nan", "1e9"}) {
        const cli_tests::Result run =
            scratch.Run({"simple", "--fade-out", bad, "--quiet", "-o", "x.wav"});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("--fade-out: '" + std::string(bad) + "' is not a number of seconds"),
                  std::string::npos)
            << run.err;
    }
    EXPECT_TRUE(scratch.Files().empty());
    std::ofstream(scratch.Path("script.txt"))
        << "simple --length 0.1 --fade-out 0.05\nsimple --length 0.1 --fade-in 0.05\n";
    const cli_tests::Result script = scratch.Run({"run", "script.txt", "--quiet", "-o", "run.wav"});
    ASSERT_EQ(script.status, 0) << script.err;
    const std::vector<int16_t> samples = ReadAudio(scratch.Path("run.wav")).samples;
    ASSERT_EQ(samples.size(), 8820u);
    EXPECT_EQ(samples[4409], 0);
    // Each line renders 4410 frames, so the first ends at 4409 and the second starts at 4410. The
    // fade-out of one and the fade-in of the other meet there in silence.
    EXPECT_EQ(samples[4410], 0);
    // Frame 2000 lies before the fade-out, which begins at 2205, and shows that the run is not
    // simply silent.
    EXPECT_NE(samples[2000], 0);
}

} // namespace
