// Writing all of a buffer, and copying a whole file, onto a descriptor that
// may take less at a time (a pipe, a FIFO, a device), so that a Ctrl-C can end
// a wait for a reader that takes nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace outfile {

// Writes all of `count` bytes; returns 0 or errno. Between pieces of a large
// write it asks `interrupted` (may be null) and returns EINTR when it says
// so; `written` counts what went out.
int WriteFully(int fd, const unsigned char* bytes, size_t count, bool (*interrupted)(),
               uint64_t& written);

// Copies the file `in` from its offset 0 onto `out` as WriteFully writes;
// returns 0 or errno.
int CopyWholeFile(int in, int out, bool (*interrupted)(), uint64_t& written);

} // namespace outfile
