// The min/max overview of a document's samples (waveform_overview.h), read a
// block at a time from its store.
#include "standin/dialog/waveform_overview.h"

#include <cstdio>

namespace standin {

namespace {

// Reduces a document's samples to a low and a high per column, and its length to a text.
// WaveformOverview passes once over the interleaved samples in blocks, so that memory use does not
// grow with the document, then fills the columns no frame landed in by reading single frames. The
// block size counts frames, and the buffer holds that many for each channel.
constexpr int64_t kBlockFrames = 4096;

} // namespace

std::vector<WaveColumn> WaveformOverview(const Document* document, int32_t columns) {
    const int64_t frames = document != nullptr ? FrameCount(document) : 0;
    if (frames <= 0 || columns <= 0) {
        return {};
    }
    const int32_t channels = document->context.channels;
    std::vector<WaveColumn> overview(static_cast<size_t>(columns), WaveColumn{0, 0});
    // Marks columns that have a real sample. Without it the initial zeros would count as samples,
    // and a column ranging from 100 to 200 would show a low of 0.
    std::vector<bool> seen(static_cast<size_t>(columns), false);
    std::vector<int16_t> block(static_cast<size_t>(kBlockFrames * channels));
    for (int64_t first = 0; first < frames; first += kBlockFrames) {
        const int64_t count = frames - first < kBlockFrames ? frames - first : kBlockFrames;
        document->samples.Read(first * channels, count * channels, block.data());
        for (int64_t i = 0; i < count * channels; ++i) {
            // Dividing i by channels puts a frame's samples in the same column. With 10 frames and
            // 4 columns, frame 5 goes to 5 * 4 / 10 = 2.
            const int64_t column = (first + i / channels) * columns / frames;
            WaveColumn& shown = overview[static_cast<size_t>(column)];
            const int16_t sample = block[static_cast<size_t>(i)];
            if (!seen[static_cast<size_t>(column)]) {
                shown = {sample, sample};
                seen[static_cast<size_t>(column)] = true;
            } else {
                shown.low = sample < shown.low ? sample : shown.low;
                shown.high = sample > shown.high ? sample : shown.high;
            }
        }
    }
    // Fewer frames than columns: a column that no frame starts in shows the
    // frame it falls on.
    for (int64_t column = 0; column < columns; ++column) {
        if (!seen[static_cast<size_t>(column)]) {
            // With 2 frames and 4 columns, the frames land in columns 0 and 2; column 1 then takes
            // frame 0 and column 3 frame 1. The result stays below frames, as column is below
            // columns.
            const int32_t frame = static_cast<int32_t>(column * frames / columns);
            WaveColumn& shown = overview[static_cast<size_t>(column)];
            shown.low = shown.high = CommittedSample(document, frame, 0);
            for (int32_t channel = 1; channel < channels; ++channel) {
                const int16_t sample = CommittedSample(document, frame, channel);
                shown.low = sample < shown.low ? sample : shown.low;
                shown.high = sample > shown.high ? sample : shown.high;
            }
        }
    }
    return overview;
}

std::string OverviewLengthText(const Document* document) {
    const int64_t frames = document != nullptr ? FrameCount(document) : 0;
    const int64_t rate = document != nullptr ? document->context.sampleRate : 0;
    // Milliseconds, rounded.
    const int64_t ms = rate > 0 ? (frames * 1000 + rate / 2) / rate : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld s", static_cast<long long>(ms / 1000),
                  static_cast<long long>(ms % 1000));
    return text;
}

} // namespace standin
