// Drawing the picture of plot/plot.h with cairo: panels at the places of
// plot/plot_layout.h, the waveform and the spectrogram in whole pixels (so a
// reader of the picture finds the sound's extent and its frequencies where
// the layout puts them), text and lines antialiased.
#include "audiofile/output_format.h"
#include "host/level_floor.h"
#include "plot/plot.h"
#include "plot/plot_axis.h"
#include "plot/plot_error.h"
#include "plot/plot_layout.h"
#include "plot/plot_libraries.h"
#include "plot/plot_spectrum.h"
#include "outfile/content_output.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace plot {

using audiofile::SampleSource;

namespace {

// Sizes in pixels. LayOutPlot stacks the panels from the top with them, so changing a height moves
// whatever lies below it.
constexpr int kTitleHeight = 48;
constexpr int kStripHeight = 130;
constexpr int kZoomHeight = 110;
constexpr int kSpectrogramHeight = 360;
constexpr int kAxisHeight = 24; // time labels under a panel
constexpr int kGap = 14;
constexpr int kMarksHeight = 40;
constexpr int kFmHeight = 150;
constexpr int kFmTextHeight = 56;
constexpr int kOperatorGap = 12;
constexpr int kScaleGap = 24;
constexpr int kScaleWidth = 18;
constexpr double kFontSize = 11.0;

// A colour with parts from 0 to 1, as cairo_set_source_rgb takes them.
struct Rgb {
    double r, g, b;
};
constexpr Rgb kInk{0.1, 0.1, 0.1};
constexpr Rgb kFaint{0.55, 0.55, 0.55};
constexpr Rgb kFrame{0.8, 0.8, 0.8};
constexpr Rgb kWave{32 / 255.0, 96 / 255.0, 192 / 255.0};
constexpr Rgb kMark{192 / 255.0, 0, 0};
constexpr Rgb kMarkSpan{1.0, 200 / 255.0, 200 / 255.0};
constexpr Rgb kEnvelope{0.85, 0.35, 0.0};

// The colour scale, dark to bright: each step brighter (its r + g + b
// larger) than the one before, so the loudest is the brightest.
constexpr unsigned char kScale[][3] = {
    {0, 0, 4},     {40, 11, 84},   {101, 21, 110}, {159, 42, 99},
    {212, 72, 66}, {245, 125, 21}, {250, 193, 39}, {252, 255, 164},
};
constexpr int kScaleSteps = sizeof kScale / sizeof kScale[0];

// Places `db` between kSpectrumFloorDb (t = 0) and 0 dB (t = 1), clamps it, and blends the two
// neighbouring entries of kScale. For t = 0.5, `at` is 3.5, halfway between {159, 42, 99} and
// {212, 72, 66}, which rounds to 186, 57, 83 or 0xffba3953.
uint32_t LevelColour(double db) {
    double t = (db - kSpectrumFloorDb) / -kSpectrumFloorDb;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    const double at = t * (kScaleSteps - 1);
    // At t = 1 `at` is 7, and low + 1 would lie past the table; held to 6, `part` becomes 1 and
    // the last entry comes out whole.
    const int low = std::min(static_cast<int>(at), kScaleSteps - 2);
    const double part = at - low;
    uint32_t colour = 0xff000000u;
    for (int c = 0; c < 3; ++c) {
        const double value = kScale[low][c] + (kScale[low + 1][c] - kScale[low][c]) * part;
        colour |= static_cast<uint32_t>(std::lround(value)) << (16 - 8 * c);
    }
    return colour;
}

void SetColour(cairo_t* cr, Rgb colour) {
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
}

// `x` is the left end of the text and `y` its baseline. The font, size and colour stay set in `cr`
// afterwards, so code that measures text has to choose its font first.
void Text(cairo_t* cr, double x, double y, const std::string& text, Rgb colour = kInk,
          double size = kFontSize, bool bold = false) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    SetColour(cr, colour);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Measures in the font set last. The advance is used, not the inked width, so that spaces at the
// end count too.
double TextWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

// `text` cut to `width` pixels at the font set last, with "…" where it was
// cut (never inside a UTF-8 sequence).
std::string Fitted(cairo_t* cr, const std::string& text, double width) {
    // The same face, weight and size as Text has by default, so that the width measured is the
    // width later drawn.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
    if (TextWidth(cr, text) <= width) {
        return text;
    }
    std::string cut = text;
    // Measures again after each character removed, with the "…" included. If nothing fits, the
    // string runs empty and the "…" alone is returned.
    while (!cut.empty() && TextWidth(cr, cut + "…") > width) {
        // One character off: its continuation bytes, then its first byte.
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) {
            cut.pop_back();
        }
        // The loop above may have emptied a string made up of continuation bytes, and pop_back on
        // an empty string is undefined.
        if (!cut.empty()) {
            cut.pop_back();
        }
    }
    return cut + "…";
}

// Ends the text at `x`, for labels left of a panel. The font is set before TextWidth because that
// measures whatever was used last, perhaps a bold or larger one.
void RightText(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
    Text(cr, x - TextWidth(cr, text), y, text, kFaint);
}

void FrameBox(cairo_t* cr, const PlotBox& box) {
    SetColour(cr, kFrame);
    cairo_set_line_width(cr, 1);
    // The half pixels put a line of width 1 exactly on the pixels around the box, leaving those
    // inside to the data. For x = 100 and width 50 the sides run at 99.5 and 150.5, filling
    // columns 99 and 150.
    cairo_rectangle(cr, box.x - 0.5, box.y - 0.5, box.width + 1, box.height + 1);
    cairo_stroke(cr);
}

// The box's frame and the line across its middle.
void FrameBoxWithMiddle(cairo_t* cr, const PlotBox& box) {
    FrameBox(cr, box);
    SetColour(cr, kFrame);
    // Half a pixel down, so that the line fills one pixel row instead of blurring over two. Its
    // width of 1 is the one FrameBox has just set.
    cairo_move_to(cr, box.x, box.y + box.height / 2 + 0.5);
    cairo_line_to(cr, box.x + box.width, box.y + box.height / 2 + 0.5);
    cairo_stroke(cr);
}

std::string Number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The decimals needed to tell ticks `step` apart: 0.5 gives 1, 0.05 gives 2 and 5 gives 0. The
// 1e-9 keeps a step such as 0.1 from getting one decimal too many when its logarithm is slightly
// off.
int DecimalsOf(double step) {
    return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

// Seconds along the bottom of a panel whose width spans `seconds`.
void TimeAxis(cairo_t* cr, const PlotBox& box, double seconds, const std::string& unit,
              double scale = 1.0) {
    // A span of 0 would send NiceStep to the logarithm of 0.
    if (seconds <= 0) {
        return;
    }
    // `scale` converts seconds into the unit shown, 1000 for ms. A sound of 3 s gets a step of 0.5
    // and one decimal, so seven ticks from "0.0 s" to "3.0".
    const double step = NiceStep(seconds * scale, 10);
    const int decimals = DecimalsOf(step);
    // `t` gathers rounding errors as it is added up; the small allowance keeps a tick that falls
    // on the right edge.
    for (double t = 0; t <= seconds * scale + step * 1e-6; t += step) {
        const double x = box.x + t / (seconds * scale) * box.width;
        SetColour(cr, kFaint);
        cairo_move_to(cr, std::floor(x) + 0.5, box.y + box.height + 1);
        cairo_line_to(cr, std::floor(x) + 0.5, box.y + box.height + 5);
        cairo_stroke(cr);
        // The unit follows just the first label, which starts at its tick; the later ones are
        // moved 8 pixels left to sit about under theirs.
        const std::string label = Number(t, decimals) + (t == 0 ? " " + unit : "");
        Text(cr, x - (t == 0 ? 0 : 8), box.y + box.height + 17, label, kFaint);
    }
}

// A line through `count` points, point i at `at(i, &x, &y)`.
template <typename Point> void Polyline(cairo_t* cr, size_t count, Point at) {
    // The points form one path with a single stroke, so the segments join. Colour and line width
    // are the caller's to set beforehand.
    for (size_t i = 0; i < count; ++i) {
        double x = 0;
        double y = 0;
        at(i, &x, &y);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
}

// Minimum and maximum of each column of every channel drawn, in one pass:
// of the line through the samples over the column's stretch of time, that is
// its own samples and the lines to the samples on either side of it. (Its
// own samples alone would leave a column that holds one half of a square's
// cycle a single pixel high, a gap in the wave where the column's width and
// the half cycle drift past each other.)
void DrawOverview(cairo_t* cr, const SampleSource& source, const PlotLayout& layout) {
    // `layout.channels` counts the channels drawn and may be less than `source.channels`, which is
    // the number the samples are interleaved by. Both are needed below: the first for the columns,
    // the second to step through the frames.
    const int width = kPlotPanelWidth;
    const int64_t channels = source.channels;
    // Channel c has the `width` entries from c * width on. A lowest above its highest marks a
    // column that has no frame yet, and the later loops test for just that.
    std::vector<int32_t> lowest(static_cast<size_t>(width * layout.channels), 32767);
    std::vector<int32_t> highest(static_cast<size_t>(width * layout.channels), -32768);
    std::vector<int32_t> firstSample(lowest.size(), 0);
    std::vector<int32_t> lastSample(lowest.size(), 0);
    // The samples are read in blocks, so that memory does not grow with the sound's length. 100000
    // frames come as 65536 and then 34464.
    constexpr int64_t kBlockFrames = 65536;
    std::vector<int16_t> block(static_cast<size_t>(kBlockFrames * channels));
    for (int64_t first = 0; first < source.frames; first += kBlockFrames) {
        const int64_t count = std::min(kBlockFrames, source.frames - first);
        source.read(first, count, block.data());
        for (int64_t f = 0; f < count; ++f) {
            // Spreads the frames evenly over the width: of 48000 frames, number 24000 falls at
            // width / 2. The last frame still gives less than `width`, and the product is formed
            // in 64 bits.
            const int64_t column = (first + f) * width / source.frames;
            for (int c = 0; c < layout.channels; ++c) {
                const int32_t value = block[static_cast<size_t>(f * channels + c)];
                const size_t at = static_cast<size_t>(c * width + column);
                // True just before the column's first value, because afterwards lowest is at most
                // highest.
                if (lowest[at] > highest[at]) {
                    firstSample[at] = value;
                }
                lastSample[at] = value;
                lowest[at] = std::min(lowest[at], value);
                highest[at] = std::max(highest[at], value);
            }
        }
    }
    // The lines across the edges between neighbouring columns that hold frames.
    const std::vector<int32_t> ownLowest = lowest;
    // The joins below take single samples from firstSample and lastSample, not a neighbour's
    // widened range, so one column's widening does not spread on to the next.
    const std::vector<int32_t> ownHighest = highest;
    for (int c = 0; c < layout.channels; ++c) {
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(c * width + x);
            // With fewer frames than columns some stay empty; they are neither widened here nor
            // drawn below.
            if (ownLowest[at] > ownHighest[at]) {
                continue;
            }
            // If the left column ends at -10000 and this one holds 10000 throughout, its range
            // becomes -10000 to 10000 and the edge of the square is drawn as an upright line.
            if (x > 0 && ownLowest[at - 1] <= ownHighest[at - 1]) {
                lowest[at] = std::min(lowest[at], lastSample[at - 1]);
                highest[at] = std::max(highest[at], lastSample[at - 1]);
            }
            if (x + 1 < width && ownLowest[at + 1] <= ownHighest[at + 1]) {
                lowest[at] = std::min(lowest[at], firstSample[at + 1]);
                highest[at] = std::max(highest[at], firstSample[at + 1]);
            }
        }
    }
    for (int c = 0; c < layout.channels; ++c) {
        const PlotBox& box = layout.overview[c];
        FrameBoxWithMiddle(cr, box);
        SetColour(cr, kWave);
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(c * width + x);
            if (lowest[at] > highest[at]) {
                continue; // no frame falls in this column
            }
            const int top = SampleY(box, highest[at]);
            const int bottom = SampleY(box, lowest[at]);
            // The + 1 counts both end rows, so a column whose highest and lowest share a row is
            // still one pixel high.
            cairo_rectangle(cr, box.x + x, top, 1, bottom - top + 1);
        }
        // One fill for the whole channel's columns, gathered as rectangles in the path above.
        cairo_fill(cr);
        RightText(cr, box.x - 6, box.y + 10, "+1");
        RightText(cr, box.x - 6, box.y + box.height / 2 + 4, "0");
        RightText(cr, box.x - 6, box.y + box.height, "-1");
        if (source.channels > 1) {
            Text(cr, box.x + 4, box.y + 13, "channel " + std::to_string(c + 1), kFaint);
        }
    }
    // The strips share one time axis under the last of them; LayOutPlot leaves just 6 pixels
    // between strips. The index is valid because it also keeps channels at 1 or more.
    const PlotBox& last = layout.overview[layout.channels - 1];
    TimeAxis(cr, last, static_cast<double>(source.frames) / source.sampleRate, "s");
}

// The first kZoomMs of channel 1, sample by sample.
void DrawZoom(cairo_t* cr, const SampleSource& source, const PlotBox& box) {
    FrameBox(cr, box);
    // Reckoned in 64 bits and cut to the sound's length. At a very low rate the result can be 0,
    // and then the frame alone is drawn.
    const int64_t frames =
        std::min<int64_t>(source.frames, static_cast<int64_t>(source.sampleRate) * kZoomMs / 1000);
    if (frames < 1) {
        return;
    }
    std::vector<int16_t> block(static_cast<size_t>(frames * source.channels));
    source.read(0, frames, block.data());
    SetColour(cr, kWave);
    cairo_set_line_width(cr, 1.2);
    // Dividing by frames - 1 puts the first sample on the left edge and the last on the right. A
    // single frame would make that 0, hence the minimum of 1.
    const int64_t span = std::max<int64_t>(frames - 1, 1);
    // Stepping by source.channels picks channel 1 out of the interleaved frames; the 0.5 aims at
    // the middle of the pixel row.
    Polyline(cr, static_cast<size_t>(frames), [&](size_t f, double* x, double* y) {
        *x = box.x + static_cast<double>(f) * box.width / static_cast<double>(span);
        *y = SampleY(box, block[f * static_cast<size_t>(source.channels)]) + 0.5;
    });
    // Back to the width that the tick lines of TimeAxis and the later panels rely on, since the
    // context keeps it.
    cairo_set_line_width(cr, 1);
    RightText(cr, box.x - 6, box.y + 10, "+1");
    RightText(cr, box.x - 6, box.y + box.height, "-1");
    Text(cr, box.x + 4, box.y + 13, "the first " + std::to_string(frames) + " frames", kFaint);
    TimeAxis(cr, box, static_cast<double>(frames) / source.sampleRate, "ms", 1000.0);
}

// The step, not the frequency, picks the unit and the decimals, so the labels of a linear axis
// agree: with a step of 500, 1500 reads "1500 Hz"; with 5000, 10000 reads "10 kHz".
std::string HertzLabel(double hertz, double step) {
    return step >= 1000 ? Number(hertz / 1000, DecimalsOf(step / 1000)) + " kHz"
                        : Number(hertz, DecimalsOf(step)) + " Hz";
}

// Asks for one level per pixel of the panel, so the image is painted unscaled and a row's place
// matches the ticks that AxisFraction puts beside it. `axis` must be resolved already, as DrawPlot
// does.
void DrawSpectrogram(cairo_t* cr, const SampleSource& source, const PlotLayout& layout,
                     const FrequencyAxis& axis) {
    const PlotBox& box = layout.spectrogram;
    const Spectrogram spectrum = ComputeSpectrogram(source, box.width, box.height, axis);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, box.width, box.height);
    // cairo wants a flush before its pixels are touched directly and mark_dirty after, or it may
    // go on using what it held before.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int row = 0; row < box.height; ++row) {
        // The stride is in bytes and may be longer than the visible row, so rows are found on the
        // byte pointer before the cast.
        auto* pixels = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride);
        for (int column = 0; column < box.width; ++column) {
            pixels[column] = LevelColour(spectrum.At(column, row));
        }
    }
    cairo_surface_mark_dirty(image);
    cairo_set_source_surface(cr, image, box.x, box.y);
    cairo_paint(cr);
    // Gives up this function's reference; the context holds its own for as long as the image is
    // its source.
    cairo_surface_destroy(image);
    FrameBox(cr, box);

    const std::vector<double> ticks = AxisTicks(axis);
    // Serves the linear axis, whose ticks are evenly spaced. With a single tick there is no
    // distance to take, and the top frequency stands in.
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : axis.high;
    for (double f : ticks) {
        // The fraction counts from the bottom while y counts from the top, so it is subtracted
        // from the lower edge.
        const double y = box.y + box.height - AxisFraction(axis, f) * box.height;
        SetColour(cr, kFaint);
        cairo_move_to(cr, box.x - 4, std::floor(y) + 0.5);
        cairo_line_to(cr, box.x, std::floor(y) + 0.5);
        cairo_stroke(cr);
        // A log axis names each tick in its own unit: 20 Hz, 500 Hz, 2 kHz.
        RightText(cr, box.x - 6, y + 4, HertzLabel(f, axis.logarithmic ? f : step));
    }
    if (axis.logarithmic) {
        Text(cr, box.x + 4, box.y + box.height - 6, "log frequency", kFaint);
    }
    TimeAxis(cr, box, static_cast<double>(source.frames) / source.sampleRate, "s");

    const PlotBox& scale = layout.colourScale;
    for (int row = 0; row < scale.height; ++row) {
        // Row 0 is 0 dB and the last row kSpectrumFloorDb, through the same LevelColour as the
        // spectrogram, so the scale and the picture cannot disagree.
        const uint32_t colour = LevelColour(kSpectrumFloorDb * row / (scale.height - 1));
        cairo_set_source_rgb(cr, ((colour >> 16) & 0xff) / 255.0, ((colour >> 8) & 0xff) / 255.0,
                             (colour & 0xff) / 255.0);
        cairo_rectangle(cr, scale.x, scale.y + row, scale.width, 1);
        cairo_fill(cr);
    }
    FrameBox(cr, scale);
    for (int db = 0; db >= kSpectrumFloorDb; db -= 20) {
        const double y = scale.y + db / kSpectrumFloorDb * (scale.height - 1);
        Text(cr, scale.x + scale.width + 4, y + 4, std::to_string(db), kFaint);
    }
    Text(cr, scale.x - 6, scale.y - 6, "dBFS", kFaint);
}

void DrawMarks(cairo_t* cr, const SampleSource& source, const PlotOrigin& origin,
               const PlotBox& box) {
    // The spans go in a pass of their own, before the lines and labels, so that a later mark's
    // span does not cover an earlier one's line.
    for (const PlotMark& mark : origin.marks) {
        const int start = FrameX(box, mark.firstFrame, source.frames);
        const int end = FrameX(box, mark.firstFrame + mark.frames, source.frames);
        SetColour(cr, kMarkSpan);
        // A span shorter than a pixel still gets one.
        cairo_rectangle(cr, start, box.y + 14, std::max(end - start, 1), 6);
        cairo_fill(cr);
    }
    for (const PlotMark& mark : origin.marks) {
        const int start = FrameX(box, mark.firstFrame, source.frames);
        SetColour(cr, kMark);
        cairo_rectangle(cr, start, box.y, 1, 20);
        cairo_fill(cr);
        Text(cr, start + 3, box.y + 34, mark.label, kMark, 12, true);
    }
}

// Takes tenths: -125 gives "-12.5 dB". kSilentLevel and anything lower count as silence.
std::string Decibels(int32_t tenths) {
    if (tenths <= kSilentLevel) {
        return "-inf dB";
    }
    return Number(tenths / 10.0, 1) + " dB";
}

void DrawFm(cairo_t* cr, const SampleSource& source, const PlotOrigin& origin,
            const PlotLayout& layout) {
    const PlotBox& diagram = layout.diagram;
    // Each bitmap pixel becomes a square of kDiagramScale; without antialiasing the squares meet
    // with hard edges and no seams. Text and curves need it back, so it is restored after the
    // loop.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int y = 0; y < origin.diagramHeight; ++y) {
        for (int x = 0; x < origin.diagramWidth; ++x) {
            // With the alpha masked off, the pixel compares directly with magenta, and shifting it
            // by 16 leaves red alone.
            const uint32_t pixel =
                origin.diagram[static_cast<size_t>(y * origin.diagramWidth + x)] & 0xffffff;
            if (pixel == 0xff00ff) {
                continue; // the background
            }
            cairo_set_source_rgb(cr, (pixel >> 16) / 255.0, ((pixel >> 8) & 0xff) / 255.0,
                                 (pixel & 0xff) / 255.0);
            cairo_rectangle(cr, diagram.x + x * kDiagramScale, diagram.y + y * kDiagramScale,
                            kDiagramScale, kDiagramScale);
            cairo_fill(cr);
        }
    }
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    Text(cr, diagram.x, diagram.y + diagram.height + 16,
         "configuration " + std::to_string(origin.configuration), kInk, 12, true);
    Text(cr, diagram.x, diagram.y + diagram.height + 32, origin.structure);

    const double seconds = static_cast<double>(origin.frames) / source.sampleRate;
    // LayOutPlot places at most four operator boxes, so further operators are not drawn.
    for (size_t k = 0; k < origin.operators.size() && k < 4; ++k) {
        const PlotOperator& op = origin.operators[k];
        const PlotBox& box = layout.operators[k];
        // 50 %: for a level operator (0 Hz) the line of no change.
        FrameBoxWithMiddle(cr, box);
        SetColour(cr, kEnvelope);
        cairo_set_line_width(cr, 2);
        // Positions in 500ths of the length, levels in percent.
        const auto point = [&box, &op](size_t i, double* x, double* y) {
            *x = box.x + op.positions[i] / 500.0 * box.width;
            *y = box.y + box.height - op.levels[i] / 100.0 * box.height;
        };
        // The number of positions sets how many points are read, so `levels` must hold at least as
        // many entries. Position 250 at level 100 lands in the middle of the top edge.
        Polyline(cr, op.positions.size(), point);
        cairo_set_line_width(cr, 1);
        // A dot on each breakpoint. The stroke and fill before each arc have cleared the path, so
        // no line runs from one dot to the next.
        for (size_t i = 0; i < op.positions.size(); ++i) {
            double x = 0;
            double y = 0;
            point(i, &x, &y);
            cairo_arc(cr, x, y, 2.5, 0, 2 * 3.14159265358979);
            cairo_fill(cr);
        }
        Text(cr, box.x, box.y - 22, "operator " + std::to_string(op.number), kInk, 12, true);
        // Frequencies are in hundredths, and decimals appear when they matter: 44000 reads "440
        // Hz" and 44050 "440.50 Hz".
        const std::string what =
            op.frequency == 0
                ? "0 Hz: a level (50 % no change)"
                : op.shape + " " + Number(op.frequency / 100.0, op.frequency % 100 ? 2 : 0) + " Hz";
        Text(cr, box.x, box.y - 7, what);
        Text(cr, box.x, box.y + box.height + 16,
             Decibels(op.amplitude) + ", feedback " + Number(op.feedback / 10.0, 1) + " %", kFaint);
        Text(cr, box.x, box.y + box.height + 30, "0", kFaint);
        RightText(cr, box.x + box.width, box.y + box.height + 30, Number(seconds, 3) + " s");
    }
}

// The picture's bytes as cairo hands them over: held until it is whole (a
// picture is bounded by its size, not by the sound's length), then written
// by the rules of an output name.
struct Writer {
    std::string bytes;
};

// Called by cairo with each piece of the picture; `closure` is the Writer given when the surface
// or the PNG write was set up. It reports success each time, as the bytes are just collected here.
cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<Writer*>(closure)->bytes.append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// One picture a run: the font caches of cairo and fontconfig are given back
// once it is drawn, so that nothing of them is left at exit (the leak
// checker of the sanitizer build sees them otherwise).
class FontCaches {
  public:
    FontCaches() = default;
    // cairo's font caches hold fontconfig objects, so cairo lets go of them before FcFini takes
    // fontconfig down.
    ~FontCaches() {
        cairo_debug_reset_static_data();
        FcFini();
    }
    FontCaches(const FontCaches&) = delete;
    FontCaches& operator=(const FontCaches&) = delete;
};

// With ContextDestroy, lets unique_ptr release cairo's objects when drawing throws midway.
struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

} // namespace

// Walks `y` down the picture, placing a panel and then adding its height and the room for its
// labels. With two channels the strips start at 48 and 184, the zoom at 352 and the spectrogram at
// 500. Without marks or operators those boxes get no place and take no height.
PlotLayout LayOutPlot(int32_t channels, bool marks, int fmOperators) {
    PlotLayout layout;
    layout.channels = std::clamp<int32_t>(channels, 1, kPlotMaxChannels);
    int y = kTitleHeight;
    for (int c = 0; c < layout.channels; ++c) {
        layout.overview[c] = {kPlotLeft, y, kPlotPanelWidth, kStripHeight};
        // Strips follow each other closely, 6 pixels apart; after the last come the time labels
        // and the gap.
        y += kStripHeight + (c + 1 < layout.channels ? 6 : kAxisHeight + kGap);
    }
    layout.zoom = {kPlotLeft, y, kPlotPanelWidth, kZoomHeight};
    y += kZoomHeight + kAxisHeight + kGap;
    layout.spectrogram = {kPlotLeft, y, kPlotPanelWidth, kSpectrogramHeight};
    layout.colourScale = {kPlotLeft + kPlotPanelWidth + kScaleGap, y, kScaleWidth,
                          kSpectrogramHeight};
    y += kSpectrogramHeight + kAxisHeight;
    if (marks) {
        layout.marks = {kPlotLeft, y, kPlotPanelWidth, kMarksHeight};
        y += kMarksHeight;
    }
    if (fmOperators > 0) {
        // The additional 30 pixels hold the two lines of text that DrawFm writes above each
        // operator's box.
        y += kGap + 30;
        layout.diagram = {kPlotLeft, y, 73 * kDiagramScale, 70 * kDiagramScale};
        const int left = kPlotLeft + layout.diagram.width + 40;
        // The width is a quarter of what remains beside the diagram, less three gaps, even for
        // fewer operators, so an operator's box does not depend on how many there are.
        const int width = (kPlotLeft + kPlotPanelWidth - left - 3 * kOperatorGap) / 4;
        for (int k = 0; k < fmOperators && k < 4; ++k) {
            layout.operators[k] = {left + k * (width + kOperatorGap), y, width, kFmHeight - 40};
        }
        y += kFmHeight + kFmTextHeight;
    }
    layout.height = y + kGap;
    return layout;
}

bool IsPlotPath(const std::string& path) {
    const std::string extension = audiofile::FileExtension(path);
    return extension == "png" || extension == "svg";
}

void DrawPlot(const SampleSource& source, const PlotOrigin& origin, const std::string& path,
              const FrequencyAxis& requestedAxis, bool (*interrupted)()) {
    // The name, the length and the frequency range are checked before the libraries are asked for
    // and well before `path` is written.
    if (!IsPlotPath(path)) {
        throw PlotError{path + ": the picture's name ends in .png or .svg"};
    }
    // Drawing divides by the frame count, for instance to find a sample's column, so an empty
    // sound stops here.
    if (source.frames <= 0) {
        throw PlotError{source.name + " holds no frames to draw"};
    }
    const FrequencyAxis axis = ResolveFrequencyAxis(requestedAxis, source.sampleRate);
    // Asked for ahead of the first cairo call, so that a failure here comes before anything is
    // drawn.
    RequirePlotLibrary(&CairoLibrary, "draw " + path);
    RequirePlotLibrary(&FontconfigLibrary, "draw " + path);
    RequirePlotLibrary(&FftwLibrary, "draw " + path);
    const bool svg = audiofile::FileExtension(path) == "svg";
    // Marks and operators are passed by the same conditions that decide below whether DrawMarks
    // and DrawFm run, so their boxes are placed whenever they are used.
    const PlotLayout layout = LayOutPlot(source.channels, !origin.marks.empty(),
                                         static_cast<int>(origin.operators.size()));
    const FontCaches caches; // released after the surface and context below
    // Declared before the surface and so destroyed after it: an SVG surface can still call
    // WriteBytes while it is being destroyed.
    Writer writer;
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        svg ? cairo_svg_surface_create_for_stream(WriteBytes, &writer, kPlotWidth, layout.height)
            : cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPlotWidth, layout.height));
    std::unique_ptr<cairo_t, ContextDestroy> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    // A new image surface is black and an SVG one transparent; the white makes both look alike.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);

    const double seconds = static_cast<double>(source.frames) / source.sampleRate;
    Text(cr, kPlotLeft, 20,
         source.name + ": " + std::to_string(source.sampleRate) + " Hz, " +
             (source.channels == 1 ? std::string("mono")
              : source.channels == 2
                  ? std::string("stereo")
                  : std::to_string(source.channels) + " channels (the first two drawn)") +
             ", " + Number(seconds, 3) + " s (" + std::to_string(source.frames) + " frames)",
         kInk, 14, true);
    if (!origin.title.empty()) {
        // The 10 keeps the title, however long, clear of the picture's right edge.
        Text(cr, kPlotLeft, 38, Fitted(cr, origin.title, kPlotWidth - kPlotLeft - 10), kFaint);
    }
    DrawOverview(cr, source, layout);
    DrawZoom(cr, source, layout.zoom);
    DrawSpectrogram(cr, source, layout, axis);
    if (!origin.marks.empty()) {
        DrawMarks(cr, source, origin, layout.marks);
    }
    if (!origin.operators.empty()) {
        DrawFm(cr, source, origin, layout);
    }
    // Drawing ends here: the context drops its reference to the surface before the bytes are
    // completed.
    context.reset();
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    // An SVG is completed by finishing its surface, and a failure shows in the surface's status. A
    // PNG is encoded from the pixels by the single call below, which returns its own status.
    if (svg) {
        cairo_surface_finish(surface.get());
        status = cairo_surface_status(surface.get());
    } else {
        status = cairo_surface_write_to_png_stream(surface.get(), WriteBytes, &writer);
    }
    surface.reset();
    // Tested before the output is written, so a picture that failed leaves an existing file at
    // `path` as it was.
    if (status != CAIRO_STATUS_SUCCESS) {
        throw PlotError{"cannot write " + path + ": " + cairo_status_to_string(status)};
    }
    // As -o's file: a FIFO or device streamed into, a read-only file refused,
    // a hard-linked one written in place, a symbolic link's target replaced.
    const outfile::FileResult result = outfile::WriteContentOutput(
        path, ".cvnsyn-",
        [&writer](const outfile::PieceWriter& write) { return write(writer.bytes); }, interrupted);
    // A failed write is reported as a PlotError too, so callers handle one type for drawing and
    // writing.
    if (!result.Ok()) {
        throw PlotError{result.message};
    }
}

} // namespace plot
