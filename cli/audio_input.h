// Reading the file that --into starts from: its 16-bit samples (converted by
// libsndfile from what the file holds), rate, channels and markers (cue points).
#pragma once

#include "standin/kernel/documents.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

struct AudioInput {
    uint32_t sampleRate = 0;
    int32_t channels = 0;
    std::vector<int16_t> samples; // interleaved, channel 0 first
    std::vector<standin::Marker> markers;
};

// Throws CliError for a file that cannot be read, is not audio, has other than
// one or two channels, or is longer than a document can hold. The samples get
// room for a render of `roomSeconds` beside them (DocumentStorage).
AudioInput ReadAudioFile(const std::string& path, uint32_t roomSeconds);

} // namespace cli
