/*
 * Turns the fade options into frame counts and multiplies the rendered range of a document by the
 * resulting ramps. ReadFades converts seconds at a given sample rate, and ApplyFades expects
 * counts made at the document's own rate. It reads, scales and writes back interleaved 16-bit
 * samples in chunks, after flushing the document's window and before reporting the samples as
 * replaced.
 */
#include "cli/render/fades.h"

#include "cli/cli_error.h"
#include "standin/kernel/storage_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cli {

namespace {

// The frames taken from the document at a time.
constexpr int64_t kChunkFrames = 1 << 16;
constexpr double kPi = 3.14159265358979323846;
// The longest fade: the longest render the tools make (60 s) at the highest rate, with room.
constexpr double kMaxFadeSeconds = 3600.0;

int64_t ReadFade(const CommandLine& line, const std::string& name, uint32_t sampleRate) {
    const std::string* text = LastValue(line, name);
    if (text == nullptr) {
        return 0;
    }
    errno = 0;
    char* end = nullptr;
    const double seconds = std::strtod(text->c_str(), &end);
    // strtod alone is too lenient: it takes hexadecimal, nan and inf, and an empty text leaves end
    // at the terminator. The negated comparison catches nan, which fails every ordering test. 0.5
    // at 44100 Hz gives 22050 frames.
    if (text->empty() || *end != '\0' || errno != 0 || !(seconds >= 0.0) ||
        seconds > kMaxFadeSeconds || text->find_first_of("xX") != std::string::npos) {
        throw CliError{name + ": '" + *text + "' is not a number of seconds (0 to " +
                       std::to_string(static_cast<int>(kMaxFadeSeconds)) + ")"};
    }
    return std::llround(seconds * sampleRate);
}

std::string Seconds(int64_t frames, uint32_t sampleRate) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(frames) / sampleRate);
    return text;
}

} // namespace

FadeFrames ReadFades(const CommandLine& line, uint32_t sampleRate) {
    return {ReadFade(line, "--fade-in", sampleRate), ReadFade(line, "--fade-out", sampleRate)};
}

double RampGain(int64_t index, int64_t frames) {
    // Also covers a fade of 0 frames, which would otherwise divide by zero. For 4 frames the gains
    // are 0, 0.146, 0.5 and 0.854, then 1.
    if (index >= frames) {
        return 1.0;
    }
    return 0.5 - 0.5 * std::cos(kPi * static_cast<double>(index) / static_cast<double>(frames));
}

void ApplyFades(const FadeFrames& fades, int32_t first, int32_t count, standin::Document* document,
                std::vector<std::string>* warnings) {
    if ((fades.in == 0 && fades.out == 0) || count <= 0) {
        return;
    }
    const uint32_t rate = document->context.sampleRate;
    const auto fit = [&](int64_t frames, const char* name) {
        if (frames > count) {
            warnings->push_back(std::string(name) + " " + Seconds(frames, rate) +
                                ": longer than the " + Seconds(count, rate) +
                                " s rendered; it fades over all of it");
            return int64_t{count};
        }
        return frames;
    };
    const int64_t in = fit(fades.in, "--fade-in");
    const int64_t out = fit(fades.out, "--fade-out");
    const int64_t channels = document->context.channels;
    standin::FlushWindow(document);
    std::vector<int16_t> chunk;
    try {
        // Only the frames a ramp touches: the start and the end of the range.
        const auto fade = [&](int64_t from, int64_t to) {
            for (int64_t at = from; at < to; at += kChunkFrames) {
                const int64_t frames = std::min(kChunkFrames, to - at);
                chunk.resize(static_cast<size_t>(frames * channels));
                document->samples.Read((first + at) * channels, frames * channels, chunk.data());
                for (int64_t k = 0; k < frames; ++k) {
                    const int64_t frame = at + k;
                    // The fade-out counts back from the last frame, which has index 0. Both gains
                    // are at most 1, so the product cannot overflow a sample.
                    const double gain = RampGain(frame, in) * RampGain(count - 1 - frame, out);
                    for (int64_t c = 0; c < channels; ++c) {
                        int16_t& sample = chunk[static_cast<size_t>(k * channels + c)];
                        sample = static_cast<int16_t>(std::lround(sample * gain));
                    }
                }
                document->samples.Write((first + at) * channels, frames * channels, chunk.data());
            }
        };
        // Overlapping fades need one pass, since two would scale the shared frames twice. With
        // 1000 frames, 100 in and 200 out, only 0 to 99 and 800 to 999 are rewritten.
        if (in + out >= count) {
            fade(0, count);
        } else {
            fade(0, in);
            fade(count - out, count);
        }
    } catch (const standin::StorageError& error) {
        throw CliError{std::string(error.what()) + "; nothing written"};
    }
    standin::SamplesReplaced(document);
}

} // namespace cli
