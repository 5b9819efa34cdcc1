#include "outfile/durable_replace.h"

#include "outfile/symbolic_links.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace outfile {

namespace {

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd); // the rename is done; a folder that cannot sync keeps it anyway
        close(fd);
    }
}

// The extended attributes of `from` onto `to`, ACLs among them
// (system.posix_acl_access); one that the file system or the user's rights do
// not take (security.*, a file system without user.*) is left out.
void CopyExtendedAttributes(const std::string& from, int to) {
    const ssize_t listed = listxattr(from.c_str(), nullptr, 0);
    if (listed <= 0) {
        return;
    }
    std::vector<char> names(static_cast<size_t>(listed));
    const ssize_t length = listxattr(from.c_str(), names.data(), names.size());
    if (length <= 0) {
        return;
    }
    for (size_t at = 0; at < static_cast<size_t>(length); at += std::strlen(&names[at]) + 1) {
        const char* name = &names[at];
        const ssize_t size = getxattr(from.c_str(), name, nullptr, 0);
        if (size < 0) {
            continue;
        }
        std::vector<char> value(static_cast<size_t>(size));
        const ssize_t got = getxattr(from.c_str(), name, value.data(), value.size());
        if (got >= 0) {
            fsetxattr(to, name, value.data(), static_cast<size_t>(got), 0);
        }
    }
}

FileResult CannotWrite(const std::string& what, int error) {
    return Failure(error, "cannot write " + what + ": " + std::strerror(error));
}

} // namespace

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

FileIdentity IdentityOf(const std::string& path) {
    FileIdentity identity;
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        identity.mode = NewFileMode();
        return identity;
    }
    identity.exists = true;
    identity.mode = status.st_mode & 07777;
    identity.owner = status.st_uid;
    identity.group = status.st_gid;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    return identity;
}

FileResult ReplaceWithTemporary(ReplacementFile* file, const std::string& target,
                                const FileIdentity& old, const std::string& what) {
    if (fchmod(file->fd, old.mode) != 0) {
        return CannotWrite(what, errno);
    }
    if (old.exists && (old.owner != geteuid() || old.group != getegid())) {
        // Keep the file's owner and group where the user may (root, or a
        // member of the group).
        if (fchown(file->fd, old.owner, old.group) != 0) {
            const int ignored = fchown(file->fd, static_cast<uid_t>(-1), old.group);
            (void)ignored;
        }
    }
    if (old.exists) {
        CopyExtendedAttributes(target, file->fd);
    }
    if (fsync(file->fd) != 0) {
        return CannotWrite(what, errno);
    }
    const FileResult renamed = RenameReplacementFile(file, target, what);
    if (!renamed.Ok()) {
        return renamed;
    }
    close(file->fd);
    file->fd = -1;
    SyncFolder(FolderOf(target));
    return Done();
}

} // namespace outfile
