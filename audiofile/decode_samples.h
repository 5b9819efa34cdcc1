// The samples of an audio file open for reading, decoded by libsndfile into
// 16-bit ones in blocks of bounded size: never the whole file in memory.
#pragma once

#include "audiofile/audio_input.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace audiofile {

// Frames decoded per block.
constexpr int64_t kDecodeFrames = 64 * 1024;

// Hands the samples of `input` (its file at the first frame) to `sink` in
// order, in blocks of whole frames, at most kDecodeFrames of them; floating
// point samples at full scale become full-scale 16-bit ones (beyond it
// clipped, NaN silent). Throws FileError naming `path` when the file holds
// fewer than `input.frames` or cannot be read to its end.
void DecodeSamples(const std::string& path, const AudioInput& input,
                   const std::function<void(const int16_t* samples, size_t count)>& sink);

} // namespace audiofile
