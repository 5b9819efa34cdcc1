// A document written as a WAV file in one pass onto any file or stream, even
// one that cannot seek (standard output), by audiofile/pcm_wav_stream.h, with
// the result's markers and what the --into file carried.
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
