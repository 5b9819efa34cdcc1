// A RIFF/WAVE file's chunks read from the file itself, within the file's own
// bounds: libsndfile drops every cue point of a chunk with more than a few
// thousand and hands over no marker names. A size that runs past the end of
// the file is cut to what is there, a cue chunk's count to the points it holds.
#pragma once

#include "audiofile/carried_metadata.h"
#include "audiofile/marker.h"
#include "audiofile/marker_sequence.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace audiofile {

// Reads the markers (cue points, named by the adtl list's labl entries, ids
// kept) and the chunks a WAV result carries into `metadata`, from `fd` (open
// on `path`; read with pread, so its position stays). Of a big-endian RIFX
// file the markers, their names and the INFO texts are read (its chunks are
// not carried as they are, and named); of a Wave64 file the chunks beside its
// samples are named. False when it is not a regular file of the RIFF family
// (nothing read); throws FileError when it cannot be read.
bool ReadWaveMetadata(int fd, const std::string& path, std::vector<Marker>& markers,
                      CarriedMetadata& metadata);

// The chunks of a WAV result, ahead of its data: the cue chunk of the markers
// (their ids kept, new ones numbered after), the carried chunks, an INFO list
// of the text fields and an adtl list of the names when the carried chunks
// hold none.
// Written in pieces of bounded size to `sink`, never built whole: a result may
// hold millions of markers. WaveMetadataBytes is the size WriteWaveMetadata
// writes; WaveMetadataChunks collects them (for a few markers).
using ByteSink = std::function<void(const unsigned char* bytes, size_t count)>;
uint64_t WaveMetadataBytes(const MarkerSequence& markers, const CarriedMetadata& metadata);
void WriteWaveMetadata(const MarkerSequence& markers, const CarriedMetadata& metadata,
                       const ByteSink& sink);
std::vector<unsigned char> WaveMetadataChunks(const std::vector<Marker>& markers,
                                              const CarriedMetadata& metadata);

// What of `metadata` a WAV result does not carry, each named for a warning:
// what no result carries (NotCarriedByAny), the text fields its INFO list has
// no entry for, and the INFO entries of no text field when their INFO list is
// not carried (a damaged one).
std::vector<std::string> WaveNotCarried(const CarriedMetadata& metadata);

} // namespace audiofile
