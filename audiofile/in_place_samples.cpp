/*
 * Reads 16-bit samples by position through a duplicated descriptor, which the object owns until
 * its destructor closes it. Read passes the byte range to ReadAt, turns a failure text into a
 * FileError, and swaps bytes on big-endian machines. The duplicate shares its file position with
 * the caller's descriptor, but pread neither uses nor moves it.
 */
#include "audiofile/in_place_samples.h"

#include "audiofile/file_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace audiofile {

namespace {

// Reads `count` bytes at `offset`, all of them: "" when done, else why not
// (the system's reason, or that the file ends first).
std::string ReadAt(int fd, int64_t offset, void* bytes, size_t count) {
    char* to = static_cast<char*>(bytes);
    while (count > 0) {
        const ssize_t done = pread(fd, to, count, static_cast<off_t>(offset));
        // A signal arrived before any data, so the same range is asked for again.
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done < 0) {
            return std::strerror(errno);
        }
        if (done == 0) {
            return "it is shorter now";
        }
        // pread may deliver less than asked, so the rest is requested from where it stopped.
        to += done;
        offset += done;
        count -= static_cast<size_t>(done);
    }
    return {};
}

} // namespace

std::unique_ptr<InPlaceSamples> InPlaceSamples::Open(int fd, const std::string& path) {
    const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0) {
        return nullptr;
    }
    return std::unique_ptr<InPlaceSamples>(new InPlaceSamples(own, path));
}

InPlaceSamples::~InPlaceSamples() {
    close(fd_);
}

void InPlaceSamples::Read(int64_t byteOffset, int16_t* samples, size_t count) const {
    const std::string failure = ReadAt(fd_, byteOffset, samples, count * 2);
    if (!failure.empty()) {
        throw FileError{path_ + ": cannot be read in place (" + failure + ")"};
    }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    for (size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(__builtin_bswap16(static_cast<uint16_t>(samples[i])));
    }
#endif
}

} // namespace audiofile
