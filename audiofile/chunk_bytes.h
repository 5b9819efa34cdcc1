// The bytes of a chunked audio file's structure, as the readers of its chunks
// take them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace audiofile {

// Four printable ASCII characters: anything else is not a chunk's id, and
// what follows is not the file's structure.
inline bool IsChunkId(const unsigned char* bytes) {
    for (int i = 0; i < 4; ++i) {
        if (bytes[i] < 0x20 || bytes[i] > 0x7E) {
            return false;
        }
    }
    return true;
}

// A 32-bit little-endian word.
inline uint32_t LittleWord(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// A 32-bit big-endian word.
inline uint32_t BigWord(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]);
}

// Writes a 32-bit little-endian word over the four bytes at `bytes`.
inline void SetLittleWord(unsigned char* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// Appends a 32-bit little-endian word.
inline void AppendLittleWord(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

// Appends a 16-bit little-endian half word.
inline void AppendLittleHalf(std::vector<unsigned char>& out, uint16_t value) {
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

// Reads `count` bytes at `offset` of `fd` (with pread, so its position
// stays), all of them; throws FileError naming `path` when the file cannot be
// read or ends first.
void ReadFileBytes(int fd, const std::string& path, uint64_t offset, unsigned char* to,
                   size_t count);

} // namespace audiofile
