// Writeback of a file started while it is still being written: the kernel
// writes each few MiB out at once instead of collecting the whole file as
// dirty pages, so the fsync before the result replaces anything finds
// little left to do, and the dirty pages of one run stay bounded.
#pragma once

#include <cstdint>

namespace outfile {

class EarlyWriteback {
  public:
    // `fd` is a regular file written from `start` on, in order.
    explicit EarlyWriteback(int fd, uint64_t start = 0)
        : fd_(fd), started_(start), waited_(start) {}

    // Bytes up to `end` have been written.
    void Wrote(uint64_t end);

  private:
    int fd_;
    uint64_t started_; // writeback asked for up to here
    uint64_t waited_;  // written out up to here
};

} // namespace outfile
