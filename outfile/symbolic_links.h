// Where a name leads once its symbolic links are followed: the file to
// replace, so that a link at the name stays a link and its target gets the
// new content.
#pragma once

#include "outfile/file_result.h"

#include <string>

namespace outfile {

// The name that the chain of links from `path` ends in (a relative link read
// from its link's folder, at most 40 links, as the kernel follows them),
// which need not exist yet; `path` itself when it is no link. In the Windows
// build: `path`.
FileResult FollowLinks(const std::string& path, std::string* target);

// The folder of a path: "." for a bare name, "/" for one at the root.
std::string FolderOf(const std::string& path);

} // namespace outfile
