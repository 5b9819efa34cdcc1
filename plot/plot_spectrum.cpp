/*
 * Turns sound into a grid of decibel levels. ComputeSpectrogram first prepares what the columns
 * share: the FFTW buffers and plan, the window with its scale, and the range of bins behind each
 * row. Then, column by column, it reads a stretch, mixes its channels into the windowed input,
 * transforms it and keeps the loudest bin per row.
 */
#include "plot/plot_spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace plot {

using audiofile::SampleSource;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMinWindow = 256;
constexpr int kMaxWindow = 16384;
// Below any 16-bit signal: keeps the logarithm finite for silence.
constexpr double kFloorAmplitude = 1e-9;

struct FftwFree {
    void operator()(void* memory) const { fftw_free(memory); }
};
struct PlanDestroy {
    void operator()(fftw_plan_s* plan) const { fftw_destroy_plan(plan); }
};

} // namespace

int SpectrumWindowFrames(uint32_t sampleRate) {
    int frames = kMinWindow;
    // Doubles until the window spans at least a 25th of a second or reaches the upper limit: 44100
    // / 25 is 1764, so 256 grows to 2048.
    while (frames < kMaxWindow && frames < static_cast<int64_t>(sampleRate) / 25) {
        frames *= 2;
    }
    return frames;
}

Spectrogram ComputeSpectrogram(const SampleSource& source, int columns, int rows,
                               const FrequencyAxis& axis) {
    Spectrogram result;
    result.columns = columns;
    result.rows = rows;
    result.windowFrames = SpectrumWindowFrames(source.sampleRate);
    result.levels.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns),
                         static_cast<float>(20.0 * std::log10(kFloorAmplitude)));
    const int n = result.windowFrames;
    // A transform of n real values has n / 2 + 1 distinct bins, from 0 Hz up to half the sample
    // rate.
    const int bins = n / 2 + 1;
    std::unique_ptr<double, FftwFree> in(
        static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<size_t>(n))));
    std::unique_ptr<fftw_complex, FftwFree> out(
        static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<size_t>(bins))));
    // Bound to both buffers, so they must outlive it: declared last, it is destroyed first.
    std::unique_ptr<fftw_plan_s, PlanDestroy> plan(
        fftw_plan_dft_r2c_1d(n, in.get(), out.get(), FFTW_ESTIMATE));

    std::vector<double> window(static_cast<size_t>(n));
    double windowSum = 0;
    for (int i = 0; i < n; ++i) {
        // Dividing by n, not n - 1, makes the window periodic, with a sum of n / 2. A full-scale
        // sine centred on a bin then has magnitude 32768 * n / 4, which the scale below turns into
        // 1, or 0 dB.
        window[static_cast<size_t>(i)] = 0.5 - 0.5 * std::cos(2 * kPi * i / n);
        windowSum += window[static_cast<size_t>(i)];
    }
    // Amplitude of bin k relative to full scale: 2 |X_k| / sum(w) / 32768.
    const double scale = 2.0 / windowSum / 32768.0;

    // The bins each row takes its loudest from (at least the nearest one).
    std::vector<int> firstBin(static_cast<size_t>(rows));
    std::vector<int> lastBin(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const double binHertz = static_cast<double>(source.sampleRate) / n;
        const double high = std::min<double>(
            AxisFrequency(axis, static_cast<double>(rows - row) / rows) / binHertz, bins - 1);
        const double low =
            AxisFrequency(axis, static_cast<double>(rows - row - 1) / rows) / binHertz;
        int first = static_cast<int>(std::ceil(low));
        int last = static_cast<int>(std::floor(high));
        // A band narrower than the bin spacing may hold no whole bin: from 10.2 to 10.6, first is
        // 11 and last 10, so both become 10, the rounded middle.
        if (first > last) {
            first = last = static_cast<int>(std::lround((low + high) / 2));
        }
        firstBin[static_cast<size_t>(row)] = first;
        lastBin[static_cast<size_t>(row)] = std::min(last, bins - 1);
    }

    const int64_t channels = source.channels;
    std::vector<int16_t> frames(static_cast<size_t>(n * channels));
    std::vector<double> amplitude(static_cast<size_t>(bins));
    for (int column = 0; column < columns; ++column) {
        const int64_t centre =
            static_cast<int64_t>((column + 0.5) * static_cast<double>(source.frames) / columns);
        // Negative near the beginning: with 1000 frames, 10 columns and n = 256, column 0 has
        // centre 50 and start -78, so frames 0 to 177 are read and frame 0 lands at input 78.
        const int64_t start = centre - n / 2;
        const int64_t first = std::max<int64_t>(start, 0);
        const int64_t end = std::min<int64_t>(start + n, source.frames);
        // Clears the previous column's samples, which would otherwise remain where the window
        // reaches outside the sound.
        std::fill(in.get(), in.get() + n, 0.0);
        if (end > first) {
            source.read(first, end - first, frames.data());
            for (int64_t f = first; f < end; ++f) {
                double sum = 0;
                for (int64_t c = 0; c < channels; ++c) {
                    sum += frames[static_cast<size_t>((f - first) * channels + c)];
                }
                const size_t i = static_cast<size_t>(f - start);
                in.get()[i] = sum / static_cast<double>(channels) * window[i];
            }
        }
        fftw_execute(plan.get());
        for (int k = 0; k < bins; ++k) {
            const double re = out.get()[k][0];
            const double im = out.get()[k][1];
            amplitude[static_cast<size_t>(k)] = std::sqrt(re * re + im * im) * scale;
        }
        for (int row = 0; row < rows; ++row) {
            // A row with nothing louder ends at 20 * log10(1e-9) = -180 dB.
            double loudest = kFloorAmplitude;
            for (int k = firstBin[static_cast<size_t>(row)]; k <= lastBin[static_cast<size_t>(row)];
                 ++k) {
                loudest = std::max(loudest, amplitude[static_cast<size_t>(k)]);
            }
            result.levels[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                          static_cast<size_t>(column)] =
                static_cast<float>(20.0 * std::log10(loudest));
        }
    }
    return result;
}

} // namespace plot
