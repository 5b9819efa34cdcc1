/*
 * Resolves links, takes a lock and replaces a whole file, once with POSIX calls and once with the
 * Windows API, chosen at compile time. A read-modify-write resolves the path with FollowLinks,
 * acquires a FileLock, reads, and then passes the resolved path to ReplaceFileContent, which takes
 * no lock itself. The lock needs a file of its own because each replacement puts a different file
 * under the target's name, and a lock on the old one would no longer keep others out.
 */
#include "standin/ui/shared_file.h"

#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace standin {

namespace {

namespace fs = std::filesystem;

#if !defined(_WIN32)

constexpr int kMaxLinks = 40; // as the kernel follows them

std::string SystemError(int number) {
    return std::error_code(number, std::generic_category()).message();
}

// A bare file name has no parent path; "." gives the calls that need a folder something to open.
std::string FolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

// write may take fewer bytes than offered, so the loop continues from where it stopped. A signal
// only causes a retry; a result of 0 counts as failure, as retrying it could loop forever.
bool WriteAll(int fd, const std::string& content) {
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// The mode a new file gets from the process's umask.
mode_t NewFileMode() {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

#endif

} // namespace

#if !defined(_WIN32)

std::string FollowLinks(const std::string& path, std::string* target) {
    fs::path current(path);
    // Looks at up to 41 paths: the given one and what each of 40 links leads to. A circle of links
    // ends here too.
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status;
        if (lstat(current.c_str(), &status) != 0) {
            // A missing file is a valid end, also behind a link: the new file is then created
            // where the link points.
            if (errno == ENOENT) {
                *target = current.string();
                return "";
            }
            return "cannot look at " + current.string() + ": " + SystemError(errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            *target = current.string();
            return "";
        }
        std::error_code ec;
        const fs::path link = fs::read_symlink(current, ec);
        if (ec) {
            return "cannot read the link " + current.string() + ": " + ec.message();
        }
        // The path is joined but not normalised: a link /a/x to ../b/y gives /a/../b/y, and the
        // system resolves the "..".
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    return "too many symbolic links from " + path;
}

FileLock::~FileLock() {
    // 0 is a valid descriptor; only -1 means that no lock was taken. The lock file itself stays on
    // the disk.
    if (handle_ >= 0) {
        close(static_cast<int>(handle_)); // releases the lock
    }
}

std::string FileLock::Acquire(const std::string& lockPath) {
    // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor, and with it the
    // lock.
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return "cannot open the lock file " + lockPath + ": " + SystemError(errno);
    }
    int locked = -1;
    do {
        locked = flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Saved first, because close may change errno.
        const int number = errno;
        close(fd);
        return "cannot lock " + lockPath + ": " + SystemError(number);
    }
    // Set only once the lock is held, so after a failure the destructor has nothing to close.
    handle_ = fd;
    return "";
}

std::string ReplaceFileContent(const std::string& target, const std::string& content) {
    const std::string folder = FolderOf(target);
    // In the target's own folder, because rename cannot move a file across file systems. mkostemp
    // overwrites the X's in place, so `name` then holds the real name.
    std::string name =
        (fs::path(folder) / ("." + fs::path(target).filename().string() + ".XXXXXX")).string();
    // mkostemp creates the name with O_EXCL: never an existing file or link.
    const int fd = mkostemp(&name[0], O_CLOEXEC);
    if (fd < 0) {
        return "cannot create a temporary file in " + folder + ": " + SystemError(errno);
    }
    struct stat old;
    // mkostemp creates the file for its owner only, so the mode has to be set explicitly. The mask
    // 07777 drops the file type from st_mode.
    const mode_t mode = stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
    std::string error;
    // The content must reach the disk before the rename; otherwise a crash could leave the
    // target's name on an incomplete file.
    if (fchmod(fd, mode) != 0 || !WriteAll(fd, content) || fsync(fd) != 0) {
        error = "cannot write " + name + ": " + SystemError(errno);
    }
    if (close(fd) != 0 && error.empty()) {
        error = "cannot write " + name + ": " + SystemError(errno);
    }
    // Flushing the folder before the rename too reveals a folder that cannot be flushed while the
    // old file is still in place.
    const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (error.empty() && (directory < 0 || fsync(directory) != 0)) {
        error = "cannot flush the folder " + folder + ": " + SystemError(errno);
    }
    if (error.empty() && rename(name.c_str(), target.c_str()) != 0) {
        error = "cannot replace " + target + ": " + SystemError(errno);
    }
    if (!error.empty()) {
        // After a successful rename the temporary name no longer exists, so only the failure path
        // unlinks it. The second flush makes the rename itself durable; an error from it comes
        // when the new content is already in place.
        unlink(name.c_str());
    } else if (fsync(directory) != 0) {
        error = target + " was replaced, but its folder could not be flushed to the disk: " +
                SystemError(errno);
    }
    if (directory >= 0) {
        close(directory);
    }
    return error;
}

#else

// Links are not resolved in the Windows build: the path comes back unchanged and the call always
// succeeds.
std::string FollowLinks(const std::string& path, std::string* target) {
    *target = path;
    return "";
}

FileLock::~FileLock() {
    if (handle_ != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_)); // releases the lock
    }
}

std::string FileLock::Acquire(const std::string& lockPath) {
    // Full sharing lets other processes open the lock file as well, so that they wait in
    // LockFileEx instead of failing here.
    const HANDLE file = CreateFileA(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return "cannot open the lock file " + lockPath;
    }
    // Locks one byte at offset 0, which Windows allows even in an empty file. Without
    // LOCKFILE_FAIL_IMMEDIATELY the call waits for its turn.
    OVERLAPPED start = {};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &start)) {
        CloseHandle(file);
        return "cannot lock " + lockPath;
    }
    handle_ = reinterpret_cast<intptr_t>(file);
    return "";
}

std::string ReplaceFileContent(const std::string& target, const std::string& content) {
    // A name of this process that no other file has: CREATE_NEW fails on any.
    std::string name;
    HANDLE file = INVALID_HANDLE_VALUE;
    // Tries target.PID.0.tmp, then .1.tmp and so on. Any failure moves on to the next number, so a
    // missing folder is reported only after 1000 attempts.
    for (int attempt = 0; attempt < 1000 && file == INVALID_HANDLE_VALUE; ++attempt) {
        name = target + "." + std::to_string(GetCurrentProcessId()) + "." +
               std::to_string(attempt) + ".tmp";
        file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (file == INVALID_HANDLE_VALUE) {
        return "cannot create a temporary file beside " + target;
    }
    DWORD written = 0;
    // Comparing with the full size also catches a content too long for a DWORD, whose cast length
    // would come out smaller.
    bool ok =
        content.empty() ||
        (WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
         written == content.size());
    ok = ok && FlushFileBuffers(file);
    // CloseHandle stands first so that it runs even after a failed write. The file was opened
    // without sharing and must be closed before it can be deleted or moved.
    ok = CloseHandle(file) && ok;
    if (!ok) {
        DeleteFileA(name.c_str());
        return "cannot write " + name;
    }
    if (!MoveFileExA(name.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(name.c_str());
        return "cannot replace " + target;
    }
    return "";
}

#endif

} // namespace standin
