#include "cli/wav_stream.h"

#include "cli/cli_error.h"
#include "cli/document_stream.h"
#include "audiofile/wave_chunks.h"
#include "outfile/early_writeback.h"
#include "outfile/write_fully.h"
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
constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kBitsPerSample = 16;
// The most bytes of markers and chunks a stream sends ahead of its samples.
constexpr size_t kMaxChunksAheadBytes = 32u << 10;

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

// Where the stream goes and what went out so far, for the message when it
// stops early.
struct StreamCount {
    std::string what;   // "standard output", or the file's name
    bool stream = true; // a Ctrl-C stops it; a file is finished, then discarded
    uint64_t written = 0;
    uint64_t total = 0;
    outfile::EarlyWriteback* writeback = nullptr; // for a file
};

// Stops at a Ctrl-C between pieces: what was sent is then said as it is.
void WriteAll(int fd, const unsigned char* bytes, size_t count, StreamCount& sent) {
    const int error = outfile::WriteFully(
        fd, bytes, count, sent.stream ? standin::ProgressInterrupted : nullptr, sent.written);
    if (error == 0) {
        if (sent.writeback != nullptr) {
            sent.writeback->Wrote(sent.written);
        }
        return;
    }
    const std::string part = std::to_string(sent.written) + " of " + std::to_string(sent.total) +
                             " bytes of the WAV " + (sent.stream ? "stream" : "file");
    if (error == EINTR) {
        throw CliError{"cancelled after " + part + " were written to " + sent.what,
                       kExitInterrupted};
    }
    throw CliError{"cannot write " + sent.what + ": " + std::strerror(error) + " (" + part +
                   " written)"};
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

void WriteWavStream(int fd, const standin::Document& document,
                    const audiofile::CarriedMetadata& metadata, const std::string& what,
                    bool stream) {
    const uint64_t dataBytes = static_cast<uint64_t>(document.samples.size()) * 2;
    const uint32_t channels = static_cast<uint32_t>(document.context.channels);
    const uint32_t rate = document.context.sampleRate;
    const std::vector<unsigned char> chunks =
        audiofile::WaveMetadataChunks(FileMarkersOf(document), metadata);
    const uint64_t riffBytes = 4 + (8 + kFormatChunkBytes) + chunks.size() + 8 + dataBytes;
    if (riffBytes > 0xFFFFFFFFu) {
        throw CliError{"the result is too large for a WAV file on " + what};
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
    // In a file the markers and carried chunks follow the samples: libsndfile
    // reads what precedes the data into a bounded header, and a few thousand
    // named markers there make it refuse the file. A stream sends them first,
    // for a reader that stops at the end of the data, as long as they stay
    // well inside that bound (it refuses near 64 KiB); more follow the samples
    // there too.
    const bool chunksAhead = stream && chunks.size() <= kMaxChunksAheadBytes;
    if (chunksAhead) {
        header.insert(header.end(), chunks.begin(), chunks.end());
    }
    PutTag(header, "data");
    PutWord(header, static_cast<uint32_t>(dataBytes));
    StreamCount sent;
    sent.what = what;
    sent.stream = stream;
    sent.total = header.size() + dataBytes + (chunksAhead ? 0 : chunks.size());
    outfile::EarlyWriteback writeback(fd);
    if (!stream) {
        sent.writeback = &writeback;
    }
    WriteSamples(fd, document, std::move(header), sent);
    if (!chunksAhead && !chunks.empty()) {
        WriteAll(fd, chunks.data(), chunks.size(), sent);
    }
}

} // namespace cli
