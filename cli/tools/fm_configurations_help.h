// The thirteen FM configurations as cvnsyn's help lists them
// (tools/fm/fm_structure.h describes each).
#pragma once

#include <string>

namespace cli {

// A heading that says how to read them, then a line each with number,
// formula, operator count and words.
std::string FmConfigurationsHelp();

} // namespace cli
