// An AIFF or AIFF-C file's markers read from the file itself, within its own
// bounds (libsndfile drops all of them past 2500), and the names of its
// chunks that no result carries.
#pragma once

#include "audiofile/carried_metadata.h"
#include "audiofile/marker.h"

#include <string>
#include <vector>

namespace audiofile {

// Reads the MARK chunk's markers (named, ids kept) from `fd` (open on `path`,
// read with pread) and names in `metadata.dropped` the chunks other than the
// audio, its description, the markers and the text chunks that libsndfile
// reads. False when it is not a regular AIFF file (nothing read); throws
// FileError when it cannot be read.
bool ReadAiffMetadata(int fd, const std::string& path, std::vector<Marker>& markers,
                      CarriedMetadata& metadata);

} // namespace audiofile
