#include "audiofile/aiff_chunks.h"

#include "audiofile/chunk_bytes.h"
#include "audiofile/file_error.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace audiofile {

namespace {

// The MARK chunk is read up to this size (65535 markers of the longest name
// fit in 17 MiB).
constexpr uint64_t kMaxMarkBytes = uint64_t{32} << 20;

// Chunks that the audio, its description, the markers and libsndfile's text
// fields stand for.
const char* const kReadChunks[] = {"COMM", "SSND", "FVER", "MARK", "NAME", "AUTH", "(c) ", "ANNO"};

uint32_t BigHalf(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 8 | static_cast<uint32_t>(bytes[1]);
}

// Markers: a count, then each an id, a position in frames and a name of a
// length byte and its characters (padded to an even total).
uint64_t ReadMarks(const std::vector<unsigned char>& mark, std::vector<Marker>& markers) {
    uint64_t beyond = 0;
    if (mark.size() < 2) {
        return beyond;
    }
    size_t at = 2; // the count is not trusted: the markers that fit are read
    while (at + 7 <= mark.size()) {
        const uint32_t id = BigHalf(mark.data() + at);
        const uint32_t position = BigWord(mark.data() + at + 2);
        const size_t length = mark[at + 6];
        const size_t nameBytes = 1 + length + ((1 + length) & 1);
        if (at + 6 + 1 + length > mark.size()) {
            break;
        }
        if (position <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
            Marker marker{static_cast<int32_t>(position),
                          std::string(reinterpret_cast<const char*>(mark.data() + at + 7), length)};
            marker.id = id;
            markers.push_back(marker);
        } else {
            ++beyond;
        }
        at += 6 + nameBytes;
    }
    return beyond;
}

} // namespace

bool ReadAiffMetadata(int fd, const std::string& path, std::vector<Marker>& markers,
                      CarriedMetadata& metadata) {
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 12) {
        return false;
    }
    const uint64_t end = static_cast<uint64_t>(status.st_size);
    unsigned char header[12];
    ReadFileBytes(fd, path, 0, header, sizeof header);
    if (std::memcmp(header, "FORM", 4) != 0 ||
        (std::memcmp(header + 8, "AIFF", 4) != 0 && std::memcmp(header + 8, "AIFC", 4) != 0)) {
        return false;
    }
    std::vector<Marker> found;
    uint64_t beyond = 0; // markers past any edit
    for (uint64_t offset = 12; offset + 8 <= end;) {
        unsigned char head[8];
        ReadFileBytes(fd, path, offset, head, sizeof head);
        if (!IsChunkId(head)) {
            break; // no chunk here: what follows is not the file's structure
        }
        const std::string id(reinterpret_cast<const char*>(head), 4);
        const uint64_t size = BigWord(head + 4);
        const uint64_t body = offset + 8;
        const uint64_t available = size < end - body ? size : end - body;
        offset = body + size + (size & 1);
        bool read = false;
        for (const char* known : kReadChunks) {
            read = read || id == known;
        }
        if (!read) {
            metadata.dropped.push_back("the chunk '" + id + "'");
        } else if (id == "MARK" && available > kMaxMarkBytes) {
            metadata.dropped.push_back("the chunk 'MARK' (" + std::to_string(available) +
                                       " bytes, too large to read)");
        } else if (id == "MARK") {
            // A later MARK chunk stands for the earlier one, as libsndfile reads it.
            std::vector<unsigned char> mark(static_cast<size_t>(available));
            ReadFileBytes(fd, path, body, mark.data(), mark.size());
            found.clear();
            beyond = ReadMarks(mark, found);
        }
    }
    if (beyond != 0) {
        metadata.dropped.push_back(std::to_string(beyond) +
                                   " marker(s) at frame 2^31 or beyond, past any edit");
    }
    markers = std::move(found);
    return true;
}

} // namespace audiofile
