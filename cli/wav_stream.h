// A WAV file written in one pass onto any file or stream, even one that
// cannot seek (standard output): the document is complete, so the header
// states the exact sizes up front. 16-bit PCM, laid out by
// audiofile/wav_layout.h, with the markers as a cue chunk and what the --into
// file carried (audiofile/wave_chunks.h).
#pragma once

#include "audiofile/carried_metadata.h"
#include "audiofile/marker_sequence.h"
#include "standin/kernel/documents.h"

#include <string>

namespace cli {

// `what` names the destination in messages; on a `stream` a Ctrl-C stops the
// writing between pieces (CliError with kExitInterrupted, saying how much went
// out). Throws CliError when the destination cannot take it, or the document
// is too large for the format's 32-bit sizes.
// `markers` are the result's (ResultMarkers), written with what the --into
// file carried, in pieces.
void WriteWavStream(int fd, const standin::Document& document,
                    const audiofile::MarkerSequence& markers,
                    const audiofile::CarriedMetadata& metadata, const std::string& what,
                    bool stream);

} // namespace cli
