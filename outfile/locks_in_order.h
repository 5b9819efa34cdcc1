// Two files locked at once (FileLock::AcquireFile), both in the order of their
// device and inode numbers: two programs that each lock the same two files
// never wait for each other.
#pragma once

#include "outfile/file_lock.h"
#include "outfile/file_result.h"

#include <string>

namespace outfile {

struct FileToLock {
    FileLock* lock;
    const std::string& path;
    FileUse use;
};

// Takes both locks, or fails with the first that cannot be taken.
FileResult AcquireInOrder(const FileToLock& one, const FileToLock& other);

} // namespace outfile
