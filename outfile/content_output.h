// Content made in pieces written to an output name by its rules
// (output_target.h): a FIFO or device streamed into, a read-only file
// refused, a hard-linked file written in place and a symbolic link's target
// replaced; the file is in place only when its content is complete.
#pragma once

#include "outfile/file_result.h"

#include <functional>
#include <string>

namespace outfile {

// Hands each piece of the content to the file; false when it was not taken.
using PieceWriter = std::function<bool(const std::string& piece)>;

// Whether content can be written to `name`: the target resolved and, for a
// file replaced by a new one, its folder taking new files. For a check made
// before the content is.
FileResult CheckContentOutput(const std::string& name);

// Writes what `make` hands its writer to `name` (a temporary file named with
// `prefix` first, then placed); `make` returns false when it stopped.
// `interrupted` as for PlaceOutput.
FileResult WriteContentOutput(const std::string& name, const std::string& prefix,
                              const std::function<bool(const PieceWriter& write)>& make,
                              bool (*interrupted)());

} // namespace outfile
