// What made a render, for its picture (plot/plot.h): from the record the
// tool's dialog accepted, read through its field format as a host reads it,
// and the plug-in's own resources (the FM configuration's diagram).
#pragma once

#include "cli/host/plugin_host.h"
#include "cli/tools/tool_commands.h"
#include "plot/plot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// `record` as validated, `fieldFormat` its dialog request's; the render
// inserted `frames` frames from `firstFrame` at `sampleRate`.
plot::PlotOrigin RenderOrigin(const PlugIn& plugIn, const ToolCommand& tool,
                              const std::vector<unsigned char>& record,
                              const std::string& fieldFormat, int64_t firstFrame, int64_t frames,
                              uint32_t sampleRate);

// The pixels (ARGB, rows from the top) of bitmap resource `id` of `module`,
// an uncompressed DIB of 1, 4 or 8 bits per pixel; false when there is none.
bool BitmapPixels(HMODULE module, int id, int* width, int* height, std::vector<uint32_t>* pixels);

} // namespace cli
