/*
 * Tells the container from the first bytes, then steps from chunk head to chunk head by the stated
 * sizes; apart from the ds64 chunk, bodies are passed over. A chunk becomes a span cut to the end
 * of the file, goes to Note, which records fmt and data chunks in the layout, and then to the
 * visitor, which so finds the layout already up to date. The size in the file's own RIFF header is
 * not consulted. RIFF, RIFX and RF64 share one loop; Wave64 has its own for its 24-byte heads and
 * 8-byte alignment.
 */
#include "audiofile/riff_layout.h"

#include "audiofile/chunk_bytes.h"
#include "audiofile/file_error.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace audiofile {

namespace {

// The GUIDs of Wave64: the file's "riff" and "wave", and the twelve bytes that
// follow the four characters of every standard chunk's GUID ("fmt ", "data").
constexpr unsigned char kWave64Riff[16] = {0x72, 0x69, 0x66, 0x66, 0x2E, 0x91, 0xCF, 0x11,
                                           0xA5, 0xD6, 0x28, 0xDB, 0x04, 0xC1, 0x00, 0x00};
constexpr unsigned char kWave64Wave[16] = {0x77, 0x61, 0x76, 0x65, 0xF3, 0xAC, 0xD3, 0x11,
                                           0x8C, 0xD1, 0x00, 0xC0, 0x4F, 0x8E, 0xDB, 0x8A};
constexpr unsigned char kWave64ChunkTail[12] = {0xF3, 0xAC, 0xD3, 0x11, 0x8C, 0xD1,
                                                0x00, 0xC0, 0x4F, 0x8E, 0xDB, 0x8A};
constexpr uint64_t kWave64HeadBytes = 24;
constexpr uint32_t kRf64Placeholder = 0xFFFFFFFFu;
// The ds64 chunk: RIFF size, data size, sample count (8 bytes each), then the
// number of table entries that size other chunks (4 bytes id, 8 bytes size).
constexpr uint64_t kDs64FixedBytes = 28;
constexpr uint64_t kDs64EntryBytes = 12;
// Bounds the reads and the memory that a ds64 chunk can ask for.
constexpr uint32_t kMaxDs64Entries = 1024;

uint64_t LittleLong(const unsigned char* bytes) {
    return uint64_t{LittleWord(bytes)} | uint64_t{LittleWord(bytes + 4)} << 32;
}

// How many of `size` bytes from `body` on lie before `end`: body 44, size 100 and end 100 give 56.
// It compares with end - body because body + size could overflow with a 64-bit size.
uint64_t Available(uint64_t body, uint64_t size, uint64_t end) {
    return body >= end ? 0 : (size < end - body ? size : end - body);
}

struct Ds64 {
    uint64_t dataBytes = 0;
    std::vector<std::pair<std::string, uint64_t>> sizes; // the table
};

// A chunk of under 28 bytes gives a data size of 0 and an empty table. In a whole one the data
// size stands at byte 8 and the entry count at byte 24.
Ds64 ReadDs64(int fd, const std::string& path, uint64_t body, uint64_t bytes) {
    Ds64 ds64;
    if (bytes < kDs64FixedBytes) {
        return ds64;
    }
    unsigned char fixed[kDs64FixedBytes];
    ReadFileBytes(fd, path, body, fixed, sizeof fixed);
    ds64.dataBytes = LittleLong(fixed + 8);
    uint32_t entries = LittleWord(fixed + 24);
    // The stated count is held to the entries that fit: a body of 52 bytes has room for (52 - 28)
    // / 12 = 2.
    const uint64_t room = (bytes - kDs64FixedBytes) / kDs64EntryBytes;
    entries = static_cast<uint32_t>(entries < room ? entries : room);
    entries = entries < kMaxDs64Entries ? entries : kMaxDs64Entries;
    for (uint32_t i = 0; i < entries; ++i) {
        unsigned char entry[kDs64EntryBytes];
        ReadFileBytes(fd, path, body + kDs64FixedBytes + i * kDs64EntryBytes, entry, sizeof entry);
        ds64.sizes.emplace_back(std::string(reinterpret_cast<const char*>(entry), 4),
                                LittleLong(entry + 4));
    }
    return ds64;
}

// The first fmt and the first data chunk are kept; further data chunks are only counted, which
// lets OpenRiffSamples refuse a file with several.
void Note(RiffLayout* layout, const RiffChunkSpan& chunk) {
    if (chunk.id == "fmt " && !layout->haveFormat) {
        layout->haveFormat = true;
        layout->format = chunk;
    } else if (chunk.id == "data") {
        ++layout->dataChunks;
        if (!layout->haveData) {
            layout->haveData = true;
            layout->data = chunk;
        }
    }
}

void WalkRiffChunks(int fd, const std::string& path, uint64_t end, RiffLayout* layout,
                    const std::function<void(const RiffChunkSpan&)>& visit) {
    const bool big = layout->kind == RiffKind::Rifx;
    Ds64 ds64;
    for (uint64_t offset = 12; offset + 8 <= end;) {
        unsigned char head[8];
        ReadFileBytes(fd, path, offset, head, sizeof head);
        if (!IsChunkId(head)) {
            break; // no chunk here: what follows is not the file's structure
        }
        RiffChunkSpan chunk;
        chunk.id.assign(reinterpret_cast<const char*>(head), 4);
        const uint32_t word = big ? BigWord(head + 4) : LittleWord(head + 4);
        uint64_t size = word;
        if (layout->kind == RiffKind::Rf64) {
            // A ds64 chunk counts only as the first chunk of the file. Without one, a data chunk
            // that holds the placeholder gets size 0.
            if (offset == 12 && chunk.id == "ds64") {
                ds64 = ReadDs64(fd, path, offset + 8, Available(offset + 8, size, end));
            } else if (word == kRf64Placeholder && chunk.id == "data") {
                size = ds64.dataBytes;
            } else if (word == kRf64Placeholder) {
                // The first entry with the id wins; with none, the placeholder itself stays as the
                // size and the span is cut to the file.
                for (const auto& [id, bytes] : ds64.sizes) {
                    if (id == chunk.id) {
                        size = bytes;
                        break;
                    }
                }
            }
        }
        chunk.offset = offset + 8;
        chunk.bytes = Available(chunk.offset, size, end);
        Note(layout, chunk);
        visit(chunk);
        // Judged by the stated size, not the cut one, and before that size is added to the offset,
        // so the sum below cannot wrap or pass the end.
        if (size > end - chunk.offset) {
            break; // the chunk runs to the end of the file
        }
        // Chunks start on even offsets; a writer that leaves out the pad byte
        // of an odd chunk is followed when the next chunk stands right after.
        uint64_t next = chunk.offset + size;
        // An odd size of 5 with its body at 20 gives next = 25: an id at 26 wins, else one at 25
        // is taken, and with neither the pad byte is assumed. The bound keeps both reads inside
        // the file.
        if ((size & 1) != 0 && next + 1 + 8 <= end) {
            unsigned char padded[4];
            ReadFileBytes(fd, path, next + 1, padded, sizeof padded);
            unsigned char unpadded[4];
            ReadFileBytes(fd, path, next, unpadded, sizeof unpadded);
            if (IsChunkId(padded) || !IsChunkId(unpadded)) {
                next += 1;
            }
        } else if ((size & 1) != 0) {
            next += 1;
        }
        offset = next;
    }
}

void WalkWave64Chunks(int fd, const std::string& path, uint64_t end, RiffLayout* layout,
                      const std::function<void(const RiffChunkSpan&)>& visit) {
    for (uint64_t offset = 40; offset + kWave64HeadBytes <= end;) {
        unsigned char head[kWave64HeadBytes];
        ReadFileBytes(fd, path, offset, head, sizeof head);
        const uint64_t size = LittleLong(head + 16); // with the chunk's own head
        // The size counts the 24-byte head, so a smaller one would wrap the subtractions below.
        if (size < kWave64HeadBytes) {
            break;
        }
        RiffChunkSpan chunk;
        // The chunks of the standard come in two families of GUIDs: those
        // ending as "wave"'s ("fmt ", "data") and those ending as "riff"'s
        // ("list", "junk").
        const bool standard =
            IsChunkId(head) && (std::memcmp(head + 4, kWave64ChunkTail, 12) == 0 ||
                                std::memcmp(head + 4, kWave64Riff + 4, 12) == 0);
        // A GUID of neither family gets an id that Note does not match, even when its first four
        // bytes spell "data".
        chunk.id = standard ? std::string(reinterpret_cast<const char*>(head), 4) : "????";
        chunk.offset = offset + kWave64HeadBytes;
        chunk.bytes = Available(chunk.offset, size - kWave64HeadBytes, end);
        Note(layout, chunk);
        visit(chunk);
        if (size - kWave64HeadBytes > end - chunk.offset) {
            break;
        }
        offset = chunk.offset + (size - kWave64HeadBytes);
        // A body at 64 with 5 bytes ends at 69, and the next chunk starts at 72; an offset already
        // aligned gains 0.
        offset += (8 - offset % 8) % 8; // chunks start on multiples of 8
    }
}

} // namespace

// A file that is not regular or has under 12 bytes leaves `layout` as it was; past that point it
// is reset before the form is known, so it may be cleared although the answer is false.
bool WalkRiffFile(int fd, const std::string& path, RiffLayout* layout,
                  const std::function<void(const RiffChunkSpan&)>& visit) {
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 12) {
        return false;
    }
    const uint64_t end = static_cast<uint64_t>(status.st_size);
    unsigned char header[40] = {};
    // A file of 12 to 39 bytes gives its first 12, which is all the "WAVE" forms need; the Wave64
    // test asks for the full 40.
    ReadFileBytes(fd, path, 0, header, end < sizeof header ? 12 : sizeof header);
    *layout = RiffLayout{};
    if (std::memcmp(header + 8, "WAVE", 4) == 0) {
        if (std::memcmp(header, "RIFF", 4) == 0) {
            layout->kind = RiffKind::Riff;
        } else if (std::memcmp(header, "RIFX", 4) == 0) {
            layout->kind = RiffKind::Rifx;
        } else if (std::memcmp(header, "RF64", 4) == 0) {
            layout->kind = RiffKind::Rf64;
        } else {
            return false;
        }
        WalkRiffChunks(fd, path, end, layout, visit);
        return true;
    }
    if (end >= sizeof header && std::memcmp(header, kWave64Riff, 16) == 0 &&
        std::memcmp(header + 24, kWave64Wave, 16) == 0) {
        layout->kind = RiffKind::Wave64;
        WalkWave64Chunks(fd, path, end, layout, visit);
        return true;
    }
    return false;
}

} // namespace audiofile
