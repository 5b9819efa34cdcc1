// The bytes of a 16-bit PCM WAV file around its samples, for a writer that
// knows every size up front and so writes in one pass, even onto a stream
// that cannot seek: the RIFF header, the format chunk, the metadata chunks
// (wave_chunks.h) ahead of the data or after it, and the data chunk's header.
#pragma once

#include <cstdint>
#include <vector>

namespace audiofile {

// The bytes of a 16-bit PCM WAV file before its samples, when its chunks
// follow them: the RIFF header, a 16-byte format chunk, the data chunk's header.
constexpr int64_t kPcmWavHeadBytes = 44;

struct PcmWavLayout {
    std::vector<unsigned char> head; // everything up to the first sample
    bool chunksAhead = false;        // the chunks are in `head`, not after the samples
    uint64_t fileBytes = 0;          // the whole file, samples and chunks included
};

// In a file the chunks follow the samples: libsndfile reads what precedes the
// data into a bounded header, and a few thousand named markers there make it
// refuse the file. A `stream` sends them first, for a reader that stops at the
// end of the data, as long as they stay well inside that bound; more follow
// the samples there too. False when the file passes the 32-bit RIFF size.
bool LayOutPcmWav(uint32_t sampleRate, uint32_t channels, uint64_t dataBytes,
                  const std::vector<unsigned char>& chunks, bool stream, PcmWavLayout* layout);
// Whether a `stream` sends chunks of that size ahead of its samples.
bool ChunksGoAhead(uint64_t chunkBytes, bool stream);
// The same with the chunks after the samples, known by their size alone.
bool LayOutPcmWavChunksAfter(uint32_t sampleRate, uint32_t channels, uint64_t dataBytes,
                             uint64_t chunkBytes, PcmWavLayout* layout);

} // namespace audiofile
