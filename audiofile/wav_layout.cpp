/*
 * Builds the head of a 16-bit PCM WAV file from sizes known beforehand, and decides whether the
 * metadata chunks go into it. It writes nothing itself: the caller sends the head, then the
 * samples, then the chunks if chunksAhead is false.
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

bool LayOutPcmWav(uint32_t sampleRate, uint32_t channels, uint64_t dataBytes,
                  const std::vector<unsigned char>& chunks, bool stream, PcmWavLayout* layout) {
    // Everything after the first 8 bytes, wherever the chunks go. For 100 stereo frames without
    // chunks, that is 36 + 400 = 436, and fileBytes becomes 444. No pad byte is counted, so
    // dataBytes must be even, as whole 16-bit samples are.
    const uint64_t riffBytes = 4 + (8 + kFormatChunkBytes) + chunks.size() + 8 + dataBytes;
    // Checked in 64 bits before the casts below; on failure `layout` is untouched.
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
    const bool chunksAhead = stream && chunks.size() <= kMaxChunksAheadBytes;
    if (chunksAhead) {
        head.insert(head.end(), chunks.begin(), chunks.end());
    }
    PutTag(head, "data");
    AppendLittleWord(head, static_cast<uint32_t>(dataBytes));
    layout->head = std::move(head);
    layout->chunksAhead = chunksAhead;
    layout->fileBytes = 8 + riffBytes;
    return true;
}

} // namespace audiofile
