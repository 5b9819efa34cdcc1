// One picture (PNG or SVG, by the extension) of a sound: its waveform, a
// zoomed strip of its start, its spectrogram and, for a render, what made it
// (plot/plot_layout.h says where each part goes). It takes the samples and a
// description of what made them, in records of its own.
#pragma once

#include "audiofile/sample_source.h"
#include "plot/plot_axis.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plot {

// One operator of an FM patch, in the dialog's units.
struct PlotOperator {
    int number = 0;                  // 1..4
    std::string shape;               // "Sine", ...
    uint32_t frequency = 0;          // hundredths of a hertz; 0: a level (pitch envelope)
    int32_t amplitude = 0;           // tenths of a dB, -960 for -Inf.
    uint32_t feedback = 0;           // tenths of a percent
    std::vector<uint32_t> positions; // 500ths of the length
    std::vector<uint32_t> levels;    // percent
};

// A key or pause of a dial string at its place in the sound.
struct PlotMark {
    std::string label; // "5"
    int64_t firstFrame = 0;
    int64_t frames = 0;
};

// What made the sound, as far as it is known.
struct PlotOrigin {
    std::string title; // "cvnsyn fm --preset ...", or "" for a file
    // FM: the configuration, its structure in words and its diagram as the
    // plug-in's bitmap holds it (ARGB, rows from the top; magenta is the
    // background); the operators in use; the render's range in frames.
    uint32_t configuration = 0;
    std::string structure;
    int diagramWidth = 0;
    int diagramHeight = 0;
    std::vector<uint32_t> diagram;
    std::vector<PlotOperator> operators;
    int64_t firstFrame = 0;
    int64_t frames = 0;
    std::vector<PlotMark> marks;
};

// Whether `path` names a picture format drawn here (.png, .svg).
bool IsPlotPath(const std::string& path);

// Draws `source` (and what made it) into `path`, written as an output name's
// rules say (outfile/content_output.h: replacing a file only when complete),
// its spectrogram over `axis`; `interrupted` (may be null) is asked while a
// FIFO waits for its reader. Throws PlotError (and what the source throws
// when it cannot be read).
void DrawPlot(const audiofile::SampleSource& source, const PlotOrigin& origin,
              const std::string& path, const FrequencyAxis& axis = FrequencyAxis{},
              bool (*interrupted)() = nullptr);

} // namespace plot
