#include "cli/wav_stream.h"

#include "cli/cli_error.h"
#include "cli/document_stream.h"
#include "cli/output_target.h"
#include "standin/ui/progress_display.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace cli {

namespace {

constexpr uint32_t kFormatChunkBytes = 16;
constexpr uint32_t kCuePointBytes = 24;
constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kBitsPerSample = 16;

void PutWord(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}
void PutHalf(std::vector<unsigned char>& out, uint16_t value) {
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}
void PutTag(std::vector<unsigned char>& out, const char tag[5]) {
    out.insert(out.end(), tag, tag + 4);
}

// What went out so far, for the message when the stream stops early.
struct StreamCount {
    uint64_t written = 0;
    uint64_t total = 0;
};

// Stops at a Ctrl-C between pieces: what was sent is then said as it is.
void WriteAll(int fd, const unsigned char* bytes, size_t count, StreamCount& sent) {
    const int error = WriteFully(fd, bytes, count, standin::ProgressInterrupted, sent.written);
    if (error == 0) {
        return;
    }
    const std::string part = std::to_string(sent.written) + " of " + std::to_string(sent.total) +
                             " bytes of the WAV stream";
    if (error == EINTR) {
        throw CliError{"cancelled after " + part + " were written to standard output",
                       kExitInterrupted};
    }
    throw CliError{std::string("cannot write standard output: ") + std::strerror(error) + " (" +
                   part + " written)"};
}

// The header goes out with the first samples, in one write, so that a reader
// sees the stream start as a whole.
void WriteSamples(int fd, const standin::Document& document, std::vector<unsigned char> header,
                  StreamCount& sent) {
    std::vector<unsigned char> piece = std::move(header);
    StreamSamples(document, [fd, &piece, &sent](const int16_t* samples, size_t count) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        if (piece.empty()) {
            WriteAll(fd, reinterpret_cast<const unsigned char*>(samples), count * 2, sent);
            return;
        }
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(samples);
        piece.insert(piece.end(), bytes, bytes + count * 2);
#else
        for (size_t i = 0; i < count; ++i) {
            PutHalf(piece, static_cast<uint16_t>(samples[i]));
        }
#endif
        WriteAll(fd, piece.data(), piece.size(), sent);
        piece.clear();
    });
    if (!piece.empty()) {
        WriteAll(fd, piece.data(), piece.size(), sent); // no samples: the header alone
    }
}

} // namespace

void WriteWavStream(int fd, const standin::Document& document) {
    const uint64_t dataBytes = static_cast<uint64_t>(document.samples.size()) * 2;
    const uint32_t channels = static_cast<uint32_t>(document.context.channels);
    const uint32_t rate = document.context.sampleRate;
    std::vector<int32_t> markerFrames;
    for (const standin::Marker& marker : document.markers) {
        if (marker.frame >= 0) {
            markerFrames.push_back(marker.frame);
        }
    }
    const uint64_t cueBytes =
        markerFrames.empty() ? 0 : 8 + 4 + kCuePointBytes * markerFrames.size();
    const uint64_t riffBytes = 4 + (8 + kFormatChunkBytes) + cueBytes + 8 + dataBytes;
    if (riffBytes > 0xFFFFFFFFu) {
        throw CliError{"the result is too large for a WAV file on standard output"};
    }
    std::vector<unsigned char> header;
    PutTag(header, "RIFF");
    PutWord(header, static_cast<uint32_t>(riffBytes));
    PutTag(header, "WAVE");
    PutTag(header, "fmt ");
    PutWord(header, kFormatChunkBytes);
    PutHalf(header, kPcmFormat);
    PutHalf(header, static_cast<uint16_t>(channels));
    PutWord(header, rate);
    PutWord(header, rate * channels * 2);                 // bytes per second
    PutHalf(header, static_cast<uint16_t>(channels * 2)); // bytes per frame
    PutHalf(header, kBitsPerSample);
    if (!markerFrames.empty()) {
        PutTag(header, "cue ");
        PutWord(header, static_cast<uint32_t>(cueBytes - 8));
        PutWord(header, static_cast<uint32_t>(markerFrames.size()));
        uint32_t id = 1;
        for (const int32_t frame : markerFrames) {
            PutWord(header, id++);
            PutWord(header, static_cast<uint32_t>(frame)); // position
            PutTag(header, "data");
            PutWord(header, 0);                            // chunk start
            PutWord(header, 0);                            // block start
            PutWord(header, static_cast<uint32_t>(frame)); // sample offset
        }
    }
    PutTag(header, "data");
    PutWord(header, static_cast<uint32_t>(dataBytes));
    StreamCount sent;
    sent.total = header.size() + dataBytes;
    WriteSamples(fd, document, std::move(header), sent);
}

} // namespace cli
