// What a render put where: one label per step, and for the DTMF/MF tool one
// per dial character (its tone, the break after it, or a pause), each with its
// first and last frame. Written as the tab-separated label track that audio
// editors import (start, end and text in seconds), or as JSON for a file
// ending in .json, and given to the result as named markers.
#pragma once

#include "cli/record_view.h"
#include "standin/host_log.h"
#include "standin/kernel/documents.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cli {

class LabelTable; // cli/label_table.h

struct Label {
    int64_t first; // the first frame it covers
    int64_t last;  // the last frame it covers (first - 1: none)
    std::string text;
};

// What the host saw of one character of a dial string: the position the
// tool reported to its progress display before rendering it (in frames from
// the insertion), and whether it sounded a tone (asked the host for the
// tone's level).
struct CharacterReport {
    int64_t position;
    bool tone;
};

// The reports of the last progress display in the host's log: the render's.
std::vector<CharacterReport> CharacterReports(const std::vector<standin::HostCall>& log);

// The labels of one dial string rendered at `insertStart` for `insertCount`
// frames, from the host's reports of it, one per character: a character
// spans from its report to the next (the last to the insertion's end); a
// tone's span is its tone (the validated record's tone length at
// `sampleRate`, as the tool converts it) and then its break; a span without
// a tone is a pause; an empty span (a skipped character) gets no label.
std::vector<Label> ToneLabels(const RecordView& validated, uint32_t sampleRate, int64_t insertStart,
                              int64_t insertCount, const std::vector<CharacterReport>& reports);

// A step's label: its words as the line gave them.
std::string StepText(const std::string& command, const std::vector<std::string>& words);

// The labels as a file's content, in the order of their first frames: JSON
// when `path` ends in .json, else the label track (start, end, text; seconds).
// Handed to `write` in pieces of about 1 MiB, so that the content is never
// held whole; false when `write` returned false (the rest is not made).
bool WriteLabelsContent(const std::string& path, const LabelTable& labels, uint32_t sampleRate,
                        const std::function<bool(const std::string& piece)>& write);
// The same content in one string.
std::string LabelsContent(const std::string& path, const std::vector<Label>& labels,
                          uint32_t sampleRate);

// Each label as a marker at its first frame, named by its text.
void AddLabelMarkers(const std::vector<Label>& labels, standin::Document* document);

} // namespace cli
