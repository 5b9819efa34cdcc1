/*
 * Compares files by what their names lead to instead of by spelling. Each name becomes a key:
 * device and inode when the file can be found, otherwise the real path of its folder plus the last
 * component. The check of one pair and the check of whole lists both work on these keys. Keys are
 * built afresh on every call, so an answer describes the file system at that moment only.
 */
#include "outfile/separate_files.h"

#include "outfile/symbolic_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace outfile {

namespace {

// `device` and `inode` count only while `exists` is set; `path` only while it is not.
struct FileKey {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool isDevice = false;       // a character or block device
    bool standardOutput = false; // the file standard output is open on
    std::string path;            // of a file that is not there yet
};

FileKey KeyOf(const NamedFile& file) {
    FileKey key;
    struct stat status;
    const bool dash = file.name == "-" && file.dash >= 0;
    // Both calls look past links, so a link and its target give the same inode.
    if (dash ? fstat(file.dash, &status) == 0 : stat(file.name.c_str(), &status) == 0) {
        key.exists = true;
        key.device = status.st_dev;
        key.inode = status.st_ino;
        key.isDevice = S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode);
        struct stat output;
        key.standardOutput = fstat(STDOUT_FILENO, &output) == 0 && output.st_dev == status.st_dev &&
                             output.st_ino == status.st_ino;
        return key;
    }
    if (dash) {
        return key; // a closed stream: nothing to compare
    }
    std::string target = file.name;
    // A link to a file not there yet fails the stat above but still leads to its target: with
    // `out` linked to `new.wav`, both names get the key of `new.wav`. A chain that cannot be
    // followed is compared as given.
    if (!FollowLinks(file.name, &target).Ok()) {
        target = file.name;
    }
    const std::string folder = FolderOf(target);
    const size_t slash = target.find_last_of('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    char* real = realpath(folder.c_str(), nullptr);
    key.path = (real != nullptr ? std::string(real) : folder) + "/" + base;
    std::free(real);
    return key;
}

bool SameKey(const FileKey& a, const FileKey& b) {
    if (a.exists != b.exists) {
        return false;
    }
    return a.exists ? a.device == b.device && a.inode == b.inode : a.path == b.path;
}

} // namespace

bool NameTheSameFile(const NamedFile& one, const NamedFile& other) {
    const FileKey a = KeyOf(one);
    const FileKey b = KeyOf(other);
    return !a.isDevice && !b.isDevice && SameKey(a, b);
}

FileResult CheckSeparateFiles(const std::vector<NamedFile>& written,
                              const std::vector<NamedFile>& others) {
    for (size_t i = 0; i < written.size(); ++i) {
        // Only later outputs are added, so each pair of outputs is compared once: outputs A, B and
        // input S give A-B, A-S, B-S.
        std::vector<NamedFile> compared(written.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                        written.end());
        compared.insert(compared.end(), others.begin(), others.end());
        const NamedFile& file = written[i];
        const FileKey key = KeyOf(file);
        for (const NamedFile& other : compared) {
            const FileKey otherKey = KeyOf(other);
            const std::string both =
                file.what + " " + file.name + " and " + other.what + " " + other.name;
            const bool bothDashes = file.name == "-" && other.name == "-";
            // Two dashes are refused even on a terminal; another name of that terminal beside a
            // dash passes, as devices are shared.
            if (other.writes && key.standardOutput && otherKey.standardOutput &&
                (bothDashes || !key.isDevice)) {
                return Failure(EINVAL, both + " would both write to standard output");
            }
            if (!key.isDevice && !otherKey.isDevice && SameKey(key, otherKey)) {
                return Failure(EINVAL, both + " are the same file, which " + file.what +
                                           " would replace; give " + file.what + " another name");
            }
        }
    }
    return Done();
}

} // namespace outfile
