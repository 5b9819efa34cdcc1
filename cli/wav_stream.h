// A WAV file written onto a stream that cannot seek (standard output): the
// document is complete, so the header states the exact sizes up front. 16-bit
// PCM, the markers as a cue chunk ahead of the data.
#pragma once

#include "standin/kernel/documents.h"

namespace cli {

// Throws CliError when the stream cannot take it, or the document is too large
// for the format's 32-bit sizes.
void WriteWavStream(int fd, const standin::Document& document);

} // namespace cli
