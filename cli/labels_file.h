// Where --labels writes: by the rules of -o (outfile/output_target.h), so that
// a FIFO or device is streamed into, a read-only file refused, a hard-linked
// file written in place and a symbolic link's target replaced; "-" is
// standard output.
#pragma once

#include "cli/labels.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// Checks before any render that a labels file can be written at `path`;
// throws CliError.
void CheckLabelsPath(const std::string& path);

// Writes the labels to `path` whole, in place of the old file only when
// complete; "" or the reason it failed.
std::string WriteLabels(const std::string& path, const LabelTable& labels, uint32_t sampleRate);

} // namespace cli
