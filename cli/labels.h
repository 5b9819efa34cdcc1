// What a render put where: one label per step, and for the DTMF/MF tool one
// per dial character (its tone, the break after it, or a pause), each with its
// first and last frame, from what the host saw of the render. Written as a
// label track or JSON (audiofile/label_track.h, cli/labels_file.h) and given to
// the result as named markers.
#pragma once

#include "audiofile/label_table.h"
#include "cli/dialogs/record_view.h"
#include "standin/host_log.h"
#include "standin/kernel/documents.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

using audiofile::Label;
using audiofile::LabelTable;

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

// Each label as a marker at its first frame, named by its text.
void AddLabelMarkers(const std::vector<Label>& labels, standin::Document* document);

} // namespace cli
