// A file that libsndfile writes (every format but WAV): its samples, its
// markers and what the file it was made from carried, as far as the format
// holds them (the rest named, for a warning).
#pragma once

#include "audiofile/carried_metadata.h"
#include "audiofile/marker_sequence.h"
#include "audiofile/output_format.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audiofile {

// The bytes that `markerCount` markers take beside the samples in a file of
// `format` (its cue chunk), for the format's size limit.
uint64_t MarkerBytes(const OutputFormat& format, size_t markerCount);

class SndfileOutput {
  public:
    SndfileOutput();
    ~SndfileOutput(); // closes the file, if open
    SndfileOutput(const SndfileOutput&) = delete;
    SndfileOutput& operator=(const SndfileOutput&) = delete;

    // Starts writing onto `fd` (not owned) for audio of that rate and channel
    // count in `format`. Throws FileError naming `what`, with libsndfile's
    // reason, when it cannot.
    void Open(int fd, uint32_t sampleRate, int32_t channels, const OutputFormat& format,
              const std::string& what);
    bool IsOpen() const;
    // Sets the markers and the carried text fields the format keeps: as many
    // markers and, in an AIFF, as long names as libsndfile reads back (names
    // shortened, then markers left out); text fields in UTF-8 where the
    // format stores nothing else. Returns what is not kept, after what no
    // result carries (NotCarriedByAny).
    NotCarried Carry(const MarkerSequence& markers, const CarriedMetadata& carried);
    // Writes `count` samples (whole frames). Throws FileError naming `what`
    // when the file does not take them.
    void Write(const int16_t* samples, size_t count, const std::string& what);
    // Finishes the file: "" when done, else libsndfile's reason.
    std::string Close();

  private:
    struct File; // the open file
    std::unique_ptr<File> file_;
    OutputFormat format_{};
    int32_t channels_ = 0;
};

} // namespace audiofile
