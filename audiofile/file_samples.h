// An audio file of any format libsndfile reads, as 16-bit frames read by
// position (floating-point samples with full scale at 1.0, as
// audiofile/float_samples.h takes them).
#pragma once

#include "audiofile/sample_source.h"

#include <memory>
#include <string>

namespace audiofile {

class FileSamples {
  public:
    // Reads through `fd` (a duplicate is taken; the caller keeps its own) when
    // it is not negative, else opens `path`. Throws FileError for a file that
    // cannot be read or holds no audio; the source's reads throw FileError.
    FileSamples(const std::string& path, int fd);
    ~FileSamples();
    FileSamples(const FileSamples&) = delete; // the source reads through `this`
    FileSamples& operator=(const FileSamples&) = delete;
    const SampleSource& Source() const { return source_; }

  private:
    struct File; // the open file and the frame its next read starts at
    std::unique_ptr<File> file_;
    SampleSource source_;
};

} // namespace audiofile
