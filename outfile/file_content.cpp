#include "outfile/file_content.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include "outfile/durable_replace.h"
#include "outfile/symbolic_links.h"
#include "outfile/replacement_file.h"
#include "outfile/write_fully.h"

#include <fcntl.h>
#include <unistd.h>
#endif

namespace outfile {

namespace {

FileResult CannotRead(const std::string& path, int error) {
    return Failure(error, "cannot read " + path + ": " + std::strerror(error));
}

} // namespace

FileResult ReadFileContent(const std::string& path, size_t maxBytes, std::string* content,
                           bool* exists) {
    content->clear();
    *exists = false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // A missing file counts as success with *exists still false; any other open error is a
        // failure.
        return errno == ENOENT ? Done() : CannotRead(path, errno);
    }
    *exists = true;
    std::string read;
    char piece[1 << 16];
    for (;;) {
        const size_t got = std::fread(piece, 1, sizeof piece, file);
        read.append(piece, got);
        // Checked after each piece, so `read` holds at most maxBytes plus 65536 bytes; a file of
        // exactly maxBytes passes.
        if (read.size() > maxBytes) {
            std::fclose(file);
            return Failure(EFBIG, path + " is larger than the " + std::to_string(maxBytes >> 20) +
                                      " MiB it may hold");
        }
        // fread returns a short count only at the end of the file or on an error; ferror below
        // tells the two apart.
        if (got < sizeof piece) {
            break;
        }
    }
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed) {
        return CannotRead(path, error != 0 ? error : EIO);
    }
    *content = std::move(read);
    return Done();
}

#if !defined(_WIN32)

FileResult ReplaceFileContent(const std::string& target, const std::string& content) {
    const std::string folder = FolderOf(target);
    const size_t slash = target.find_last_of('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    ReplacementFile file;
    FileResult result = CreateReplacementFile(folder, "." + base + ".", target, &file);
    if (!result.Ok()) {
        return result;
    }
    uint64_t written = 0;
    const int error = WriteFully(file.fd, reinterpret_cast<const unsigned char*>(content.data()),
                                 content.size(), nullptr, written);
    result = error != 0 ? Failure(error, "cannot write " + target + ": " + std::strerror(error))
                        : ReplaceWithTemporary(&file, target, IdentityOf(target), target);
    RemoveReplacementFile(&file);
    return result;
}

#else

FileResult ReplaceFileContent(const std::string& target, const std::string& content) {
    // A name of this process that no other file has: CREATE_NEW fails on any.
    std::string name;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 1000 && file == INVALID_HANDLE_VALUE; ++attempt) {
        name = target + "." + std::to_string(GetCurrentProcessId()) + "." +
               std::to_string(attempt) + ".tmp";
        file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (file == INVALID_HANDLE_VALUE) {
        return Failure(EIO, "cannot write " + target + ": no temporary file beside it");
    }
    DWORD written = 0;
    bool ok =
        content.empty() ||
        (WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
         written == content.size());
    ok = ok && FlushFileBuffers(file);
    // CloseHandle comes first in the expression so that the handle is closed even after a failed
    // write. The file was opened without sharing, so it has to be closed before the move or the
    // delete.
    ok = CloseHandle(file) && ok;
    if (!ok) {
        DeleteFileA(name.c_str());
        return Failure(EIO, "cannot write " + name);
    }
    if (!MoveFileExA(name.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(name.c_str());
        return Failure(EIO, "cannot write " + target);
    }
    return Done();
}

#endif

} // namespace outfile
