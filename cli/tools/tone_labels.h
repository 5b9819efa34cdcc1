// The labels of a dial string, one per character (its tone, the break after
// it, or a pause), each with its first and last frame, from what the host saw
// of the render: the DTMF/MF tool's labels beside the step's own
// (cli/render/labels.h).
#pragma once

#include "audiofile/label_table.h"
#include "cli/tools/record_view.h"
#include "standin/host_log.h"

#include <cstdint>
#include <vector>

namespace cli {

using audiofile::Label;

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

} // namespace cli
