// A small file read and rewritten whole (the preset store's): read from one
// open file, so that a reader gets one version of it even while another
// process replaces it; replaced durably (durable_replace.h), so that a reader
// without the lock sees the old file or the new one, never a part of either.
#pragma once

#include "outfile/file_result.h"

#include <cstddef>
#include <string>

namespace outfile {

// The content of `path`, of at most `maxBytes`; *exists is false (and the
// content empty) when there is no such file. A file past `maxBytes`, or one
// that cannot be read, is a failure.
FileResult ReadFileContent(const std::string& path, size_t maxBytes, std::string* content,
                           bool* exists);

// Replaces the content of `target` (no link: see FollowLinks) by `content`,
// keeping what a replacement keeps of the old file. On failure nothing of
// the temporary file stays and `target` is as it was.
FileResult ReplaceFileContent(const std::string& target, const std::string& content);

} // namespace outfile
