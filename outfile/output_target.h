// What a program's output name stands for, and how the finished file gets
// there without ever leaving a half-written one:
// - a new or regular file: the temporary file beside it (durable_replace.h),
//   renamed over it; through a symbolic link the link's target is replaced
//   and the link stays;
// - a regular file that a rename would change in more than its content
//   (other hard links to it, or an owner other than the user), or whose
//   folder takes no new file: the complete temporary file is copied into it
//   in place, with the space allocated first, the signals held and the file
//   locked, so that the copy is not cut short and two writers of the file
//   follow each other. A copy that a crash or SIGKILL cuts short leaves the
//   file torn and the complete result named beside it (".cvnsyn-xxxxxx" in
//   the folder of the temporary file); a copy that fails keeps that file and
//   names it;
// - a FIFO or a device: the complete temporary file (in the temporary
//   folder) is streamed into it.
// A file the user may not write is refused. POSIX only.
#pragma once

#include "outfile/durable_replace.h"
#include "outfile/file_result.h"
#include "outfile/replacement_file.h"

#include <string>

namespace outfile {

enum class OutputKind {
    Replace, // rename over the target (or create it)
    InPlace, // copy into the target's own inode
    Stream,  // write into a FIFO or device
};

struct OutputTarget {
    std::string name;   // as given
    std::string path;   // what is written: the final target of any symbolic links
    std::string folder; // where the temporary file goes
    OutputKind kind = OutputKind::Replace;
    FileIdentity identity; // of the existing target; the result's permissions
    // The run holds the target's own lock already (FileLock::AcquireFile,
    // taken before it read the file): an in-place copy does not wait for it.
    bool locked = false;
};

// Fails for a folder, a file or FIFO the user may not write, a symbolic-link
// loop, or a socket.
FileResult ResolveOutputTarget(const std::string& name, OutputTarget* target);

// True when `path` names the same existing file as the target.
bool SameFile(const OutputTarget& target, const std::string& path);

// Puts the complete temporary file (flushed, its fd open) in place as the
// kind says; the temporary file is gone afterwards, except when an in-place
// copy failed half-way: then it is kept and the message names it.
// `interrupted` is asked between pieces of a stream; a stream cut short by it
// fails with kCancelled.
FileResult PlaceOutput(const OutputTarget& target, ReplacementFile* file, bool (*interrupted)());

} // namespace outfile
