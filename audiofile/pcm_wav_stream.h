// A 16-bit PCM WAV written in one pass, in order, through a byte sink that
// need not seek (standard output): the samples are all known, so the header
// states the exact sizes up front. Laid out by wav_layout.h, with the markers
// as a cue chunk and what the source file carried (wave_chunks.h).
#pragma once

#include "audiofile/carried_metadata.h"
#include "audiofile/marker_sequence.h"
#include "audiofile/wave_chunks.h" // ByteSink

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace audiofile {

using SampleSink = std::function<void(const int16_t* samples, size_t count)>;
// Hands all of the samples (`dataBytes` / 2 of them) to the sink, in order.
using SampleFeed = std::function<void(const SampleSink& sink)>;

// Sets `*fileBytes` to the size of the whole file, then writes it through
// `write`: the header with the first samples in one piece, so that a reader
// sees the stream start as a whole; chunks small enough to go ahead of a
// stream's samples are built whole, any others written in pieces after them.
// False, with nothing written, when the file is too large for the format's
// 32-bit sizes. What `feed` and `write` throw goes through.
bool WritePcmWavStream(uint32_t sampleRate, uint32_t channels, uint64_t dataBytes,
                       const MarkerSequence& markers, const CarriedMetadata& metadata, bool stream,
                       const SampleFeed& feed, const ByteSink& write, uint64_t* fileBytes);

// What is said of a WAV that stopped after `written` of its `total` bytes went
// to `what` (on a `stream`, or into a file): cancelled by the user when
// `error` is EINTR, else failed for the system's reason.
std::string StoppedWavMessage(int error, const std::string& what, bool stream, uint64_t written,
                              uint64_t total);

} // namespace audiofile
