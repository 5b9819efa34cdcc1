// A small file that several processes read and rewrite at once (the preset
// store), kept as a database keeps its file: every read-modify-write holds an
// exclusive lock on a lock file beside it, and a new content is written into a
// temporary file created exclusively in the same folder, flushed to the disk
// with its folder, and renamed over the old one. A reader without the lock
// sees the old file or the new one, never a part of either.
#pragma once

#include <cstdint>
#include <string>

namespace standin {

// Where `path` leads once its symbolic links are followed (a relative link
// from its link's folder, at most 40 links): the file to rewrite, so that the
// links stay links. `path` itself when it is no link or does not exist yet.
// "" on success, else why the links could not be followed.
std::string FollowLinks(const std::string& path, std::string* target);

// An exclusive lock on a lock file, held from Acquire until destruction.
class FileLock {
  public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates `lockPath` when missing (never through a symbolic link) and
    // waits for the lock. "" on success, else why not.
    std::string Acquire(const std::string& lockPath);

  private:
    intptr_t handle_ = -1; // a descriptor, or a HANDLE in the Windows build
};

// Replaces the content of `target` (no link: see FollowLinks) by `content`.
// The old file's permissions are kept. On failure the temporary file is gone
// and `target` is as it was. "" on success, else why nothing was replaced.
std::string ReplaceFileContent(const std::string& target, const std::string& content);

} // namespace standin
