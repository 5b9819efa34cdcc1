// Where the picture puts each part of its picture, in pixels from the top
// left: the waveform of each channel (its minimum and maximum in each column),
// a strip of the first milliseconds, the spectrogram with its colour scale,
// the named marks of a dial string and the FM patch that made the sound.
#pragma once

#include <cstdint>

namespace plot {

struct PlotBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

constexpr int kPlotWidth = 1200;
constexpr int kPlotLeft = 80;               // the panels' left edge (axis labels left of it)
constexpr int kPlotPanelWidth = 1010;       // overview, zoom and spectrogram alike
constexpr int kPlotMaxChannels = 2;         // channels drawn, each in its own strip
constexpr int kZoomMs = 20;                 // the zoomed strip: the first 20 ms
constexpr double kSpectrumFloorDb = -120.0; // the colour scale: -120 to 0 dBFS
constexpr int kDiagramScale = 2;            // FM diagrams drawn at twice their size

struct PlotLayout {
    int height = 0;
    int channels = 0;
    PlotBox overview[kPlotMaxChannels];
    PlotBox zoom;
    PlotBox spectrogram;
    PlotBox colourScale;
    PlotBox marks;   // height 0 without marks
    PlotBox diagram; // height 0 without an FM patch
    PlotBox operators[4];
};

// The column of a panel that frame `frame` of `frames` falls in.
inline int FrameX(const PlotBox& box, int64_t frame, int64_t frames) {
    return box.x + static_cast<int>(frames > 0 ? frame * box.width / frames : 0);
}
// The row of a waveform strip that a 16-bit sample reaches (full scale at
// the edges, 0 in the middle).
inline int SampleY(const PlotBox& box, int32_t sample) {
    const int half = box.height / 2;
    return box.y + half - static_cast<int>(static_cast<int64_t>(sample) * half / 32768);
}

// `channels` of the sound (those past kPlotMaxChannels are not drawn),
// whether dial marks and an FM patch with `fmOperators` in use are drawn.
PlotLayout LayOutPlot(int32_t channels, bool marks, int fmOperators);

} // namespace plot
