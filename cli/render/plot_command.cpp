// cvnsyn plot FILE -o PICTURE.
#include "cli/render/plot_command.h"

#include "cli/cli_error.h"
#include "cli/host/file_failure.h"
#include "cli/host/locked_input.h"
#include "cli/options/command_line.h"
#include "cli/options/common_options.h"
#include "cli/options/frequency_axis_options.h"
#include "outfile/separate_files.h"
#include "plot/plot_error.h"
#include "standin/progress/progress_display.h"

#include <cstdio>
#include <string>
#include <vector>

namespace cli {

const char kPlotUsage[] =
    "usage: cvnsyn plot FILE [--frequency-axis log|linear] [--frequency-range LOW-HIGH]\n"
    "                        -o PICTURE.png|PICTURE.svg\n"
    "\n"
    "Draws an audio file (any format libsndfile reads) into one picture: the\n"
    "waveform of each channel (each column from the lowest to the highest point of\n"
    "the line through its samples), the first 20 ms sample by sample, and a\n"
    "spectrogram (frequency in Hz over time in seconds, log by default, the level\n"
    "in dBFS as colour, with its scale). --plot PICTURE of the render commands\n"
    "draws the same and, beside it, what made the sound: the FM configuration's\n"
    "diagram and each operator's envelope with its shape, frequency and amplitude,\n"
    "or each dial-string key named where its tone starts.\n"
    "\n"
    "Options:\n"
    "  -o PICTURE           the picture: PNG or SVG, by its extension; replaced only\n"
    "                       when complete\n";

namespace {

// kPlotUsage by itself, as the header exports it, lacks the help of the frequency axis options; it
// is joined on here.
std::string PlotUsage() {
    return std::string(kPlotUsage) + kFrequencyAxisHelp;
}

} // namespace

void DrawPicture(const audiofile::SampleSource& source, const plot::PlotOrigin& origin,
                 const std::string& path, const plot::FrequencyAxis& axis) {
    // Only a PlotError becomes a CliError; an exception of another type passes through as it is.
    try {
        // Ctrl-C, when a render turned it into a cancel, ends a FIFO's wait.
        plot::DrawPlot(source, origin, path, axis, standin::ProgressInterrupted);
    } catch (const plot::PlotError& error) {
        throw CliError{error.message};
    }
}

int RunPlotCommand(const std::vector<std::string>& words) {
    // The flag beside each name says whether the option takes a value, as -o does. The axis
    // options come from the shared table and are added before parsing, so that the parser knows
    // them too.
    std::vector<OptionName> known = {{"--help", false}, {"-h", false}, {"-o", true}};
    const std::vector<OptionName> axisOptions = CommonOptionNames(kPlotUse);
    known.insert(known.end(), axisOptions.begin(), axisOptions.end());
    const CommandLine line = ParseCommandLine(words, known);
    // Tested ahead of the checks below, so help works without a FILE or -o.
    if (Given(line, "--help") || Given(line, "-h")) {
        std::printf("%s", PlotUsage().c_str());
        return kExitOk;
    }
    // From here to CheckSeparateFiles only the command line and the file names are examined, so a
    // mistake there is reported before the audio file is opened.
    const plot::FrequencyAxis axis = ReadFrequencyAxis(line);
    if (line.positional.size() != 1) {
        throw CliError{line.positional.empty() ? "plot: name the FILE to draw (see --help)"
                                               : "plot: one FILE only (see --help)"};
    }
    const std::string* picture = LastValue(line, "-o");
    if (picture == nullptr) {
        throw CliError{"plot: no picture: give -o PICTURE.png or -o PICTURE.svg"};
    }
    if (!plot::IsPlotPath(*picture)) {
        throw CliError{"plot: -o " + *picture + ": the picture's name ends in .png or .svg"};
    }
    // Refuses a picture that is the input itself, as in "plot a.svg -o a.svg"; without this,
    // drawing could replace the sound it was made from. It has to stay ahead of DrawPicture.
    ThrowIfFailed(outfile::CheckSeparateFiles({{"-o", *picture, -1, true}},
                                              {{"the file", line.positional.front()}}));
    AudioFileSamples file(line.positional.front());
    // A file can open properly and still hold no audio, which leaves nothing to span the time
    // axis.
    if (file.Source().frames <= 0) {
        throw CliError{"plot: " + line.positional.front() + " holds no frames to draw"};
    }
    // The origin stays empty because a plain file has no tool record behind it: the picture shows
    // the sound without operators or key marks.
    DrawPicture(file.Source(), plot::PlotOrigin{}, *picture, axis);
    return kExitOk;
}

} // namespace cli
