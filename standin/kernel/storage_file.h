// A document's storage file, where its inserted and rendered samples live:
// an unnamed temporary file, created on first write, in $TMPDIR (else /tmp),
// and unlinked from the start, so that it goes with the process on every exit
// path, a crash or a kill included. Reads and writes are by byte offset.
//
// Natively its first kMemoryBytes are held in memory: a document that stays
// within them (a render of a minute at 96000 Hz stereo, and every pass an FM
// render makes over it) never goes through the file, and its samples are
// written to storage once, into the output. A write that reaches past them
// spills what memory held into the file, and from then on the file holds
// everything. The file is still created at the first write, so that a folder
// where none can be made fails there as it always did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace outfile {
class EarlyWriteback; // outfile/early_writeback.h
} // namespace outfile

namespace standin {

// A read or write of the document's storage that failed (disk full, I/O error).
struct StorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class StorageFile {
  public:
    // Bytes held in memory before the file takes over (native builds).
    static constexpr int64_t kMemoryBytes = int64_t{32} << 20;

    StorageFile() = default;
    ~StorageFile();
    StorageFile(const StorageFile&) = delete;
    StorageFile& operator=(const StorageFile&) = delete;

    // Throw StorageError.
    void Write(int64_t byteOffset, const void* bytes, size_t count);
    void Read(int64_t byteOffset, void* bytes, size_t count) const;
    // The file's descriptor (-1 before the first write); for checks that it has no name.
    int Descriptor() const;
    // Creates the file if it is not there yet and tells whether its file
    // system has room for `bytes` more; false when it cannot be created.
    bool HasRoomFor(int64_t bytes);
    // Whether what was written is all in memory (nothing in the file yet).
    bool InMemory() const;
#if !defined(_WIN32)
    // Before the first write: the file is `fd` (an unnamed file that the host
    // made, which this one closes), and memory holds its first bytes only
    // when `memory`; without, every write goes to the file. It is to become
    // a result: its writeback starts as it grows (outfile/early_writeback.h).
    void UseFile(int fd, bool memory);
#endif

  private:
    void Create();
#if defined(_WIN32)
    std::FILE* file_ = nullptr;
#else
    void Spill();
    int fd_ = -1;
    unsigned char* memory_ = nullptr; // kMemoryBytes mapped on first use; null once spilled
    int64_t memoryEnd_ = 0;           // bytes up to the last one written into memory
    bool spilled_ = false;            // the file holds everything
    outfile::EarlyWriteback* writeback_ = nullptr; // owned; of a file that UseFile gave
#endif
};

} // namespace standin
