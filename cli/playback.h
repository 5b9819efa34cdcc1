// Playing 16-bit audio through the default sound device (PortAudio: ALSA,
// PulseAudio or PipeWire through ALSA, JACK), with a progress line on the
// terminal and Ctrl-C to stop.
#pragma once

#include "cli/sample_source.h"

#include <string>

namespace cli {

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
PlaybackEnd Play(const SampleSource& source, bool progress);

} // namespace cli
