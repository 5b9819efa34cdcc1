// Byte fixtures of RIFF-family files, and a memory file holding them.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace audiofile_tests {

using Bytes = std::string;

// Builds RIFF-family files as byte strings from the inside out: words form chunk bodies, chunks
// are joined, and a RIFF head goes around them. The finished bytes go into an anonymous memory
// file that code under test can open by path or use by descriptor.
inline Bytes Word(uint32_t value) {
    Bytes out;
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>(value >> shift);
    }
    return out;
}

inline Bytes Long(uint64_t value) {
    return Word(static_cast<uint32_t>(value)) + Word(static_cast<uint32_t>(value >> 32));
}

// The size field leaves out the pad byte: "xyz" is stored with size 3 but takes 4 bytes. Passing
// false for pad leaves that byte out.
inline Bytes Chunk(const std::string& id, const Bytes& data, bool pad = true) {
    return id + Word(static_cast<uint32_t>(data.size())) + data +
           (pad && data.size() % 2 != 0 ? Bytes(1, '\0') : Bytes());
}

// A WAVEFORMATEX of PCM: tag 1, channels, rate, block of channels * bits / 8.
inline Bytes PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits) {
    const uint32_t block = channels * bits / 8u;
    return Word(uint32_t{1} | uint32_t{channels} << 16) + Word(rate) + Word(rate * block) +
           Word(block | uint32_t{bits} << 16);
}

inline Bytes Riff(const Bytes& chunks) {
    return "RIFF" + Word(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// A file in memory, closed with the fixture.
class MemoryFile {
  public:
    // A failed or short write leaves fd_ at -1. After a good one the descriptor stands at the end
    // of the bytes, while opening Path() starts at 0.
    explicit MemoryFile(const Bytes& bytes) : fd_(memfd_create("riff_fixture", MFD_CLOEXEC)) {
        if (fd_ >= 0 &&
            write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~MemoryFile() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    int fd() const { return fd_; }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

  private:
    int fd_;
};

} // namespace audiofile_tests
