// Replacing a file by a complete new one, as a database replaces its file:
// the new content is in a temporary file of the same folder, flushed to the
// disk, given the old file's permissions, owner and group (where the user
// may), extended attributes and ACLs (where the file system takes them), and
// renamed over the old name; then the folder is flushed too. At the name is
// the old file or the new one, never a part of either. POSIX only.
#pragma once

#include "outfile/file_result.h"
#include "outfile/replacement_file.h"

#include <sys/types.h>

#include <string>

namespace outfile {

// What of an existing file its replacement keeps, and which file it is.
struct FileIdentity {
    bool exists = false;
    mode_t mode = 0; // permissions (of a new file: from the umask)
    uid_t owner = 0;
    gid_t group = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

// Of the file at `path` (links followed); a new file's when there is none.
FileIdentity IdentityOf(const std::string& path);
// The permissions a new file gets from the process's umask.
mode_t NewFileMode();

// Puts the complete temporary `file` at `target` (no link: see FollowLinks)
// in place of the file `old` describes; its descriptor is closed. On failure
// the temporary file stays temporary and `target` is as it was. `what` names
// the result in messages.
FileResult ReplaceWithTemporary(ReplacementFile* file, const std::string& target,
                                const FileIdentity& old, const std::string& what);

} // namespace outfile
