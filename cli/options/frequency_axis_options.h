// The options that set the spectrogram's frequency axis (plot/plot_axis.h)
// for cvnsyn plot and --plot: --frequency-axis log|linear and
// --frequency-range LOW-HIGH (named in cli/options/common_options.h).
#pragma once

#include "cli/options/command_line.h"
#include "plot/plot_axis.h"

namespace cli {

// The help lines of those options.
extern const char kFrequencyAxisHelp[];

// The axis a line asks for; throws CliError for a value it cannot take.
plot::FrequencyAxis ReadFrequencyAxis(const CommandLine& line);

} // namespace cli
