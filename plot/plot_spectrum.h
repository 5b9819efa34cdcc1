// The spectrogram of a picture: level in dBFS over time and frequency,
// through FFTW's real transforms of Hann-windowed stretches.
#pragma once

#include "audiofile/sample_source.h"
#include "plot/plot_axis.h"

#include <cstdint>
#include <vector>

namespace plot {

struct Spectrogram {
    int columns = 0;
    int rows = 0;
    int windowFrames = 0;
    // dBFS (a full-scale sine's peak is 0), row 0 at the top of the axis,
    // the last row at its bottom; each row the loudest bin of its band of
    // frequencies (at least the nearest bin).
    std::vector<float> levels; // rows x columns, row by row
    float At(int column, int row) const {
        return levels[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                      static_cast<size_t>(column)];
    }
};

// Frames of each transform: a power of two near a 25th of a second (256 to
// 16384), which resolves about 40 Hz at any rate.
int SpectrumWindowFrames(uint32_t sampleRate);

// One transform centred on each of `columns` equal stretches of the sound,
// its channels averaged; frames before the start and after the end are
// silence; the rows over `axis` (resolved for the source's rate). What the
// source throws when it cannot be read passes on.
Spectrogram ComputeSpectrogram(const audiofile::SampleSource& source, int columns, int rows,
                               const FrequencyAxis& axis);

} // namespace plot
