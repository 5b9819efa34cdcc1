// The samples of a RIFF-family file as libsndfile decodes them, from exactly
// the chunks that the walk of audiofile/riff_layout.h found: libsndfile is handed a
// file of a canonical header made from the fmt chunk (RIFF, RIFX, or RF64 for
// data beyond 4 GiB) and then the data chunk's bytes, read from the file where
// they are. It never walks the file's own chunks.
#pragma once

#include "audiofile/riff_layout.h"

#include <sndfile.h>

#include <memory>
#include <string>

namespace audiofile {

// Opens the samples of the file open as `fd` (named `path` in messages) that
// `layout` describes, and fills `info` as sf_open does. The handle reads `fd`
// with pread and closes it when it goes. Throws FileError, leaving `fd` open,
// when the file has no fmt or data chunk or libsndfile does not take them.
std::shared_ptr<SNDFILE> OpenRiffSamples(int fd, const std::string& path, const RiffLayout& layout,
                                         SF_INFO* info);

} // namespace audiofile
