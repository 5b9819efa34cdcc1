#include "cli/riff_lists.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace cli {

namespace {

constexpr uint32_t kFirstNegativeSize = 0x80000000u;

uint32_t LittleEndian(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// The 8-byte header of the chunk at `offset`: its id and size.
bool ReadHeader(int fd, uint64_t offset, char id[5], uint32_t* size) {
    unsigned char header[8];
    if (pread(fd, header, sizeof header, static_cast<off_t>(offset)) !=
        static_cast<ssize_t>(sizeof header)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        id[i] = header[i] >= 0x20 && header[i] < 0x7F ? static_cast<char>(header[i]) : '?';
    }
    id[4] = '\0';
    *size = LittleEndian(header + 4);
    return true;
}

// Chunks start on even offsets: a chunk of odd size has a pad byte.
uint64_t NextChunk(uint64_t offset, uint32_t size) {
    return offset + 8 + size + (size & 1u);
}

// Inside a LIST, the words "INFO" and "adtl" are read as a list's type that
// stands alone, with no size after it: the walk goes on right behind them.
uint64_t NextInList(uint64_t offset, const char id[5], uint32_t size) {
    if (std::strcmp(id, "INFO") == 0 || std::strcmp(id, "adtl") == 0) {
        return offset + 4;
    }
    return NextChunk(offset, size);
}

} // namespace

std::string DamagedRiffList(int fd) {
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return "";
    }
    const uint64_t end = static_cast<uint64_t>(status.st_size);
    char id[5];
    uint32_t size = 0;
    unsigned char form[4];
    if (!ReadHeader(fd, 0, id, &size) ||
        (std::strcmp(id, "RIFF") != 0 && std::strcmp(id, "RF64") != 0) ||
        pread(fd, form, sizeof form, 8) != static_cast<ssize_t>(sizeof form)) {
        return "";
    }
    // Each step moves on by at least 8 bytes, so the walk ends with the file.
    for (uint64_t offset = 12; offset + 8 <= end && ReadHeader(fd, offset, id, &size);
         offset = NextChunk(offset, size)) {
        if (std::strcmp(id, "LIST") != 0) {
            continue;
        }
        const uint64_t listEnd = NextChunk(offset, size) < end ? NextChunk(offset, size) : end;
        // A LIST of another type than INFO and adtl is read from its type on,
        // as if the type were a sub-chunk's id and the next word its size, and
        // so on from there, past the LIST's own size to the end of the file.
        char type[5];
        uint32_t typeSize = 0;
        if (offset + 16 <= listEnd && ReadHeader(fd, offset + 8, type, &typeSize) &&
            std::strcmp(type, "INFO") != 0 && std::strcmp(type, "adtl") != 0) {
            if (typeSize >= kFirstNegativeSize) {
                return "damaged: the LIST \"" + std::string(type) + "\" claims " +
                       std::to_string(typeSize) + " bytes";
            }
            char asRead[5];
            uint32_t asReadSize = 0;
            for (uint64_t sub = NextChunk(offset + 8, typeSize);
                 sub + 8 <= end && ReadHeader(fd, sub, asRead, &asReadSize);
                 sub = NextInList(sub, asRead, asReadSize)) {
                if (asReadSize >= kFirstNegativeSize) {
                    return "damaged: the chunk \"" + std::string(asRead) + "\" of a LIST claims " +
                           std::to_string(asReadSize) + " bytes";
                }
            }
        }
        char subId[5];
        uint32_t subSize = 0;
        for (uint64_t sub = offset + 12; sub + 8 <= listEnd && ReadHeader(fd, sub, subId, &subSize);
             sub = NextInList(sub, subId, subSize)) {
            if (subSize >= kFirstNegativeSize) {
                return "damaged: the chunk \"" + std::string(subId) + "\" of a LIST claims " +
                       std::to_string(subSize) + " bytes";
            }
        }
    }
    return "";
}

} // namespace cli
