/*
 * Reads a script or list into one string, taking standard input in pieces and leaving named files
 * to ReadFileContent.
 */
#include "outfile/text_input.h"

#include "outfile/file_content.h"

#include <cerrno>
#include <cstdio>

namespace outfile {

FileResult ReadTextInput(const std::string& path, size_t maxBytes, const std::string& tooLarge,
                         const std::string& unreadable, std::string* text) {
    text->clear();
    if (path == "-") {
        char buffer[65536];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
            text->append(buffer, got);
            // Checked after each piece, so exactly maxBytes passes, while a longer input stops at
            // most one buffer past the bound, with that text still in `*text`.
            if (text->size() > maxBytes) {
                return Failure(EFBIG, tooLarge);
            }
        }
        if (std::ferror(stdin) != 0) {
            return Failure(EIO, unreadable);
        }
        return Done();
    }
    bool exists = false;
    const FileResult read = ReadFileContent(path, maxBytes, text, &exists);
    if (!read.Ok()) {
        return read;
    }
    if (!exists) {
        return Failure(ENOENT, "cannot read " + path + ": No such file or directory");
    }
    return Done();
}

} // namespace outfile
