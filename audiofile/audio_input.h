// Opening an audio file to edit it: its rate, channels, length, format,
// markers (cue points, with their names) and what else it carries (chunks,
// text fields). The file is opened once and stays open (a stream is copied
// whole into a file without a name first); its samples are read through
// `file`, or in place at `inPlaceOffset`.
#pragma once

#include "audiofile/carried_metadata.h"
#include "audiofile/marker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audiofile {

struct OpenSamples; // open_samples.h

struct AudioInput {
    uint32_t sampleRate = 0;
    int32_t channels = 0;
    int64_t frames = 0;
    int format = 0; // libsndfile's format word
    std::vector<Marker> markers;
    CarriedMetadata metadata;
    std::shared_ptr<OpenSamples> file; // open for reading, at the first frame
    int fd = -1;                       // the descriptor `file` reads (owned by it)
    // Where the file holds its samples as little-endian 16-bit PCM frames that
    // can be read in place (the data chunk that libsndfile decodes), or -1.
    int64_t inPlaceOffset = -1;
};

// Throws FileError for a file that cannot be read, is not audio, has other than
// one or two channels, or holds more than 2^31 - 1 samples.
AudioInput ReadAudioFile(const std::string& path);

} // namespace audiofile
