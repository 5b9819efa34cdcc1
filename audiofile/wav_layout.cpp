/*
 * Builds the header bytes of a PCM WAV and works out the size of the whole file before any sample
 * is written. Both public functions go through LayOut, which gets the chunks' bytes only when they
 * belong in the head, but their size in either case. When chunksAhead comes back false, the caller
 * still has to write the chunks after the samples.
 */
#include "audiofile/wav_layout.h"

#include "audiofile/chunk_bytes.h"

#include <cstddef>
#include <utility>

namespace audiofile {

namespace {

constexpr uint32_t kFormatChunkBytes = 16;
constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kBitsPerSample = 16;
// The most bytes of markers and chunks a stream sends ahead of its samples
// (libsndfile refuses a header near 64 KiB).
constexpr size_t kMaxChunksAheadBytes = 32u << 10;

void PutTag(std::vector<unsigned char>& out, const char tag[5]) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

namespace {

bool LayOut(uint32_t sampleRate, uint32_t channels, uint64_t dataBytes, uint64_t chunkBytes,
            const std::vector<unsigned char>* chunksAhead, PcmWavLayout* layout) {
    // The RIFF size leaves out its own 8-byte header: 1000 data bytes without chunks give 4 + 24 +
    // 0 + 8 + 1000 = 1036, a file of 1044. The sum is 64-bit so that an oversized file is caught
    // before the casts below; the layout is then left untouched.
    const uint64_t riffBytes = 4 + (8 + kFormatChunkBytes) + chunkBytes + 8 + dataBytes;
    if (riffBytes > 0xFFFFFFFFu) {
        return false;
    }
    std::vector<unsigned char> head;
    PutTag(head, "RIFF");
    AppendLittleWord(head, static_cast<uint32_t>(riffBytes));
    PutTag(head, "WAVE");
    PutTag(head, "fmt ");
    AppendLittleWord(head, kFormatChunkBytes);
    AppendLittleHalf(head, kPcmFormat);
    AppendLittleHalf(head, static_cast<uint16_t>(channels));
    AppendLittleWord(head, sampleRate);
    AppendLittleWord(head, sampleRate * channels * 2);           // bytes per second
    AppendLittleHalf(head, static_cast<uint16_t>(channels * 2)); // bytes per frame
    AppendLittleHalf(head, kBitsPerSample);
    if (chunksAhead != nullptr) {
        head.insert(head.end(), chunksAhead->begin(), chunksAhead->end());
    }
    PutTag(head, "data");
    AppendLittleWord(head, static_cast<uint32_t>(dataBytes));
    layout->head = std::move(head);
    // Also true for an empty chunk list on a stream, where nothing is left to write afterwards.
    layout->chunksAhead = chunksAhead != nullptr;
    layout->fileBytes = 8 + riffBytes;
    return true;
}

} // namespace

bool ChunksGoAhead(uint64_t chunkBytes, bool stream) {
    return stream && chunkBytes <= kMaxChunksAheadBytes;
}

bool LayOutPcmWav(uint32_t sampleRate, uint32_t channels, uint64_t dataBytes,
                  const std::vector<unsigned char>& chunks, bool stream, PcmWavLayout* layout) {
    return LayOut(sampleRate, channels, dataBytes, chunks.size(),
                  ChunksGoAhead(chunks.size(), stream) ? &chunks : nullptr, layout);
}

bool LayOutPcmWavChunksAfter(uint32_t sampleRate, uint32_t channels, uint64_t dataBytes,
                             uint64_t chunkBytes, PcmWavLayout* layout) {
    // Without the bytes nothing can go into the head, whatever ChunksGoAhead would say for that
    // size.
    return LayOut(sampleRate, channels, dataBytes, chunkBytes, nullptr, layout);
}

} // namespace audiofile
