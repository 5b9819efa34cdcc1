#include "outfile/write_fully.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace outfile {

namespace {

// Bytes per read and write when copying, and between two questions whether
// the run was interrupted.
constexpr size_t kPieceBytes = 1 << 20;
// Milliseconds between two looks at a stream that takes nothing yet.
constexpr int kWaitStepMs = 50;

} // namespace

int WriteFully(int fd, const unsigned char* bytes, size_t count, bool (*interrupted)(),
               uint64_t& written) {
    while (count > 0) {
        if (interrupted != nullptr && interrupted()) {
            return EINTR;
        }
        if (interrupted != nullptr) {
            // A reader that takes nothing keeps a write waiting; the wait is
            // done here, in steps, so that a Ctrl-C ends it.
            pollfd ready = {fd, POLLOUT, 0};
            if (poll(&ready, 1, kWaitStepMs) == 0) {
                continue;
            }
        }
        const size_t piece = count < kPieceBytes ? count : kPieceBytes;
        const ssize_t done = write(fd, bytes, piece);
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes += done;
        count -= static_cast<size_t>(done);
        written += static_cast<uint64_t>(done);
    }
    return 0;
}

int CopyWholeFile(int in, int out, bool (*interrupted)(), uint64_t& written) {
    std::vector<unsigned char> piece(kPieceBytes);
    off_t offset = 0;
    for (;;) {
        const ssize_t got = pread(in, piece.data(), piece.size(), offset);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (got == 0) {
            return 0;
        }
        offset += got;
        const int error =
            WriteFully(out, piece.data(), static_cast<size_t>(got), interrupted, written);
        if (error != 0) {
            return error;
        }
    }
}

} // namespace outfile
