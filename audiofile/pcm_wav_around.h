// A 16-bit PCM WAV file made around samples already in it: a writer that kept
// them in the file's own storage, kPcmWavHeadBytes in, puts the header before
// them and the markers and carried chunks after them, and copies nothing.
#pragma once

#include "audiofile/carried_metadata.h"
#include "audiofile/marker_sequence.h"

#include <cstdint>
#include <string>

namespace audiofile {

// Writes the header at the start of the file open as `fd` and the chunks
// after its `dataBytes` of samples, and cuts the file there. False, with
// nothing written, when the header takes other than kPcmWavHeadBytes or the
// file passes the format's 32-bit sizes. Throws FileError naming `what` when
// the file does not take them.
bool WritePcmWavAround(int fd, uint32_t sampleRate, uint32_t channels, uint64_t dataBytes,
                       const MarkerSequence& markers, const CarriedMetadata& metadata,
                       const std::string& what);

} // namespace audiofile
