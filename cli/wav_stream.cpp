#include "cli/wav_stream.h"

#include "cli/cli_error.h"
#include "cli/document_stream.h"
#include "audiofile/wav_layout.h"
#include "audiofile/wave_chunks.h"
#include "outfile/early_writeback.h"
#include "outfile/write_fully.h"
#include "standin/progress/progress_display.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace cli {

namespace {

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
            const uint16_t value = static_cast<uint16_t>(samples[i]); // little-endian
            piece.push_back(static_cast<unsigned char>(value));
            piece.push_back(static_cast<unsigned char>(value >> 8));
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
                    const audiofile::MarkerSequence& markers,
                    const audiofile::CarriedMetadata& metadata, const std::string& what,
                    bool stream) {
    const uint64_t dataBytes = static_cast<uint64_t>(document.samples.size()) * 2;
    const uint32_t channels = static_cast<uint32_t>(document.context.channels);
    const uint32_t rate = document.context.sampleRate;
    // Chunks small enough to go ahead of a stream's samples are built whole;
    // any others are written in pieces after them.
    const uint64_t chunkBytes = audiofile::WaveMetadataBytes(markers, metadata);
    std::vector<unsigned char> chunks;
    audiofile::PcmWavLayout layout;
    bool laidOut = false;
    if (audiofile::ChunksGoAhead(chunkBytes, stream)) {
        audiofile::WriteWaveMetadata(markers, metadata,
                                     [&chunks](const unsigned char* bytes, size_t count) {
                                         chunks.insert(chunks.end(), bytes, bytes + count);
                                     });
        laidOut = audiofile::LayOutPcmWav(rate, channels, dataBytes, chunks, stream, &layout);
    } else {
        laidOut =
            audiofile::LayOutPcmWavChunksAfter(rate, channels, dataBytes, chunkBytes, &layout);
    }
    if (!laidOut) {
        throw CliError{"the result is too large for a WAV file on " + what};
    }
    StreamCount sent;
    sent.what = what;
    sent.stream = stream;
    sent.total = layout.fileBytes;
    outfile::EarlyWriteback writeback(fd);
    if (!stream) {
        sent.writeback = &writeback;
    }
    WriteSamples(fd, document, std::move(layout.head), sent);
    if (!layout.chunksAhead && chunkBytes != 0) {
        audiofile::WriteWaveMetadata(markers, metadata,
                                     [fd, &sent](const unsigned char* bytes, size_t count) {
                                         WriteAll(fd, bytes, count, sent);
                                     });
    }
}

} // namespace cli
