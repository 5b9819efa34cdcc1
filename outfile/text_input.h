// The whole text of a file, or of standard input for "-", up to a bound: a
// script, a list of presets.
#pragma once

#include "outfile/file_result.h"

#include <cstddef>
#include <string>

namespace outfile {

// Sets `*text`. Fails with `tooLarge` when standard input passes maxBytes,
// `unreadable` when standard input cannot be read (the caller's words for
// what it reads), with the file's own message otherwise.
FileResult ReadTextInput(const std::string& path, size_t maxBytes, const std::string& tooLarge,
                         const std::string& unreadable, std::string* text);

} // namespace outfile
