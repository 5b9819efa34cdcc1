// cvnsyn plot and --plot, read back as pictures (cairo reads the PNG): the
// picture's size, a sine's waveform reaching its peak and its spectrogram
// brightest at its frequency, the FM configuration's diagram as the tree's
// bitmap holds it, and each dial key's mark where its tone starts.
#include "cli/cli_harness.h"
#include "plot/plot_axis.h"
#include "plot/plot_layout.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using cli_tests::Result;
using cli_tests::Scratch;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xRRGGBB, rows from the top

    uint32_t At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    int Brightness(int x, int y) const {
        const uint32_t p = At(x, y);
        return static_cast<int>((p >> 16) + ((p >> 8) & 0xff) + (p & 0xff));
    }
};

Picture ReadPng(const std::string& path) {
    Picture picture;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        picture.width = cairo_image_surface_get_width(surface);
        picture.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < picture.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < picture.width; ++x) {
                picture.pixels.push_back(row[x] & 0xffffff);
            }
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

// A 4-bit BMP file of the tree (configuration diagrams), rows from the top.
Picture ReadBmp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    const auto word = [&bytes](size_t at, int width) {
        uint32_t value = 0;
        for (int i = width - 1; i >= 0; --i) {
            value = value << 8 | bytes[at + static_cast<size_t>(i)];
        }
        return value;
    };
    Picture picture;
    if (bytes.size() < 54 || word(28, 2) != 4) {
        return picture;
    }
    const uint32_t pixelsAt = word(10, 4);
    const uint32_t header = 14 + word(14, 4);
    picture.width = static_cast<int>(word(18, 4));
    picture.height = static_cast<int>(word(22, 4));
    const size_t stride = (static_cast<size_t>(picture.width) * 4 + 31) / 32 * 4;
    for (int y = 0; y < picture.height; ++y) {
        const size_t row = pixelsAt + static_cast<size_t>(picture.height - 1 - y) * stride;
        for (int x = 0; x < picture.width; ++x) {
            const unsigned index =
                (bytes[row + static_cast<size_t>(x) / 2] >> (x % 2 ? 0 : 4)) & 15;
            picture.pixels.push_back(word(header + index * 4, 3)); // blue, green, red: 0xRRGGBB
        }
    }
    return picture;
}

// The row of the spectrogram box where `hertz` lies on `axis`.
int RowOf(const plot::PlotBox& box, const plot::FrequencyAxis& axis, double hertz) {
    return static_cast<int>((1.0 - plot::AxisFraction(axis, hertz)) * box.height);
}

// The brightest row of the box, the same in columns across it (-1 when not).
int BrightestRow(const Picture& picture, const plot::PlotBox& box) {
    int row = -2;
    for (int x = box.x + 2; x < box.x + box.width - 2; x += 101) {
        int brightest = 0;
        for (int y = 0; y < box.height; ++y) {
            if (picture.Brightness(x, box.y + y) > picture.Brightness(x, box.y + brightest)) {
                brightest = y;
            }
        }
        if (row != -2 && std::abs(brightest - row) > 1) {
            return -1;
        }
        row = row == -2 ? brightest : row;
    }
    return row;
}

constexpr uint32_t kWave = 0x2060c0;
constexpr uint32_t kMark = 0xc00000;
constexpr uint32_t kWhite = 0xffffff;

// The size follows the layout: each channel's strip, the dial marks, the FM
// patch; PNG and SVG alike.
TEST(CvnsynPlot, ThePictureHasTheSizeOfItsParts) {
    Scratch scratch;
    const struct {
        std::vector<std::string> words;
        int channels;
        bool marks;
        int operators;
    } kCases[] = {
        {{"simple", "--length", "0.5", "--plot", "p.png"}, 1, false, 0},
        {{"simple", "--length", "0.5", "--channels", "2", "--plot", "p.png"}, 2, false, 0},
        {{"dtmf", "123", "--plot", "p.png"}, 1, true, 0},
        {{"fm", "--preset", "Raygun", "--plot", "p.png"}, 1, false, 4},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.words[0] + " " + c.words[2]);
        const Result run = scratch.Run(c.words);
        ASSERT_EQ(run.status, 0) << run.err;
        const Picture picture = ReadPng(scratch.Path("p.png"));
        EXPECT_EQ(picture.width, plot::kPlotWidth);
        EXPECT_EQ(picture.height, plot::LayOutPlot(c.channels, c.marks, c.operators).height);
    }
    ASSERT_EQ(scratch.Run({"simple", "--length", "0.5", "-o", "a.wav"}).status, 0);
    const Result svg = scratch.Run({"plot", "a.wav", "-o", "a.svg"});
    ASSERT_EQ(svg.status, 0) << svg.err;
    const std::string text = cli_tests::ReadBytes(scratch.Path("a.svg"));
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("width=\"1200\""), std::string::npos);

    const Result wrong = scratch.Run({"plot", "a.wav", "-o", "a.jpg"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "cvnsyn: plot: -o a.jpg: the picture's name ends in .png or .svg\n");

    // A picture that cannot be written is refused before anything renders,
    // as --labels is: the sound is not written either.
    const Result noFolder = scratch.Run(
        {"simple", "--length", "0.25", "--quiet", "-o", "b.wav", "--plot", "missing/b.png"});
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_EQ(noFolder.err, "cvnsyn: --plot: cannot write in missing: No such file or directory\n");
    EXPECT_FALSE(std::ifstream(scratch.Path("b.wav")).good());
}

// A sine: the waveform reaches its peak and its trough, and in every
// column of the spectrogram the brightest row is the one of its frequency.
TEST(CvnsynPlot, ASineIsDrawnAtItsPeakAndItsFrequency) {
    const struct {
        std::string rate;
        std::string frequency;
        std::string amplitude;
    } kCases[] = {
        {"44100", "3000", "-6"},
        {"8000", "440", "0"},
        {"96000", "15000", "-20"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.frequency + " Hz at " + c.rate);
        Scratch scratch;
        const Result run =
            scratch.Run({"simple", "--rate", c.rate, "--frequency", c.frequency, "--amplitude",
                         c.amplitude, "--length", "1", "--quiet", "-o", "sine.wav"});
        ASSERT_EQ(run.status, 0) << run.err;
        const Result plot = scratch.Run({"plot", "sine.wav", "-o", "sine.png"});
        ASSERT_EQ(plot.status, 0) << plot.err;
        const cli_tests::Audio audio = cli_tests::ReadAudio(scratch.Path("sine.wav"));
        int16_t peak = 0;
        int16_t trough = 0;
        for (int16_t sample : audio.samples) {
            peak = sample > peak ? sample : peak;
            trough = sample < trough ? sample : trough;
        }
        const Picture picture = ReadPng(scratch.Path("sine.png"));
        ASSERT_EQ(picture.width, plot::kPlotWidth);
        const plot::PlotLayout layout = plot::LayOutPlot(1, false, 0);
        const plot::PlotBox& wave = layout.overview[0];
        int top = wave.y + wave.height;
        int bottom = wave.y;
        for (int x = wave.x; x < wave.x + wave.width; ++x) {
            for (int y = wave.y; y < wave.y + wave.height; ++y) {
                if (picture.At(x, y) == kWave) {
                    top = y < top ? y : top;
                    bottom = y > bottom ? y : bottom;
                }
            }
        }
        EXPECT_EQ(top, plot::SampleY(wave, peak));
        EXPECT_EQ(bottom, plot::SampleY(wave, trough));

        const plot::PlotBox& spectrum = layout.spectrogram;
        const plot::FrequencyAxis axis =
            plot::ResolveFrequencyAxis(plot::FrequencyAxis{}, static_cast<uint32_t>(audio.rate));
        EXPECT_EQ(BrightestRow(picture, spectrum), RowOf(spectrum, axis, std::stod(c.frequency)));
    }
}

// Each axis, and a range, draws a partial at its own row: a sum of 440 and
// 3000 Hz is brightest at 440 Hz, and bright at 3000 Hz too where the axis
// reaches it.
TEST(CvnsynPlot, TheFrequencyAxisAndRangeAreDrawnAsAsked) {
    const struct {
        std::vector<std::string> options;
        plot::FrequencyAxis axis;
        bool shows3000;
    } kCases[] = {
        {{}, {true, 20, 22050}, true},
        {{"--frequency-axis", "log"}, {true, 20, 22050}, true},
        {{"--frequency-axis", "linear"}, {false, 0, 22050}, true},
        {{"--frequency-range", "100-1000"}, {true, 100, 1000}, false},
        {{"--frequency-axis", "linear", "--frequency-range", "0-5000"}, {false, 0, 5000}, true},
        {{"--frequency-range", "300-40000"}, {true, 300, 22050}, true},
    };
    Scratch scratch;
    ASSERT_EQ(scratch
                  .Run({"fm", "--configuration", "2", "--length", "0.5", "--operator",
                        "1:frequency=441,amplitude=0,envelope=0:100/500:100", "--operator",
                        "2:frequency=3000,amplitude=-12,envelope=0:100/500:100", "--quiet", "-o",
                        "two.wav"})
                  .status,
              0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.options.empty() ? "default" : c.options.back());
        std::vector<std::string> words = {"plot", "two.wav", "-o", "two.png"};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const Result plot = scratch.Run(words);
        ASSERT_EQ(plot.status, 0) << plot.err;
        const Picture picture = ReadPng(scratch.Path("two.png"));
        const plot::PlotBox& box = plot::LayOutPlot(1, false, 0).spectrogram;
        EXPECT_NEAR(BrightestRow(picture, box), RowOf(box, c.axis, 441), 1);
        if (c.shows3000) {
            const int row = RowOf(box, c.axis, 3000);
            const int x = box.x + box.width / 2;
            // Brighter there than two rows of the band away on either side.
            EXPECT_GT(picture.Brightness(x, box.y + row),
                      picture.Brightness(x, box.y + std::max(row - 12, 0)) + 100);
            EXPECT_GT(picture.Brightness(x, box.y + row),
                      picture.Brightness(x, box.y + std::min(row + 12, box.height - 1)) + 100);
        }
    }
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--frequency-axis", "mel"},
          std::vector<std::string>{"--frequency-range", "0-1000"},
          std::vector<std::string>{"--frequency-range", "500-100"},
          std::vector<std::string>{"--frequency-range", "30000-40000"},
          std::vector<std::string>{"--frequency-range", "low"}}) {
        std::vector<std::string> words = {"plot", "two.wav", "-o", "bad.png"};
        words.insert(words.end(), bad.begin(), bad.end());
        const Result run = scratch.Run(words);
        EXPECT_EQ(run.status, 2) << bad.back();
        EXPECT_EQ(run.err.rfind("cvnsyn: " + bad.front() + ": ", 0), 0u) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.Path("bad.png")));

    // cvnsyn run --plot draws on the axis its own command line asks for; a
    // step's line takes no picture options.
    std::ofstream(scratch.Path("steps.txt")) << "simple --frequency 441 --length 0.5\n";
    const Result run = scratch.Run({"run", "steps.txt", "--quiet", "--plot", "run.png",
                                    "--frequency-axis", "linear", "--frequency-range", "0-5000"});
    ASSERT_EQ(run.status, 0) << run.err;
    const plot::PlotBox& runBox = plot::LayOutPlot(1, false, 0).spectrogram;
    EXPECT_NEAR(BrightestRow(ReadPng(scratch.Path("run.png")), runBox),
                RowOf(runBox, {false, 0, 5000}, 441), 1);
    std::ofstream(scratch.Path("steps.txt")) << "simple --frequency-axis linear\n";
    const Result step = scratch.Run({"run", "steps.txt", "--plot", "step.png"});
    EXPECT_EQ(step.status, 2);
    EXPECT_NE(step.err.find("--frequency-axis goes on the command line of cvnsyn run"),
              std::string::npos)
        << step.err;
}

// A 1 kHz square over 0.5 s: about 22 frames a column, a half cycle of 22
// frames; every column of the waveform reaches from its trough to its peak,
// none is left a single line.
TEST(CvnsynPlot, TheOverviewDrawsEachColumnWhole) {
    Scratch scratch;
    const Result run =
        scratch.Run({"simple", "--shape", "square", "--frequency", "1000", "--length", "0.5",
                     "--amplitude", "-6", "--quiet", "-o", "square.wav", "--plot", "square.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture picture = ReadPng(scratch.Path("square.png"));
    const plot::PlotBox& wave = plot::LayOutPlot(1, false, 0).overview[0];
    const int32_t peak = cli_tests::ReadAudio(scratch.Path("square.wav")).samples[0];
    for (int x = wave.x; x < wave.x + wave.width; ++x) {
        ASSERT_EQ(picture.At(x, plot::SampleY(wave, peak)), kWave) << x;
        ASSERT_EQ(picture.At(x, wave.y + wave.height / 2), kWave) << x;
        ASSERT_EQ(picture.At(x, plot::SampleY(wave, -peak)), kWave) << x;
    }
}

// The picture of an FM render holds the diagram of its configuration pixel
// for pixel (at twice the size, its magenta background left white), as the
// tree's bitmap draws it.
TEST(CvnsynPlot, AnFmRenderShowsItsConfigurationsDiagram) {
    for (int configuration : {1, 8, 10, 13}) {
        SCOPED_TRACE(configuration);
        Scratch scratch;
        const Result run = scratch.Run({"fm", "--configuration", std::to_string(configuration),
                                        "--length", "0.2", "--quiet", "--plot", "fm.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        const Picture picture = ReadPng(scratch.Path("fm.png"));
        const Picture diagram =
            ReadBmp(std::string(CVN_SOURCE_DIR) + "/resources/bitmaps/configuration_" +
                    std::to_string(configuration + 9) + ".bmp");
        ASSERT_EQ(diagram.width, 73);
        ASSERT_EQ(diagram.height, 70);
        const int operators = configuration == 1 ? 1 : 4;
        const plot::PlotBox box = plot::LayOutPlot(1, false, operators).diagram;
        ASSERT_EQ(picture.height, plot::LayOutPlot(1, false, operators).height);
        int differing = 0;
        for (int y = 0; y < diagram.height; ++y) {
            for (int x = 0; x < diagram.width; ++x) {
                const uint32_t wanted = diagram.At(x, y) == 0xff00ff ? kWhite : diagram.At(x, y);
                for (int d = 0; d < plot::kDiagramScale * plot::kDiagramScale; ++d) {
                    differing +=
                        picture.At(box.x + x * plot::kDiagramScale + d % plot::kDiagramScale,
                                   box.y + y * plot::kDiagramScale + d / plot::kDiagramScale) !=
                        wanted;
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// Each key of the dial string has its mark at the frame its tone starts
// (the first frame of a tone is 0, the next one is not), and no mark is
// anywhere else; pauses and skipped characters have none.
TEST(CvnsynPlot, DialKeysAreMarkedWhereTheirTonesStart) {
    Scratch scratch;
    const Result run = scratch.Run({"dtmf", "--rate", "8000", "--tone", "0.07", "--break", "0.04",
                                    "--pause", "0.2", "--pause-character", ",", "1,2x#9", "--quiet",
                                    "-o", "dial.wav", "--plot", "dial.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    const cli_tests::Audio audio = cli_tests::ReadAudio(scratch.Path("dial.wav"));
    std::vector<int64_t> starts;
    for (size_t i = 1; i < audio.samples.size(); ++i) {
        if (audio.samples[i] != 0 && audio.samples[i - 1] == 0 &&
            (i < 2 || audio.samples[i - 2] == 0)) {
            starts.push_back(static_cast<int64_t>(i) - 1);
        }
    }
    ASSERT_EQ(starts.size(), 4u); // 1, 2, #, 9
    const Picture picture = ReadPng(scratch.Path("dial.png"));
    const plot::PlotBox marks = plot::LayOutPlot(1, true, 0).marks;
    std::vector<int> marked;
    for (int x = marks.x; x < marks.x + marks.width; ++x) {
        if (picture.At(x, marks.y + 2) == kMark) {
            marked.push_back(x);
        }
    }
    ASSERT_EQ(marked.size(), starts.size());
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(marked[i],
                  plot::FrameX(marks, starts[i], static_cast<int64_t>(audio.samples.size())))
            << "key " << i;
    }
}

} // namespace
