// libsndfile, opened when a run first reads or writes a file through it
// (loader/shared_library.h): a new WAV result is laid out, written and read
// back by audiofile itself, so such a run never loads libsndfile and the eight
// codec libraries it needs. audiofile/sndfile_calls.cpp forwards the sf_*
// functions that audiofile calls to it; the first call of one that cannot be
// found throws FileError ("cannot call NAME: " and the reason, which names the
// file and its Debian package).
#pragma once

#include "loader/shared_library.h"

namespace audiofile {

extern loader::SharedLibrary SndfileLibrary;

} // namespace audiofile
