// Where --labels writes: by the rules of -o (outfile/content_output.h); "-" is
// standard output.
#pragma once

#include "cli/render/labels.h"

#include <cstdint>
#include <string>

namespace cli {

// Writes the labels to `path` whole, in place of the old file only when
// complete; "" or the reason it failed.
std::string WriteLabels(const std::string& path, const LabelTable& labels, uint32_t sampleRate);

} // namespace cli
