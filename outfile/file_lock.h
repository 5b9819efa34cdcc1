// An exclusive or shared lock on a lock file, as a database takes it around a
// read-modify-write of the file beside it: writers follow each other, and a
// reader that takes the shared lock reads no file that a writer is between
// reading and replacing. And, POSIX only, the lock of a file itself for what
// a run does with it (FileUse): edits of one file follow each other, and no
// reader reads a file while another run writes into it.
#pragma once

#include "outfile/file_result.h"

#include <cstdint>
#include <string>

namespace outfile {

enum class LockKind { Exclusive, Shared };

// What a run does with a file whose own lock it holds (POSIX only). Its
// readers share the file; one run at a time replaces it, while its readers go
// on reading the old file; a run that writes into it is alone with it.
enum class FileUse {
    Read,         // read it: waits for a run that writes into it
    Replace,      // read it and rename the result over it: waits for another such run
    WriteInPlace, // read it, or not, and write into it: waits for every other
};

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

#if !defined(_WIN32)
    // Waits for the lock of the regular file at `path` itself (not a lock
    // file's) for `use`: the file is opened, locked, and opened again should
    // its name lead to another file once the lock is held (a writer renamed
    // its result over it meanwhile). Done with nothing locked where the name
    // leads to no regular file that opens, or its file system has no locks.
    FileResult AcquireFile(const std::string& path, FileUse use);
    // The locked file, open for reading (-1: none is locked), and whether
    // `fd` is open on it too.
    int Descriptor() const {
        return static_cast<int>(handle_);
    }
    bool Holds(int fd) const;
#endif

  private:
    intptr_t handle_ = -1; // a descriptor, or a HANDLE in the Windows build
};

// Waits for the lock on the open file `fd` itself that FileUse::WriteInPlace
// takes, held until it is closed (writers of one file follow each other,
// whatever name each opened it by; `fd` is open for writing). POSIX only.
FileResult LockOpenFile(int fd, const std::string& name);

} // namespace outfile
