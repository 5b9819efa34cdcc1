// How a document's samples flow between files and the stand-in's storage, in
// blocks of bounded size: never the whole document in memory; and the
// document's samples as frames read by position, to play and draw.
#pragma once

#include "audiofile/audio_input.h"
#include "audiofile/sample_source.h"
#include "outfile/file_lock.h"
#include "standin/kernel/documents.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cli {

// Samples per block of a stream (256 KiB): the copy from the input's pages
// into the block and on into the output's stays in the processor's cache,
// which makes the stream about twice as fast as with 1 MiB blocks.
constexpr int64_t kStreamBlockSamples = 128 * 1024;

// Gives `document` (empty, of the input's rate and channels) the samples of
// the audio file at `path` that `input` describes: the data of a 16-bit PCM
// WAV file read in place (the file stays open, so that it may be replaced
// while the document lives), any other format decoded by libsndfile into the
// document's temporary file in blocks. `lock`, the lock on the file taken
// before it was read (may be null), is held for as long as samples are read
// from it: by the document that reads them in place, or until they are
// decoded. `inPlace` false decodes a 16-bit PCM WAV too (a run that writes
// that very file in place). Throws CliError.
void LoadSamples(const std::string& path, const audiofile::AudioInput& input,
                 standin::Document* document, std::unique_ptr<outfile::FileLock> lock = nullptr,
                 bool inPlace = true);

// Markers read from a file given to the document (moved, as there may be
// millions).
void GiveMarkers(std::vector<audiofile::Marker> markers, standin::Document* document);

// Hands the document's committed samples to `sink` in order, in blocks of at
// most kStreamBlockSamples. Throws CliError when the storage fails.
void StreamSamples(const standin::Document& document,
                   const std::function<void(const int16_t* samples, size_t count)>& sink);

// The document's committed samples (it must outlive the source); its reads
// throw CliError when the storage fails.
audiofile::SampleSource DocumentSamples(const standin::Document& document, const std::string& name);

} // namespace cli
