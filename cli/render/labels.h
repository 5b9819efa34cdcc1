// What a render put where: one label per step, each with its first and last
// frame, beside a tool's own (the DTMF/MF tool's dial characters,
// cli/tools/tone_labels.h). Written as a label track or JSON
// (audiofile/label_track.h, cli/render/labels_file.h) and given to the result
// as named markers.
#pragma once

#include "audiofile/label_table.h"
#include "standin/kernel/documents.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

using audiofile::Label;
using audiofile::LabelTable;

// A step's label: its words as the line gave them.
std::string StepText(const std::string& command, const std::vector<std::string>& words);

// Each label as a marker at its first frame, named by its text.
void AddLabelMarkers(const std::vector<Label>& labels, standin::Document* document);

} // namespace cli
