// The samples of an input read where its file holds them (AudioInput's
// inPlaceOffset): little-endian 16-bit PCM, by position, through a descriptor
// of its own, so that the same file is read whatever becomes of its name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace audiofile {

class InPlaceSamples {
  public:
    // A duplicate of `fd` (the caller keeps its own); null when the system
    // has no descriptor to give.
    static std::unique_ptr<InPlaceSamples> Open(int fd, const std::string& path);
    ~InPlaceSamples();
    InPlaceSamples(const InPlaceSamples&) = delete;
    InPlaceSamples& operator=(const InPlaceSamples&) = delete;

    // Reads `count` samples at `byteOffset` of the file. Throws FileError
    // ("PATH: cannot be read in place (why)") when they cannot all be read.
    void Read(int64_t byteOffset, int16_t* samples, size_t count) const;

  private:
    InPlaceSamples(int fd, const std::string& path) : fd_(fd), path_(path) {}
    int fd_;
    std::string path_;
};

} // namespace audiofile
