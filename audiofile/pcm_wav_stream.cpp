/*
 * Settles the layout first and writes only once it holds, so a refusal leaves the sink untouched.
 * The size of the metadata decides whether it is gathered in memory and laid into the head, or
 * sent through the sink after the samples. WriteSamples joins the head to the first samples. The
 * total size reaches the caller before the first byte goes out, so a write that stops midway can
 * be measured against it.
 */
#include "audiofile/pcm_wav_stream.h"

#include "audiofile/wav_layout.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace audiofile {

namespace {

void WriteSamples(std::vector<unsigned char> header, const SampleFeed& feed,
                  const ByteSink& write) {
    std::vector<unsigned char> piece = std::move(header);
    feed([&piece, &write](const int16_t* samples, size_t count) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        // Empty once the header has gone: later samples reach the sink straight from the feed's
        // buffer, without a copy.
        if (piece.empty()) {
            write(reinterpret_cast<const unsigned char*>(samples), count * 2);
            return;
        }
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(samples);
        piece.insert(piece.end(), bytes, bytes + count * 2);
#else
        // The cast keeps the bits of negative samples: -2 becomes 0xFFFE and goes out as FE FF.
        for (size_t i = 0; i < count; ++i) {
            const uint16_t value = static_cast<uint16_t>(samples[i]); // little-endian
            piece.push_back(static_cast<unsigned char>(value));
            piece.push_back(static_cast<unsigned char>(value >> 8));
        }
#endif
        write(piece.data(), piece.size());
        piece.clear();
    });
    if (!piece.empty()) {
        write(piece.data(), piece.size()); // no samples: the header alone
    }
}

} // namespace

bool WritePcmWavStream(uint32_t sampleRate, uint32_t channels, uint64_t dataBytes,
                       const MarkerSequence& markers, const CarriedMetadata& metadata, bool stream,
                       const SampleFeed& feed, const ByteSink& write, uint64_t* fileBytes) {
    const uint64_t chunkBytes = WaveMetadataBytes(markers, metadata);
    std::vector<unsigned char> chunks;
    PcmWavLayout layout;
    bool laidOut = false;
    // Chunks ahead of the samples are part of the head, so their bytes must exist before it is
    // laid out; for chunks behind, their size is enough.
    if (ChunksGoAhead(chunkBytes, stream)) {
        WriteWaveMetadata(markers, metadata, [&chunks](const unsigned char* bytes, size_t count) {
            chunks.insert(chunks.end(), bytes, bytes + count);
        });
        laidOut = LayOutPcmWav(sampleRate, channels, dataBytes, chunks, stream, &layout);
    } else {
        laidOut = LayOutPcmWavChunksAfter(sampleRate, channels, dataBytes, chunkBytes, &layout);
    }
    if (!laidOut) {
        return false;
    }
    *fileBytes = layout.fileBytes;
    WriteSamples(std::move(layout.head), feed, write);
    // With no metadata chunkBytes is 0 and the samples end the file.
    if (!layout.chunksAhead && chunkBytes != 0) {
        WriteWaveMetadata(markers, metadata, write);
    }
    return true;
}

std::string StoppedWavMessage(int error, const std::string& what, bool stream, uint64_t written,
                              uint64_t total) {
    const std::string part = std::to_string(written) + " of " + std::to_string(total) +
                             " bytes of the WAV " + (stream ? "stream" : "file");
    // EINTR stands for the user's cancel, so it is worded as one and strerror is not asked.
    if (error == EINTR) {
        return "cancelled after " + part + " were written to " + what;
    }
    return "cannot write " + what + ": " + std::strerror(error) + " (" + part + " written)";
}

} // namespace audiofile
