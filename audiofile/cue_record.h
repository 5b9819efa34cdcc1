// The cue points of a result as libsndfile takes them (SFC_SET_CUE): a 32-bit
// count, then that many SF_CUE_POINT records, numbered from 1, each at its
// marker's frame in the data chunk.
#pragma once

#include "audiofile/marker_sequence.h"

#include <cstddef>
#include <vector>

namespace audiofile {

// The first `count` markers at frame 0 or later, each name cut to at most
// `nameBytes` (never inside a UTF-8 sequence; the record holds at most 255).
std::vector<unsigned char> CueRecord(const MarkerSequence& markers, size_t count, size_t nameBytes);

} // namespace audiofile
