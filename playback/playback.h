// Playing 16-bit audio through the default sound device (PortAudio: ALSA,
// PulseAudio or PipeWire through ALSA, JACK), with a progress line drawn and
// a stop asked for through the caller's own display.
#pragma once

#include "audiofile/sample_source.h"

#include <cstdint>
#include <string>
#include <vector>

namespace playback {

enum class PlaybackEnd {
    Finished,    // every frame reached the device
    Interrupted, // the display asked to stop (Ctrl-C)
};

// The caller's progress display as playback uses it.
struct PlaybackDisplay {
    bool (*interrupted)(); // true once the user asked to stop
    int64_t (*clockMs)();  // a monotonic clock in milliseconds
    // Draws the progress line (`position` of `total`); null: no line drawn.
    void (*drawLine)(const char* caption, int32_t position, int32_t total);
    void (*clearLine)(); // removes the line drawn
};

// What stops playback before a sample is played: no device could be opened,
// or it does not take the rate or channel count.
struct PlaybackUnavailable {
    std::string message; // "cannot play: ..."
};

// What stops playback midway: the device failed.
struct PlaybackError {
    std::string message; // "playback failed: ..."
};

// Plays every frame of `source` and returns when the device has played them,
// or when `display` says the user asked to stop. Throws PlaybackUnavailable,
// or PlaybackError when the device fails midway; what the source throws when
// it cannot be read passes on.
// `device` names the output device (as OutputDevices lists it: the whole
// name, or a part of it that no other name holds, in any case); "" is the
// default device.
PlaybackEnd Play(const audiofile::SampleSource& source, const PlaybackDisplay& display,
                 const std::string& device = "");

struct OutputDevice {
    std::string name;
    int maxChannels = 0;
    bool isDefault = false;
};
// The devices that play sound, in the sound system's order. Throws
// PlaybackUnavailable when the sound system does not start.
std::vector<OutputDevice> OutputDevices();

} // namespace playback
