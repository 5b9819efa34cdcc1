#include "outfile/early_writeback.h"

#include <fcntl.h>

namespace outfile {

namespace {

// Bytes handed to the disk at a time, and how far behind the newest the
// wait for them comes: the copy goes on while the disk works on the range
// before.
constexpr uint64_t kStepBytes = 8u << 20;
constexpr uint64_t kAheadBytes = 4 * kStepBytes;

} // namespace

void EarlyWriteback::Wrote(uint64_t end) {
#if defined(__linux__)
    // Advice only: a file system without it syncs everything at the end.
    if (end < started_ + kStepBytes) {
        return;
    }
    sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(end - started_),
                    SYNC_FILE_RANGE_WRITE);
    started_ = end;
    if (started_ >= waited_ + kAheadBytes) {
        const uint64_t until = started_ - kAheadBytes / 2;
        sync_file_range(fd_, static_cast<off_t>(waited_), static_cast<off_t>(until - waited_),
                        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                            SYNC_FILE_RANGE_WAIT_AFTER);
        waited_ = until;
    }
#else
    (void)end;
    (void)fd_;
#endif
}

} // namespace outfile
