// The whole text of a file, or of standard input for "-", up to a bound: a
// script, a presets file.
#pragma once

#include <cstddef>
#include <string>

namespace cli {

// Throws CliError: `tooLarge` when standard input passes maxBytes,
// `unreadable` when standard input cannot be read, the file's own message
// otherwise.
std::string ReadTextInput(const std::string& path, size_t maxBytes, const char* tooLarge,
                          const char* unreadable);

} // namespace cli
