// Frames of 16-bit audio read by position, from a document or a file: what
// cvnsyn plays (playback/playback.h) and draws (plot/plot.h).
#pragma once

#include "audiofile/file_samples.h"
#include "audiofile/sample_source.h"
#include "outfile/file_lock.h"
#include "standin/kernel/documents.h"

#include <memory>
#include <string>

namespace cli {

// Its reads throw CliError when the samples cannot be read.
using audiofile::SampleSource;

// The document's committed samples (it must outlive the source).
SampleSource DocumentSamples(const standin::Document& document, const std::string& name);

// An audio file of any format audiofile::FileSamples reads, under the file's shared lock
// (outfile::FileLock::AcquireFile): no run copies a result into it meanwhile.
class AudioFileSamples {
  public:
    // Throws CliError for a file that cannot be read or holds no audio.
    explicit AudioFileSamples(const std::string& path);
    AudioFileSamples(const AudioFileSamples&) = delete; // the source reads through `this`
    AudioFileSamples& operator=(const AudioFileSamples&) = delete;
    const SampleSource& Source() const { return source_; }

  private:
    outfile::FileLock lock_; // released after the file is closed
    std::unique_ptr<audiofile::FileSamples> file_;
    SampleSource source_; // the file's, its errors as CliError
};

} // namespace cli
