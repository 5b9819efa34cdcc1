// The files a program writes beside its result are neither its result, nor a
// file it reads, nor each other, under any of their names (a link,
// /proc/self/fd/N, standard input or output): one would replace the other.
#pragma once

#include "outfile/file_result.h"

#include <string>
#include <vector>

namespace outfile {

struct NamedFile {
    std::string what; // how the messages call it: an option ("-o"), "the script"
    std::string name; // as given
    // What "-" stands for: standard input (0), standard output (1), or a
    // file of that name (-1).
    int dash = -1;
    bool writes = false; // an output, not a file that is read
};

// Whether two names lead to one file: by device and inode where it exists,
// else by the path they resolve to (links followed, the folder's real path).
// A device is shared, not replaced: no two names of one are the same file
// here (a terminal may give the script and take the labels).
bool NameTheSameFile(const NamedFile& one, const NamedFile& other);

// Fails, to be asked before anything is written, when a file of `written` is
// one of `others` or another of `written`, or when two outputs are standard
// output.
FileResult CheckSeparateFiles(const std::vector<NamedFile>& written,
                              const std::vector<NamedFile>& others);

} // namespace outfile
