// Labels as a file's content: the tab-separated label track that audio
// editors import (start, end and text in seconds, a line each), or JSON for a
// file whose name ends in .json (the rate, and each label's first and last
// frame, start and end in seconds and text).
#pragma once

#include "audiofile/label_table.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace audiofile {

// The labels as the content of the file `path`, in the order of their first
// frames: JSON when `path` ends in .json, else the label track. Handed to
// `write` in pieces of about 1 MiB, so that the content is never held whole;
// false when `write` returned false (the rest is not made).
bool WriteLabelsContent(const std::string& path, const LabelTable& labels, uint32_t sampleRate,
                        const std::function<bool(const std::string& piece)>& write);
// The same content in one string.
std::string LabelsContent(const std::string& path, const std::vector<Label>& labels,
                          uint32_t sampleRate);

} // namespace audiofile
