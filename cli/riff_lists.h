// A look at the LIST chunks of a RIFF file (WAV, RF64) before libsndfile
// opens it: libsndfile 1.2 loops for ever on a LIST whose sub-chunk claims a
// size of 2 GiB or more (it takes the size as negative and steps back onto the
// same sub-chunk; in a LIST of another type than INFO and adtl it takes the
// word after the type as such a size, and walks on from there), so such a file
// is refused as damaged instead.
#pragma once

#include <string>

namespace cli {

// Why the regular file open as `fd` cannot be handed to libsndfile, or "" (also
// for a file that is no RIFF file, or no regular file: nothing is read then).
// Reads with pread, so the file's position stays where it is.
std::string DamagedRiffList(int fd);

} // namespace cli
