// An exclusive or shared lock on a lock file, as a database takes it around a
// read-modify-write of the file beside it: writers follow each other, and a
// reader that takes the shared lock reads no file that a writer is between
// reading and replacing.
#pragma once

#include "outfile/file_result.h"

#include <cstdint>
#include <string>

namespace outfile {

enum class LockKind { Exclusive, Shared };

// Held from Acquire until destruction.
class FileLock {
  public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates `lockPath` when missing (never through a symbolic link) and
    // waits for the lock.
    FileResult Acquire(const std::string& lockPath, LockKind kind = LockKind::Exclusive);

  private:
    intptr_t handle_ = -1; // a descriptor, or a HANDLE in the Windows build
};

// Waits for an exclusive lock on the open file `fd` itself, held until it is
// closed (writers of one file follow each other, whatever name each opened it
// by). POSIX only.
FileResult LockOpenFile(int fd, const std::string& name);

} // namespace outfile
