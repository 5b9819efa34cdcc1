// cvnsyn plot FILE -o PICTURE, and --plot of the render commands: a sound
// drawn into a picture (plot/plot.h).
#pragma once

#include "audiofile/sample_source.h"
#include "plot/plot.h"

#include <string>
#include <vector>

namespace cli {

// The words after "plot". Returns the exit status; throws CliError.
int RunPlotCommand(const std::vector<std::string>& words);

// Draws as plot::DrawPlot does; throws CliError.
void DrawPicture(const audiofile::SampleSource& source, const plot::PlotOrigin& origin,
                 const std::string& path, const plot::FrequencyAxis& axis = plot::FrequencyAxis{});

extern const char kPlotUsage[];

} // namespace cli
