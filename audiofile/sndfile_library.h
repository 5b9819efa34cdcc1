// libsndfile, opened when a run first reads or writes a file through it
// (loader/shared_library.h): a new WAV result is laid out, written and read
// back by audiofile itself, so such a run never loads libsndfile and the eight
// codec libraries it needs. audiofile/sndfile_calls.cpp forwards the sf_*
// functions that audiofile calls to it.
#pragma once

#include "loader/shared_library.h"

namespace audiofile {

extern loader::SharedLibrary SndfileLibrary;

// The address of the function `name` in it; throws FileError ("cannot call
// NAME: " and the reason, which names the file and its Debian package) when
// either cannot be found.
void* SndfileSymbol(loader::SharedLibrary* library, const char* name);

} // namespace audiofile
