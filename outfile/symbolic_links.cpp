/*
 * Splits the folder off a path and follows a name through its symbolic links to the final target.
 * FollowLinks resolves one link per round and uses FolderOf to place relative ones. On Windows it
 * returns the path unchanged.
 */
#include "outfile/symbolic_links.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>
#endif

namespace outfile {

namespace {

#if !defined(_WIN32)
constexpr int kMaxLinks = 40; // as the kernel's own limit on links in one name
#endif

} // namespace

std::string FolderOf(const std::string& path) {
#if defined(_WIN32)
    const size_t slash = path.find_last_of("/\\");
#else
    const size_t slash = path.find_last_of('/');
#endif
    // "out.wav" gives ".", "/out.wav" gives "/" and "a/b/out.wav" gives "a/b".
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

#if !defined(_WIN32)

FileResult FollowLinks(const std::string& path, std::string* target) {
    std::string current = path;
    for (int links = 0;; ++links) {
        struct stat status;
        int error = 0;
        if (lstat(current.c_str(), &status) != 0) {
            // A name that does not exist is a valid end, so a dangling link yields the path of the
            // file to create.
            if (errno == ENOENT) {
                *target = current;
                return Done();
            }
            error = errno;
        } else if (!S_ISLNK(status.st_mode)) {
            *target = current;
            return Done();
        } else if (links == kMaxLinks) {
            error = ELOOP;
        } else {
            // readlink cuts a long target without an error, so a result that fills the buffer
            // counts as too long. A size of 5 gives 7 bytes; a reported size of 0 gives 257.
            std::vector<char> next(static_cast<size_t>(status.st_size > 0 ? status.st_size : 255) +
                                   2);
            const ssize_t length = readlink(current.c_str(), next.data(), next.size());
            if (length >= 0 && static_cast<size_t>(length) < next.size()) {
                const std::string link(next.data(), static_cast<size_t>(length));
                // A relative link starts from the link's own folder: "a/b/x" pointing to "../c"
                // becomes "a/b/../c".
                current = link[0] == '/' ? link : FolderOf(current) + "/" + link;
                continue;
            }
            error = length < 0 ? errno : ENAMETOOLONG;
        }
        return Failure(error,
                       "cannot follow the symbolic links of " + path + ": " + std::strerror(error));
    }
}

#else

FileResult FollowLinks(const std::string& path, std::string* target) {
    *target = path;
    return Done();
}

#endif

} // namespace outfile
