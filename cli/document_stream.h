// How a document's samples flow between files and the stand-in's storage, in
// blocks of bounded size: never the whole document in memory.
#pragma once

#include "standin/kernel/documents.h"

#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace cli {

// Samples per block of a stream (1 MiB).
constexpr int64_t kStreamBlockSamples = 512 * 1024;

// Hands the document's committed samples to `sink` in order, in blocks of at
// most kStreamBlockSamples. Throws CliError when the storage fails.
void StreamSamples(const standin::Document& document,
                   const std::function<void(const int16_t* samples, size_t count)>& sink);

// Writes the document's frames into `file`, opened for writing with `format`
// (libsndfile's format word; its 16-bit little-endian formats take the bytes
// as they are). Throws CliError naming `what` when the file does not take them.
void WriteFrames(SNDFILE* file, int format, const standin::Document& document,
                 const std::string& what);

} // namespace cli
