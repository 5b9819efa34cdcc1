/*
 * Turns the host's log of a render into labels: CharacterReports reduces the calls to a position
 * and a tone flag per progress update, and ToneLabels pairs these with the dial string's
 * characters.
 */
#include "cli/tools/tone_labels.h"

#include "tools/dtmf/tone_fields.h"

#include <algorithm>
#include <cctype>

namespace cli {

namespace {

// Frames in `milliseconds` at `sampleRate`, truncated toward zero: how the
// tool turns each of its lengths into frames.
int64_t FramesOf(uint32_t milliseconds, uint32_t sampleRate) {
    // Multiplies in 64 bits, as 100000 ms at 44100 Hz already passes 32 bits before the division.
    return static_cast<int64_t>(milliseconds) * static_cast<int64_t>(sampleRate) / 1000;
}

} // namespace

// The order of the calls carries the meaning: a level query marks the latest progress update as a
// tone, and one before the first update is ignored.
std::vector<CharacterReport> CharacterReports(const std::vector<standin::HostCall>& log) {
    std::vector<CharacterReport> reports;
    for (const standin::HostCall& call : log) {
        if (call.function == "ProgressInitEx") {
            reports.clear(); // the render's own display is the last one
        } else if (call.function == "ProgressUpdateEx" && call.args.size() >= 2) {
            reports.push_back({call.args[1], false});
        } else if (call.function == "CvGetPercentFromdB" && !reports.empty()) {
            reports.back().tone = true;
        }
    }
    return reports;
}

std::vector<Label> ToneLabels(const RecordView& validated, uint32_t sampleRate, int64_t insertStart,
                              int64_t insertCount, const std::vector<CharacterReport>& reports) {
    std::vector<Label> labels;
    if (!validated.Holds(kToneFieldCount)) {
        return labels;
    }
    const std::string dial = validated.Text(kToneDialField);
    const int64_t toneFrames = FramesOf(validated.Word(kToneToneField), sampleRate);
    // One report per character; anything else is not the tool's sequence.
    if (reports.size() != dial.size()) {
        return labels;
    }
    for (size_t c = 0; c < dial.size(); ++c) {
        const int64_t begin = reports[c].position;
        // `end` is exclusive and `last` inclusive, hence the - 1 below.
        const int64_t end = c + 1 < dial.size() ? reports[c + 1].position : insertCount;
        if (end <= begin) {
            continue; // skipped: rendered nothing
        }
        const int64_t first = insertStart + begin;
        const int64_t last = insertStart + end - 1;
        if (reports[c].tone) {
            const std::string key(
                1, static_cast<char>(std::toupper(static_cast<unsigned char>(dial[c]))));
            // The minimum keeps a tone inside its span. With 4410 tone frames in a span of 6615
            // from frame 0, the tone is 0 to 4409 and the break 4410 to 6614; a tone that fills
            // its span gets no break.
            const int64_t toneEnd = first + std::min(toneFrames, end - begin);
            labels.push_back({first, toneEnd - 1, key});
            if (toneEnd <= last) {
                labels.push_back({toneEnd, last, "break"});
            }
        } else {
            labels.push_back({first, last, "pause"});
        }
    }
    return labels;
}

} // namespace cli
