/*
 * Fits a header in front of samples that already stand in the file, sends the metadata chunks in
 * behind them and then sets the file's length. Writes go by explicit offset through WriteAt, so
 * the descriptor's own position plays no part. One error number gates the later steps and becomes
 * a FileError at the end.
 */
#include "audiofile/pcm_wav_around.h"

#include "audiofile/file_error.h"
#include "audiofile/wav_layout.h"
#include "audiofile/wave_chunks.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace audiofile {

namespace {

// Writes all of `bytes` at `offset`; the error number, or 0.
int WriteAt(int fd, const unsigned char* bytes, size_t count, int64_t offset) {
    // One pwrite may take fewer bytes than asked, so the loop goes on from there; a write of 0
    // bytes ends as EIO instead of spinning.
    while (count > 0) {
        const ssize_t done = pwrite(fd, bytes, count, static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return done < 0 ? errno : EIO;
        }
        bytes += done;
        offset += done;
        count -= static_cast<size_t>(done);
    }
    return 0;
}

} // namespace

bool WritePcmWavAround(int fd, uint32_t sampleRate, uint32_t channels, uint64_t dataBytes,
                       const MarkerSequence& markers, const CarriedMetadata& metadata,
                       const std::string& what) {
    PcmWavLayout layout;
    // The head must fill exactly the room before the samples: a longer one would overwrite the
    // first of them.
    if (!LayOutPcmWavChunksAfter(sampleRate, channels, dataBytes,
                                 WaveMetadataBytes(markers, metadata), &layout) ||
        static_cast<int64_t>(layout.head.size()) != kPcmWavHeadBytes) {
        return false;
    }
    int64_t chunksAt = kPcmWavHeadBytes + static_cast<int64_t>(dataBytes);
    int error = WriteAt(fd, layout.head.data(), layout.head.size(), 0);
    if (error == 0) {
        // The pieces come one after another and chunksAt holds the place of the next; after an
        // error the rest are dropped and the first error stays.
        WriteWaveMetadata(markers, metadata,
                          [fd, &error, &chunksAt](const unsigned char* bytes, size_t count) {
                              if (error == 0) {
                                  error = WriteAt(fd, bytes, count, chunksAt);
                                  chunksAt += static_cast<int64_t>(count);
                              }
                          });
    }
    // Removes whatever the storage still held past the last chunk.
    if (error == 0 && ftruncate(fd, static_cast<off_t>(layout.fileBytes)) != 0) {
        error = errno;
    }
    if (error != 0) {
        throw FileError{"cannot write " + what + ": " + std::strerror(error)};
    }
    return true;
}

} // namespace audiofile
