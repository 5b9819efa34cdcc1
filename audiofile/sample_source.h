// Frames of 16-bit audio read by position, wherever they are kept (a
// document's samples, a decoded file): what a program plays and draws.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace audiofile {

struct SampleSource {
    uint32_t sampleRate = 0;
    int32_t channels = 0;
    int64_t frames = 0;
    // Fills `samples` with `count` frames (interleaved) from frame `first`;
    // throws its maker's error when the samples cannot be read.
    std::function<void(int64_t first, int64_t count, int16_t* samples)> read;
    std::string name; // what the messages and pictures call it
};

} // namespace audiofile
