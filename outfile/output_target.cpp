#include "outfile/output_target.h"

#include "outfile/file_lock.h"
#include "outfile/symbolic_links.h"
#include "outfile/write_fully.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace outfile {

namespace {

// Milliseconds between two looks at a FIFO that has no reader yet.
constexpr int kWaitStepMs = 50;

FileResult Fail(const std::string& name, int error, const std::string& detail = "") {
    return Failure(error, "cannot write " + name + ": " + std::strerror(error) + detail);
}

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
}

// A file without any write permission is read-only even for root, who may
// write anything: it is kept as it is.
bool MayWrite(const std::string& path, mode_t mode) {
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return false;
    }
    errno = EACCES;
    return (mode & 0222) != 0;
}

// Closes `out` and says why the in-place copy failed.
FileResult FailInPlace(const OutputTarget& target, int out, int error, const std::string& detail) {
    close(out);
    return Fail(target.name, error, detail);
}

FileResult CopyInPlace(const OutputTarget& target, ReplacementFile* file) {
    const off_t size = lseek(file->fd, 0, SEEK_END);
    // The complete result on disk first, under a name: a copy cut short by a
    // crash leaves it.
    if (size < 0 || fsync(file->fd) != 0) {
        return Fail(target.name, errno);
    }
    FileResult result = NameReplacementFile(file, target.name);
    if (!result.Ok()) {
        return result;
    }
    const int out = open(target.path.c_str(), O_WRONLY | O_CLOEXEC);
    if (out < 0) {
        return Fail(target.name, errno);
    }
    // Another run writing the same file (by this or another of its names)
    // finishes first.
    result = target.locked ? Done() : LockOpenFile(out, target.name);
    if (!result.Ok()) {
        close(out);
        return result;
    }
    struct stat before;
    if (fstat(out, &before) != 0) {
        return FailInPlace(target, out, errno, "");
    }
    // The space first, so that a full disk fails before the file changes.
    if (size > before.st_size && fallocate(out, 0, 0, size) != 0 && errno != EOPNOTSUPP) {
        const int error = errno;
        const int ignored = ftruncate(out, before.st_size);
        (void)ignored;
        return FailInPlace(target, out, error, " (the file is unchanged)");
    }
    HeldSignals held; // the copy runs to its end
    uint64_t written = 0;
    int error = CopyWholeFile(file->fd, out, nullptr, written);
    if (error == 0 && ftruncate(out, size) != 0) {
        error = errno;
    }
    if (error == 0 && fsync(out) != 0) {
        error = errno;
    }
    if (close(out) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        const std::string kept = file->path;
        KeepReplacementFile(file);
        return Fail(target.name, error, "; it is incomplete, the complete result is in " + kept);
    }
    RemoveReplacementFile(file);
    return Done();
}

// A FIFO opens once a reader has opened it: waited for in steps, so that a
// Ctrl-C meanwhile ends the wait. -1 with *result set on failure.
int OpenForStreaming(const OutputTarget& target, bool (*interrupted)(), FileResult* result) {
    for (;;) {
        const int out = open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (out >= 0) {
            const int flags = fcntl(out, F_GETFL);
            if (flags < 0 || fcntl(out, F_SETFL, flags & ~O_NONBLOCK) != 0) {
                const int error = errno;
                close(out);
                *result = Fail(target.name, error);
                return -1;
            }
            return out;
        }
        if (errno != ENXIO && errno != EINTR) {
            *result = Fail(target.name, errno);
            return -1;
        }
        if (interrupted != nullptr && interrupted()) {
            *result = Failure(kCancelled, "cancelled while waiting for a reader of " + target.name +
                                              "; nothing written");
            return -1;
        }
        poll(nullptr, 0, kWaitStepMs);
    }
}

FileResult StreamInto(const OutputTarget& target, ReplacementFile* file, bool (*interrupted)()) {
    const off_t size = lseek(file->fd, 0, SEEK_END);
    std::signal(SIGPIPE, SIG_IGN); // a reader that goes away is an error, not death
    FileResult result;
    const int out = OpenForStreaming(target, interrupted, &result);
    if (out < 0) {
        return result;
    }
    uint64_t written = 0;
    int error = CopyWholeFile(file->fd, out, interrupted, written);
    if (close(out) != 0 && error == 0) {
        error = errno;
    }
    RemoveReplacementFile(file);
    const std::string count = std::to_string(written) + " of " + std::to_string(size) + " bytes";
    if (error == EINTR) {
        return Failure(kCancelled, "cancelled after " + count + " were written to " + target.name);
    }
    if (error != 0) {
        return Fail(target.name, error, " (" + count + " written)");
    }
    return Done();
}

} // namespace

FileResult ResolveOutputTarget(const std::string& name, OutputTarget* resolved) {
    OutputTarget target;
    target.name = name;
    struct stat status;
    if (stat(name.c_str(), &status) == 0) {
        target.identity = IdentityOf(name);
        if (S_ISDIR(status.st_mode)) {
            return Failure(EISDIR, name + ": is a folder");
        }
        if (S_ISSOCK(status.st_mode)) {
            return Failure(ENOTSUP, name + ": is a socket; give a file, a FIFO or a device");
        }
        if (!MayWrite(name, status.st_mode)) {
            return Fail(name, errno, errno == EACCES ? " (the file is read-only)" : "");
        }
        if (!S_ISREG(status.st_mode)) {
            // Opened by the name given: a link into /proc names a pipe by no path.
            target.kind = OutputKind::Stream;
            target.path = name;
            target.folder = TemporaryFolder();
            *resolved = std::move(target);
            return Done();
        }
    } else if (errno != ENOENT) {
        return Fail(name, errno);
    }
    // A file, a new file, or one that a dangling symbolic link points to.
    FileResult result = FollowLinks(name, &target.path);
    if (!result.Ok()) {
        return result;
    }
    target.folder = FolderOf(target.path);
    if (!target.identity.exists) {
        target.identity = IdentityOf(target.path);
        *resolved = std::move(target);
        return Done();
    }
    const bool ownedElsewhere = status.st_uid != geteuid() && geteuid() != 0;
    target.kind = status.st_nlink > 1 || ownedElsewhere ? OutputKind::InPlace : OutputKind::Replace;
    // A writable file in a folder that takes no new file: written in place,
    // from a temporary file elsewhere.
    if (faccessat(AT_FDCWD, target.folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        target.kind = OutputKind::InPlace;
        target.folder = TemporaryFolder();
    }
    *resolved = std::move(target);
    return Done();
}

bool SameFile(const OutputTarget& target, const std::string& path) {
    struct stat status;
    return target.identity.exists && stat(path.c_str(), &status) == 0 &&
           status.st_dev == target.identity.device && status.st_ino == target.identity.inode;
}

FileResult PlaceOutput(const OutputTarget& target, ReplacementFile* file, bool (*interrupted)()) {
    switch (target.kind) {
    case OutputKind::Replace:
        return ReplaceWithTemporary(file, target.path, target.identity, target.name);
    case OutputKind::InPlace:
        return CopyInPlace(target, file);
    case OutputKind::Stream:
        return StreamInto(target, file, interrupted);
    }
    return Done();
}

} // namespace outfile
