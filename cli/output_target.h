// What -o names, and how the finished file gets there without ever leaving a
// half-written one:
// - a new or regular file: the temporary file beside it (fsync), renamed over
//   it (then the folder fsync'd), with the file's permissions; through a
//   symbolic link the link's target is replaced and the link stays;
// - a regular file that a rename would change in more than its content (other
//   hard links to it, or an owner other than the user), or whose folder takes
//   no new file: the complete temporary file is copied into it in place, with
//   the space allocated first and the signals held, so the copy is not cut
//   short (and kept, and named, if the copy fails);
// - a FIFO or a device: the complete temporary file (in the temporary folder)
//   is streamed into it.
// A file the user may not write is refused.
#pragma once

#include "cli/temporary_file.h"

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace cli {

enum class OutputKind {
    Replace, // rename over the target (or create it)
    InPlace, // copy into the target's own inode
    Stream,  // write into a FIFO or device
};

struct OutputTarget {
    std::string name;   // as given to -o
    std::string path;   // what is written: the final target of any symbolic links
    std::string folder; // where the temporary file goes
    OutputKind kind = OutputKind::Replace;
    bool exists = false;
    mode_t mode = 0; // permissions of the result
    uid_t owner = 0;
    gid_t group = 0;
    dev_t device = 0; // identity of an existing target
    ino_t inode = 0;
};

// Throws CliError for a folder, a file or FIFO the user may not write, a
// symbolic-link loop, or a socket.
OutputTarget ResolveOutputTarget(const std::string& name);

// True when `path` names the same existing file as the target.
bool SameFile(const OutputTarget& target, const std::string& path);

// Puts the complete temporary file (flushed, its fd open) in place as the
// kind says; the temporary file is gone afterwards, except when an in-place
// copy failed half-way: then it is kept and the message names it.
// `interrupted` is asked between pieces of a stream; a stream cut short by it
// throws CliError with kExitInterrupted. Throws CliError.
void PlaceOutput(const OutputTarget& target, TemporaryFile& file, bool (*interrupted)());

// Writes all of `count` bytes; returns 0 or errno. Between pieces of a large
// write it asks `interrupted` (may be null) and returns EINTR when it says so;
// `written` counts what went out.
int WriteFully(int fd, const unsigned char* bytes, size_t count, bool (*interrupted)(),
               uint64_t& written);

} // namespace cli
