// 16-bit samples written into a file libsndfile writes.
#pragma once

#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace audiofile {

// Writes `count` samples (whole frames of `channels`) into `file`, opened for
// writing with `format` (libsndfile's format word; its 16-bit little-endian
// formats take the bytes as they are). Throws FileError naming `what` when
// the file does not take them.
void WriteSamples(SNDFILE* file, int format, int32_t channels, const int16_t* samples, size_t count,
                  const std::string& what);

} // namespace audiofile
