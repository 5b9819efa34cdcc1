#include "outfile/file_lock.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#endif

namespace outfile {

#if !defined(_WIN32)

namespace {

// A signal that interrupts the wait restarts it; any other error is returned as its errno, 0
// meaning locked.
int WaitForLock(int fd, int operation) {
    int locked = -1;
    do {
        locked = flock(fd, operation);
    } while (locked != 0 && errno == EINTR);
    return locked == 0 ? 0 : errno;
}

// A file's own lock is two bytes of record locks of its open file (not of
// the process, so that closing another descriptor of the file keeps them):
// the first held by a run that replaces or writes the file, the second
// shared by its readers and held alone by a run that writes into it.
constexpr off_t kReplacerByte = 0;
constexpr off_t kContentByte = 1;

int WaitForUse(int fd, FileUse use) {
    struct flock range = {};
    range.l_type = use == FileUse::Read ? F_RDLCK : F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = use == FileUse::Read ? kContentByte : kReplacerByte;
    range.l_len = use == FileUse::WriteInPlace ? 2 : 1;
    int locked = -1;
    do {
        locked = fcntl(fd, F_OFD_SETLKW, &range);
    } while (locked != 0 && errno == EINTR);
    return locked == 0 ? 0 : errno;
}

} // namespace

FileLock::~FileLock() {
    if (handle_ >= 0) {
        close(static_cast<int>(handle_)); // releases the lock
    }
}

// Call it once per object, since handle_ is overwritten without closing an earlier one. O_CLOEXEC
// keeps a program started by exec from inheriting the descriptor and with it the lock.
FileResult FileLock::Acquire(const std::string& lockPath, LockKind kind) {
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        return Failure(error,
                       "cannot open the lock file " + lockPath + ": " + std::strerror(error));
    }
    const int error = WaitForLock(fd, kind == LockKind::Exclusive ? LOCK_EX : LOCK_SH);
    if (error != 0) {
        close(fd);
        return Failure(error, "cannot lock " + lockPath + ": " + std::strerror(error));
    }
    handle_ = fd;
    return Done();
}

FileResult FileLock::AcquireFile(const std::string& path, FileUse use) {
    for (;;) {
        struct stat named;
        if (stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) {
            return Done(); // a device is not opened twice; the reading says what is wrong
        }
        // Open for writing where the lock is one of a writer (the file is
        // one the user may write); not waiting for a writer should a FIFO
        // have taken the name meanwhile.
        const int mode = use == FileUse::Read ? O_RDONLY : O_RDWR;
        const int fd = open(path.c_str(), mode | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            return Done(); // the reading or writing of the file says why
        }
        struct stat locked;
        if (fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            close(fd);
            return Done();
        }
        const int error = WaitForUse(fd, use);
        if (error == ENOLCK || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS) {
            close(fd);
            return Done(); // a file system without these locks: as without one
        }
        if (error != 0) {
            close(fd);
            return Failure(error, "cannot lock " + path + ": " + std::strerror(error));
        }
        if (stat(path.c_str(), &named) == 0 && named.st_dev == locked.st_dev &&
            named.st_ino == locked.st_ino) {
            if (handle_ >= 0) {
                close(static_cast<int>(handle_));
            }
            handle_ = fd;
            return Done();
        }
        close(fd); // replaced while this run waited: the new file's lock
    }
}

bool FileLock::Holds(int fd) const {
    struct stat locked;
    struct stat other;
    return handle_ >= 0 && fstat(static_cast<int>(handle_), &locked) == 0 &&
           fstat(fd, &other) == 0 && locked.st_dev == other.st_dev && locked.st_ino == other.st_ino;
}

FileResult LockOpenFile(int fd, const std::string& name) {
    const int error = WaitForUse(fd, FileUse::WriteInPlace);
    if (error != 0) {
        return Failure(error, "cannot lock " + name + ": " + std::strerror(error));
    }
    return Done();
}

#else

FileLock::~FileLock() {
    if (handle_ != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_)); // releases the lock
    }
}

FileResult FileLock::Acquire(const std::string& lockPath, LockKind kind) {
    const HANDLE file = CreateFileA(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return Failure(EIO, "cannot open the lock file " + lockPath);
    }
    OVERLAPPED start = {};
    const DWORD flags = kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    // Locks the byte at offset 0, which works on an empty file too, as a range may lie past the
    // end. Without LOCKFILE_FAIL_IMMEDIATELY the call waits.
    if (!LockFileEx(file, flags, 0, 1, 0, &start)) {
        CloseHandle(file);
        return Failure(EIO, "cannot lock " + lockPath);
    }
    handle_ = reinterpret_cast<intptr_t>(file);
    return Done();
}

#endif

} // namespace outfile
