/*
 * Fills a buffer from a given file offset, repeating positioned reads until the full count has
 * arrived.
 */
#include "audiofile/chunk_bytes.h"

#include "audiofile/file_error.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace audiofile {

void ReadFileBytes(int fd, const std::string& path, uint64_t offset, unsigned char* to,
                   size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t got = pread(fd, to + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // A return of 0 means the file ended and sets no errno, so strerror is consulted only for
        // negative results.
        if (got <= 0) {
            throw FileError{path + ": could not be read (" +
                            std::string(got < 0 ? std::strerror(errno) : "it ended early") + ")"};
        }
        done += static_cast<size_t>(got);
    }
}

} // namespace audiofile
