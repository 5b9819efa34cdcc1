#include "audiofile/label_track.h"

#include "audiofile/utf8_text.h"

#include <algorithm>
#include <cstdio>

namespace audiofile {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Seconds(int64_t frame, uint32_t sampleRate) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9f", static_cast<double>(frame) / sampleRate);
    return text;
}

// The label track keeps a text on one line; JSON escapes it.
std::string TrackText(const std::string& text) {
    std::string out = text;
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return out;
}

// JSON is UTF-8: a text of other bytes (a text typed in another
// encoding) is read as Windows-1252, as the tags of a FLAC are.
std::string JsonString(const std::string& given) {
    const std::string text = Utf8FromCodePage(given);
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

bool WriteLabelsContent(const std::string& path, const LabelTable& labels, uint32_t sampleRate,
                        const std::function<bool(const std::string& piece)>& write) {
    constexpr size_t kPieceBytes = size_t{1} << 20;
    // In the order of the audio; of labels that start together, the one added
    // first (one that holds the others) first. The rows are sorted by index,
    // not copied.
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

} // namespace audiofile
