// What a file format can hold, told before anything is written, and checked
// again on the written file: the sample rate its header stores exactly (some
// keep it in 16 bits, some as a period that rounds it), the size its 32-bit
// fields can state, and, read back, the rate, channels and length written.
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

namespace audiofile {

// Throws FileError(what + ": ...") when libsndfile's `format` (major format |
// subformat) does not store that rate and channel count as given: a short
// file of it is written in memory and read back, but for a mono or stereo
// WAV, which holds every rate from 1 to 2^31 - 1 Hz exactly (WavHoldsExactly).
void CheckFormatHolds(int format, const std::string& formatName, uint32_t sampleRate,
                      int32_t channels, const std::string& what);

// Whether `format` is a WAV of that rate and channel count, which libsndfile's
// trial (CheckFormatHoldsByTrial) would take: it is not run for one.
bool WavHoldsExactly(int format, uint32_t sampleRate, int32_t channels);

// CheckFormatHolds by the file written in memory and read back, for any format.
void CheckFormatHoldsByTrial(int format, const std::string& formatName, uint32_t sampleRate,
                             int32_t channels, const std::string& what);

// The largest file (in bytes) that the major format's size fields describe;
// 0 for no such limit.
uint64_t FormatByteLimit(int format);

// Throws FileError when `dataBytes` of samples and `metadataBytes` of chunks
// beside them make a file past FormatByteLimit; names the formats to use instead.
void CheckFormatSize(int format, const std::string& formatName, uint64_t dataBytes,
                     uint64_t metadataBytes, const std::string& what);

// Reads the header of the file written on `fd` and throws FileError unless it
// says that rate, channel count and frame count: a WAV (which audiofile
// writes itself) by audiofile's own walk of its chunks, any other format by
// libsndfile, which wrote it.
void CheckWrittenHeader(int fd, int format, uint32_t sampleRate, int32_t channels, int64_t frames,
                        const std::string& what);

// The text fields (libsndfile's string types) that a file of `format` keeps:
// a short file of it is written in memory with each of them and read back
// (an AIFF takes a date, album, track or genre and stores none of them).
std::vector<int> StringTypesKept(int format);

// The most cue points or markers libsndfile reads of a WAV or an AIFF: of a
// file holding more it reads none.
constexpr size_t kLibsndfileMaxCues = 2500;

// How much of its markers an AIFF result holds so that libsndfile reads it
// back (it reads a header of at most 64 KiB, and at most kLibsndfileMaxCues
// markers): a MARK chunk of at most kAiffMarkBytes, each name at most
// kAiffMarkerNameBytes. `nameBytes` is the length the names are cut to,
// `count` the markers kept (the first ones).
constexpr uint64_t kAiffMarkBytes = 60000;
constexpr size_t kAiffMarkerNameBytes = 253;
struct AiffMarkerFit {
    size_t nameBytes = kAiffMarkerNameBytes;
    size_t count = 0;
};
AiffMarkerFit FitAiffMarkers(const std::vector<size_t>& nameLengths);

// The precision of samples in libsndfile's subformat: "24-bit PCM", "32-bit
// float", ...; empty for 16-bit PCM.
std::string PrecisionOtherThan16Bit(int format);

} // namespace audiofile
