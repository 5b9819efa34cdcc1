// An unnamed temporary file: created on first write, in $TMPDIR (else /tmp),
// and unlinked from the start, so that it goes with the process on every exit
// path, a crash or a kill included. Reads and writes are by byte offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace standin {

// A read or write of the document's storage that failed (disk full, I/O error).
struct StorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TemporaryFile {
  public:
    TemporaryFile() = default;
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Throw StorageError.
    void Write(int64_t byteOffset, const void* bytes, size_t count);
    void Read(int64_t byteOffset, void* bytes, size_t count) const;
    // The file's descriptor (-1 before the first write); for checks that it has no name.
    int Descriptor() const;
    // Creates the file if it is not there yet and tells whether its file
    // system has room for `bytes` more; false when it cannot be created.
    bool HasRoomFor(int64_t bytes);

  private:
    void Create();
#if defined(_WIN32)
    std::FILE* file_ = nullptr;
#else
    int fd_ = -1;
#endif
};

} // namespace standin
