#include "cli/output_target.h"

#include "cli/cli_error.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace cli {

namespace {

// Bytes per read and write when copying, and between two questions whether
// the run was interrupted.
constexpr size_t kPieceBytes = 1 << 20;
// Milliseconds between two looks at a stream that takes nothing yet.
constexpr int kWaitStepMs = 50;
// As the kernel's own limit on links followed in one name.
constexpr int kMaxLinks = 40;

std::string Folder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

[[noreturn]] void Fail(const std::string& name, int error, const std::string& detail = "") {
    throw CliError{"cannot write " + name + ": " + std::strerror(error) + detail};
}

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
}

// The name that the chain of symbolic links from `name` ends in (which need
// not exist yet).
std::string FinalTarget(const std::string& name) {
    std::string path = name;
    for (int links = 0;; ++links) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) {
                return path;
            }
            Fail(name, errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            return path;
        }
        if (links == kMaxLinks) {
            Fail(name, ELOOP);
        }
        std::vector<char> target(static_cast<size_t>(status.st_size > 0 ? status.st_size : 255) +
                                 2);
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<size_t>(length) >= target.size()) {
            Fail(name, length < 0 ? errno : ENAMETOOLONG);
        }
        const std::string next(target.data(), static_cast<size_t>(length));
        path = next[0] == '/' ? next : Folder(path) + "/" + next;
    }
}

// A file without any write permission is read-only even for root, who may
// write anything: cvnsyn keeps it as it is.
bool MayWrite(const std::string& path, mode_t mode) {
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return false;
    }
    errno = EACCES;
    return (mode & 0222) != 0;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd); // the rename is done; a folder that cannot sync keeps it anyway
        close(fd);
    }
}

void Replace(const OutputTarget& target, TemporaryFile& file) {
    if (fchmod(file.fd, target.mode) != 0) {
        Fail(target.name, errno);
    }
    if (target.exists && (target.owner != geteuid() || target.group != getegid())) {
        // Keep the file's owner and group where the user may (root, or a
        // member of the group); another's file is written in place instead.
        if (fchown(file.fd, target.owner, target.group) != 0) {
            const int ignored = fchown(file.fd, static_cast<uid_t>(-1), target.group);
            (void)ignored;
        }
    }
    if (fsync(file.fd) != 0) {
        Fail(target.name, errno);
    }
    const int error = RenameTemporaryFile(file, target.path);
    if (error != 0) {
        Fail(target.name, error);
    }
    close(file.fd);
    file.fd = -1;
    SyncFolder(target.folder);
}

// Copies the temporary file into `out` from offset 0; returns 0 or errno.
int CopyInto(int in, int out, bool (*interrupted)(), uint64_t& written) {
    if (lseek(in, 0, SEEK_SET) != 0) {
        return errno;
    }
    std::vector<unsigned char> piece(kPieceBytes);
    for (;;) {
        const ssize_t got = read(in, piece.data(), piece.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (got == 0) {
            return 0;
        }
        const int error =
            WriteFully(out, piece.data(), static_cast<size_t>(got), interrupted, written);
        if (error != 0) {
            return error;
        }
    }
}

void CopyInPlace(const OutputTarget& target, TemporaryFile& file) {
    const off_t size = lseek(file.fd, 0, SEEK_END);
    // The complete result on disk first: a copy cut short by a crash leaves it.
    if (size < 0 || fsync(file.fd) != 0) {
        Fail(target.name, errno);
    }
    const int out = open(target.path.c_str(), O_WRONLY | O_CLOEXEC);
    if (out < 0) {
        Fail(target.name, errno);
    }
    struct stat before;
    if (fstat(out, &before) != 0) {
        const int error = errno;
        close(out);
        Fail(target.name, error);
    }
    // The space first, so that a full disk fails before the file changes.
    if (size > before.st_size && fallocate(out, 0, 0, size) != 0 && errno != EOPNOTSUPP) {
        const int error = errno;
        const int ignored = ftruncate(out, before.st_size);
        (void)ignored;
        close(out);
        Fail(target.name, error, " (the file is unchanged)");
    }
    HeldSignals held; // the copy runs to its end
    uint64_t written = 0;
    int error = CopyInto(file.fd, out, nullptr, written);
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
        const std::string kept = file.path;
        KeepTemporaryFile(file);
        Fail(target.name, error, "; it is incomplete, the complete result is in " + kept);
    }
    RemoveTemporaryFile(file);
}

// A FIFO opens once a reader has opened it: waited for in steps, so that a
// Ctrl-C meanwhile ends the wait.
int OpenForStreaming(const OutputTarget& target, bool (*interrupted)()) {
    for (;;) {
        const int out = open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (out >= 0) {
            const int flags = fcntl(out, F_GETFL);
            if (flags < 0 || fcntl(out, F_SETFL, flags & ~O_NONBLOCK) != 0) {
                const int error = errno;
                close(out);
                Fail(target.name, error);
            }
            return out;
        }
        if (errno != ENXIO && errno != EINTR) {
            Fail(target.name, errno);
        }
        if (interrupted != nullptr && interrupted()) {
            throw CliError{"cancelled while waiting for a reader of " + target.name +
                               "; nothing written",
                           kExitInterrupted};
        }
        poll(nullptr, 0, kWaitStepMs);
    }
}

void StreamInto(const OutputTarget& target, TemporaryFile& file, bool (*interrupted)()) {
    const off_t size = lseek(file.fd, 0, SEEK_END);
    std::signal(SIGPIPE, SIG_IGN); // a reader that goes away is an error, not death
    const int out = OpenForStreaming(target, interrupted);
    uint64_t written = 0;
    int error = CopyInto(file.fd, out, interrupted, written);
    if (close(out) != 0 && error == 0) {
        error = errno;
    }
    RemoveTemporaryFile(file);
    const std::string count = std::to_string(written) + " of " + std::to_string(size) + " bytes";
    if (error == EINTR) {
        throw CliError{"cancelled after " + count + " were written to " + target.name,
                       kExitInterrupted};
    }
    if (error != 0) {
        Fail(target.name, error, " (" + count + " written)");
    }
}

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

OutputTarget ResolveOutputTarget(const std::string& name) {
    OutputTarget target;
    target.name = name;
    struct stat status;
    if (stat(name.c_str(), &status) == 0) {
        target.exists = true;
        target.device = status.st_dev;
        target.inode = status.st_ino;
        target.mode = status.st_mode & 07777;
        target.owner = status.st_uid;
        target.group = status.st_gid;
        if (S_ISDIR(status.st_mode)) {
            throw CliError{name + ": is a folder"};
        }
        if (S_ISSOCK(status.st_mode)) {
            throw CliError{name + ": is a socket; -o takes a file, a FIFO or a device"};
        }
        if (!MayWrite(name, status.st_mode)) {
            Fail(name, errno, errno == EACCES ? " (the file is read-only)" : "");
        }
        if (!S_ISREG(status.st_mode)) {
            // Opened by the name given: a link into /proc names a pipe by no path.
            target.kind = OutputKind::Stream;
            target.path = name;
            target.folder = TemporaryFolder();
            return target;
        }
        target.path = FinalTarget(name);
        target.folder = Folder(target.path);
        const bool ownedElsewhere = status.st_uid != geteuid() && geteuid() != 0;
        target.kind =
            status.st_nlink > 1 || ownedElsewhere ? OutputKind::InPlace : OutputKind::Replace;
        // A writable file in a folder that takes no new file: written in place,
        // from a temporary file elsewhere.
        if (faccessat(AT_FDCWD, target.folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
            target.kind = OutputKind::InPlace;
            target.folder = TemporaryFolder();
        }
        return target;
    }
    if (errno != ENOENT) {
        Fail(name, errno);
    }
    // A new file, or one that a dangling symbolic link points to.
    target.path = FinalTarget(name);
    target.folder = Folder(target.path);
    const mode_t mask = umask(0);
    umask(mask);
    target.mode = 0666 & ~mask;
    return target;
}

bool SameFile(const OutputTarget& target, const std::string& path) {
    struct stat status;
    return target.exists && stat(path.c_str(), &status) == 0 && status.st_dev == target.device &&
           status.st_ino == target.inode;
}

void PlaceOutput(const OutputTarget& target, TemporaryFile& file, bool (*interrupted)()) {
    switch (target.kind) {
    case OutputKind::Replace:
        Replace(target, file);
        return;
    case OutputKind::InPlace:
        CopyInPlace(target, file);
        return;
    case OutputKind::Stream:
        StreamInto(target, file, interrupted);
        return;
    }
}

} // namespace cli
