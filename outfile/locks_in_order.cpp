#include "outfile/locks_in_order.h"

#include <sys/stat.h>

#include <utility>

namespace outfile {

namespace {

// The device and inode of a file, for the order in which locks are taken.
std::pair<dev_t, ino_t> KeyOf(const std::string& path) {
    struct stat status = {};
    stat(path.c_str(), &status);
    return {status.st_dev, status.st_ino};
}

} // namespace

FileResult AcquireInOrder(const FileToLock& one, const FileToLock& other) {
    const bool otherFirst = KeyOf(other.path) < KeyOf(one.path);
    const FileToLock& first = otherFirst ? other : one;
    const FileToLock& second = otherFirst ? one : other;
    FileResult taken = first.lock->AcquireFile(first.path, first.use);
    if (taken.Ok()) {
        taken = second.lock->AcquireFile(second.path, second.use);
    }
    return taken;
}

} // namespace outfile
