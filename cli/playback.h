// Playing 16-bit audio through the default sound device (PortAudio: ALSA,
// PulseAudio or PipeWire through ALSA, JACK), with a progress line on the
// terminal and Ctrl-C to stop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace cli {

struct PlaybackSource {
    uint32_t sampleRate = 0;
    int32_t channels = 0;
    int64_t frames = 0;
    // Fills `samples` with `count` frames (interleaved) from frame `first`;
    // throws CliError when the samples cannot be read.
    std::function<void(int64_t first, int64_t count, int16_t* samples)> read;
    std::string name; // what the progress line calls it
};

enum class PlaybackEnd {
    Finished,    // every frame reached the device
    Interrupted, // Ctrl-C stopped it
};

// What stops playback before a sample is played: no device could be opened,
// or it does not take the rate or channel count.
struct PlaybackUnavailable {
    std::string message; // "cannot play: ..."
};

// Plays every frame of `source` and returns when the device has played them,
// or at Ctrl-C (the caller has set Ctrl-C to raise the progress display's
// interrupt flag). The progress line is drawn on a terminal when `progress`.
// Throws PlaybackUnavailable, or CliError when the device fails midway or the
// source cannot be read.
PlaybackEnd Play(const PlaybackSource& source, bool progress);

} // namespace cli
