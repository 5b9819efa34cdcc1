// cvnsyn plot FILE -o PICTURE.
#include "cli/cli_error.h"
#include "cli/command_line.h"
#include "cli/plot.h"
#include "cli/separate_files.h"

#include <cstdio>

namespace cli {

const char kPlotUsage[] =
    "usage: cvnsyn plot FILE -o PICTURE.png|PICTURE.svg\n"
    "\n"
    "Draws an audio file (any format libsndfile reads) into one picture: the\n"
    "waveform of each channel (its lowest and highest sample in each column), the\n"
    "first 20 ms sample by sample, and a spectrogram (frequency in Hz over time in\n"
    "seconds, the level in dBFS as colour, with its scale). --plot PICTURE of the\n"
    "render commands draws the same and, beside it, what made the sound: the FM\n"
    "configuration's diagram and each operator's envelope with its shape,\n"
    "frequency and amplitude, or each dial-string key named where its tone starts.\n"
    "\n"
    "Options:\n"
    "  -o PICTURE           the picture: PNG or SVG, by its extension; replaced only\n"
    "                       when complete\n";

int RunPlotCommand(const std::vector<std::string>& words) {
    // The option list tells the parser which words take a value: -o takes one, both help words
    // take none.
    const CommandLine line =
        ParseCommandLine(words, {{"--help", false}, {"-h", false}, {"-o", true}});
    // Help is answered before FILE and -o are checked, so plot --help works with neither of them
    // given.
    if (Given(line, "--help") || Given(line, "-h")) {
        std::printf("%s", kPlotUsage);
        return kExitOk;
    }
    if (line.positional.size() != 1) {
        throw CliError{line.positional.empty() ? "plot: name the FILE to draw (see --help)"
                                               : "plot: one FILE only (see --help)"};
    }
    const std::string* picture = LastValue(line, "-o");
    if (picture == nullptr) {
        throw CliError{"plot: no picture: give -o PICTURE.png or -o PICTURE.svg"};
    }
    // The extension is checked before the audio file is opened, so a wrong picture name is refused
    // without any reading or drawing.
    if (!IsPlotPath(*picture)) {
        throw CliError{"plot: -o " + *picture + ": the picture's name ends in .png or .svg"};
    }
    // This has to come before the file is opened and the picture drawn: if both names led to the
    // same file, the drawing would replace the sound it is made from.
    CheckSeparateFiles({{"-o", *picture, -1, true}}, {{"the file", line.positional.front()}});
    AudioFileSamples file(line.positional.front());
    // A default PlotOrigin carries nothing about how the sound was made, since a plain audio file
    // does not tell; the render commands' extra panels need that.
    DrawPlot(file.Source(), PlotOrigin{}, *picture);
    return kExitOk;
}

} // namespace cli
