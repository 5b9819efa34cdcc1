#include "cli/labels.h"

#include "cli/cli_error.h"
#include "cli/label_table.h"
#include "audiofile/utf8_text.h"
#include "tools/dtmf/tone_fields.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

// Frames in `milliseconds` at `sampleRate`, truncated toward zero: how the
// tool turns each of its lengths into frames.
int64_t FramesOf(uint32_t milliseconds, uint32_t sampleRate) {
    // Widened before multiplying: 100000 ms at 44100 Hz is a product of 4410000000, too large for
    // 32 bits. Dividing last keeps the precision: 33 ms at 44100 Hz is 1455.3, so 1455 frames.
    return static_cast<int64_t>(milliseconds) * static_cast<int64_t>(sampleRate) / 1000;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The length is tested first, since the subtraction would wrap for a text shorter than the
    // ending. Case counts: a path ending in ".JSON" gets the label track.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Seconds(int64_t frame, uint32_t sampleRate) {
    char text[64];
    // One frame at 44100 Hz lasts about 0.000022676 s, so nine decimals keep neighbouring frames
    // apart.
    std::snprintf(text, sizeof text, "%.9f", static_cast<double>(frame) / sampleRate);
    return text;
}

// The label track keeps a text on one line; JSON escapes it.
std::string TrackText(const std::string& text) {
    std::string out = text;
    // A tab would start a new column and a line end a new label, so each becomes one blank.
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return out;
}

// JSON is UTF-8: a text of other bytes (a dial string or a name typed in
// another encoding) is read as Windows-1252, as the tags of a FLAC are.
std::string JsonString(const std::string& given) {
    const std::string text = audiofile::Utf8FromCodePage(given);
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

std::vector<CharacterReport> CharacterReports(const std::vector<standin::HostCall>& log) {
    std::vector<CharacterReport> reports;
    for (const standin::HostCall& call : log) {
        if (call.function == "ProgressInitEx") {
            reports.clear(); // the render's own display is the last one
        } else if (call.function == "ProgressUpdateEx" && call.args.size() >= 2) {
            reports.push_back({call.args[1], false});
        } else if (call.function == "CvGetPercentFromdB" && !reports.empty()) {
            // A level request belongs to the character reported last; one that comes before any
            // report is ignored.
            reports.back().tone = true;
        }
    }
    return reports;
}

std::vector<Label> ToneLabels(const RecordView& validated, uint32_t sampleRate, int64_t insertStart,
                              int64_t insertCount, const std::vector<CharacterReport>& reports) {
    std::vector<Label> labels;
    // A record without all the tone fields gives no labels, and the fields are read only after
    // this test.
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
        // Positions count from the insertion, so the last character ends at insertCount.
        const int64_t end = c + 1 < dial.size() ? reports[c + 1].position : insertCount;
        if (end <= begin) {
            continue; // skipped: rendered nothing
        }
        // With insertStart 1000, a tone of 4410 frames, and reports at 0 and 6615, the character
        // covers frames 1000 to 7614: the tone 1000 to 5409 and the break 5410 to 7614.
        const int64_t first = insertStart + begin;
        const int64_t last = insertStart + end - 1;
        if (reports[c].tone) {
            // Letters are labelled in upper case. toupper needs the value of an unsigned char,
            // hence the inner cast.
            const std::string key(
                1, static_cast<char>(std::toupper(static_cast<unsigned char>(dial[c]))));
            // Cut to the character's span, so a tone cannot run into the next one; when it fills
            // the span, no break follows.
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

std::string StepText(const std::string& command, const std::vector<std::string>& words) {
    std::string text = command;
    for (const std::string& word : words) {
        // An empty word needs quotes too, or it would vanish between two blanks.
        const bool plain = !word.empty() && word.find_first_of(" \t'\"\\#") == std::string::npos;
        text += " ";
        if (plain) {
            text += word;
            continue;
        }
        text += "'";
        for (const char c : word) {
            // A single quote cannot stand inside single quotes, so they are closed, an escaped
            // quote is added and they are opened again: it's becomes 'it'\''s'.
            text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        text += "'";
    }
    return text;
}

bool WriteLabelsContent(const std::string& path, const LabelTable& labels, uint32_t sampleRate,
                        const std::function<bool(const std::string& piece)>& write) {
    constexpr size_t kPieceBytes = size_t{1} << 20;
    // In the order of the audio; a step before the characters it holds. The
    // rows are sorted by index, not copied.
    std::vector<uint32_t> order(labels.Size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<uint32_t>(i);
    }
    std::stable_sort(order.begin(), order.end(), [&labels](uint32_t a, uint32_t b) {
        return labels.First(a) < labels.First(b);
    });
    const bool json = EndsWith(path, ".json");
    std::string piece;
    if (json) {
        piece = "{\"rate\": " + std::to_string(sampleRate) + ", \"labels\": [";
    }
    for (size_t i = 0; i < order.size(); ++i) {
        const int64_t first = labels.First(order[i]);
        const int64_t last = labels.Last(order[i]);
        const std::string& text = labels.Text(order[i]);
        if (json) {
            piece += std::string(i == 0 ? "\n" : ",\n") + "  {\"first\": " + std::to_string(first) +
                     ", \"last\": " + std::to_string(last) +
                     ", \"start\": " + Seconds(first, sampleRate) +
                     ", \"end\": " + Seconds(last + 1, sampleRate) +
                     ", \"text\": " + JsonString(text) + "}";
        } else {
            piece += Seconds(first, sampleRate) + "\t" + Seconds(last + 1, sampleRate) + "\t" +
                     TrackText(text) + "\n";
        }
        if (piece.size() >= kPieceBytes) {
            if (!write(piece)) {
                return false;
            }
            piece.clear();
        }
    }
    if (json) {
        piece += "\n]}\n";
    }
    return piece.empty() || write(piece);
}

std::string LabelsContent(const std::string& path, const std::vector<Label>& labels,
                          uint32_t sampleRate) {
    std::string content;
    WriteLabelsContent(path, LabelTable(labels), sampleRate, [&content](const std::string& piece) {
        content += piece;
        return true;
    });
    return content;
}

void AddLabelMarkers(const std::vector<Label>& labels, standin::Document* document) {
    // Markers are added after those already in the document, in the order given. They carry no
    // length, so a tone's end shows only through the marker of what follows.
    for (const Label& label : labels) {
        document->markers.push_back({static_cast<int32_t>(label.first), label.text, 0});
    }
}

} // namespace cli
