/*
 * Stores bytes by offset and reads them back, with one implementation for Windows and one for
 * other systems. On Windows a tmpfile stream holds everything. Elsewhere the data starts in a
 * private memory mapping, and the first write that does not fit below kMemoryBytes has Spill copy
 * it into the file; from then on Write and Read use the file alone. spilled_ tells which of the
 * two holds the data, and it changes once, from false to true. Write and HasRoomFor open the file
 * on demand, even while the data is still in memory.
 */
#include "standin/kernel/temporary_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace standin {

namespace {

#if !defined(_WIN32)
// The start of memory, in the system's own small pages.
constexpr int64_t kSmallPageBytes = int64_t{2} << 20;
#endif

// The text comes from errno, so call this straight after the failure, before another library call
// can change it.
std::string Reason(const char* what) {
    return std::string(what) + " the document's temporary file: " + std::strerror(errno);
}

} // namespace

#if defined(_WIN32)

TemporaryFile::~TemporaryFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void TemporaryFile::Create() {
    file_ = std::tmpfile(); // removed when closed or at exit
    if (file_ == nullptr) {
        throw StorageError(Reason("cannot create"));
    }
}

void TemporaryFile::Write(int64_t byteOffset, const void* bytes, size_t count) {
    if (file_ == nullptr) {
        Create();
    }
    // The seek comes before each transfer for the position and also because a C stream needs a
    // positioning call between a read and a write. The offset is 64-bit, as long has 32 bits on
    // Windows.
    if (_fseeki64(file_, byteOffset, SEEK_SET) != 0 ||
        std::fwrite(bytes, 1, count, file_) != count) {
        throw StorageError(Reason("cannot write"));
    }
}

void TemporaryFile::Read(int64_t byteOffset, void* bytes, size_t count) const {
    if (file_ == nullptr || _fseeki64(file_, byteOffset, SEEK_SET) != 0 ||
        std::fread(bytes, 1, count, file_) != count) {
        throw StorageError(Reason("cannot read"));
    }
}

int TemporaryFile::Descriptor() const {
    return file_ != nullptr ? _fileno(file_) : -1;
}

bool TemporaryFile::HasRoomFor(int64_t bytes) {
    (void)bytes; // the room is found out by writing
    if (file_ == nullptr) {
        file_ = std::tmpfile();
    }
    return file_ != nullptr;
}

bool TemporaryFile::InMemory() const {
    return false;
}

#else

TemporaryFile::~TemporaryFile() {
    if (memory_ != nullptr) {
        munmap(memory_, static_cast<size_t>(kMemoryBytes));
    }
    if (fd_ >= 0) {
        close(fd_);
    }
}

void TemporaryFile::Create() {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || folder[0] == '\0') {
        folder = "/tmp";
    }
    // O_TMPFILE takes the folder, not a file name, and creates a file without a name in it.
    // O_CLOEXEC keeps the descriptor out of programs this process starts with exec.
    fd_ = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
        return;
    }
    // File systems without unnamed files: a named one, unlinked at once.
    std::string pattern = std::string(folder) + "/.cvnsyn-document-XXXXXX";
    // mkostemp writes the chosen name over the X characters, so it needs a writable buffer with
    // its own terminator. unlink then takes the name from the same buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        throw StorageError(Reason("cannot create"));
    }
    unlink(name.data());
}

// Writes memory's contents into the file; memory stays as it was when that fails.
void TemporaryFile::Spill() {
    // memory_ is null when nothing was mapped; then there is nothing to copy and only the flag
    // changes.
    if (memory_ != nullptr) {
        const unsigned char* from = memory_;
        int64_t at = 0;
        while (at < memoryEnd_) {
            const ssize_t done = pwrite(fd_, from + at, static_cast<size_t>(memoryEnd_ - at),
                                        static_cast<off_t>(at));
            if (done < 0 && errno == EINTR) {
                continue;
            }
            if (done <= 0) {
                throw StorageError(Reason("cannot write"));
            }
            at += done;
        }
        munmap(memory_, static_cast<size_t>(kMemoryBytes));
        memory_ = nullptr;
    }
    // Set last: if a pwrite above throws, reads still find the data in memory, and the next write
    // that needs the file starts the copy again from offset 0.
    spilled_ = true;
}

void TemporaryFile::Write(int64_t byteOffset, const void* bytes, size_t count) {
    if (fd_ < 0) {
        Create();
    }
    // The sum is unsigned, so the negative offsets have to be ruled out first. A write that ends
    // exactly at kMemoryBytes still fits; one that crosses it goes to the file whole, never split.
    if (!spilled_ && byteOffset >= 0 &&
        static_cast<uint64_t>(byteOffset) + count <= static_cast<uint64_t>(kMemoryBytes)) {
        if (memory_ == nullptr) {
            // Address space only: pages are taken as they are first written.
            void* mapped = mmap(nullptr, static_cast<size_t>(kMemoryBytes), PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            // A failed mapping is no error here: memory_ stays null and the write goes on to the
            // file below.
            if (mapped != MAP_FAILED) {
                memory_ = static_cast<unsigned char*>(mapped);
#if defined(MADV_HUGEPAGE)
                // Past the first pages (all that a short render touches), in
                // pages of 2 MiB: a minute of stereo takes a few dozen faults
                // instead of thousands.
                madvise(memory_ + kSmallPageBytes,
                        static_cast<size_t>(kMemoryBytes - kSmallPageBytes), MADV_HUGEPAGE);
#endif
            }
        }
        if (memory_ != nullptr) {
            std::memcpy(memory_ + byteOffset, bytes, count);
            // The end is the furthest byte written, not a sum: 100 bytes at 0 and then 10 at 20
            // leave it at 100. A gap skipped by a write reads as zeros, since an anonymous mapping
            // starts zeroed.
            memoryEnd_ = std::max(memoryEnd_, byteOffset + static_cast<int64_t>(count));
            return;
        }
    }
    if (!spilled_) {
        Spill();
    }
    const char* from = static_cast<const char*>(bytes);
    // pwrite may take fewer bytes than asked: if 6 of 10 go out, the next round writes the
    // remaining 4, 6 bytes further on.
    while (count > 0) {
        const ssize_t done = pwrite(fd_, from, count, static_cast<off_t>(byteOffset));
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            throw StorageError(Reason("cannot write"));
        }
        from += done;
        byteOffset += done;
        count -= static_cast<size_t>(done);
    }
}

void TemporaryFile::Read(int64_t byteOffset, void* bytes, size_t count) const {
    if (!spilled_) {
        if (byteOffset < 0 || byteOffset + static_cast<int64_t>(count) > memoryEnd_) {
            errno = EIO; // past what was written to it
            throw StorageError(Reason("cannot read"));
        }
        // memory_ can still be null here, and memcpy needs valid pointers even for zero bytes.
        if (count > 0) {
            std::memcpy(bytes, memory_ + byteOffset, count);
        }
        return;
    }
    char* to = static_cast<char*>(bytes);
    while (count > 0) {
        const ssize_t done = fd_ < 0 ? -1 : pread(fd_, to, count, static_cast<off_t>(byteOffset));
        if (done < 0 && errno == EINTR) {
            continue;
        }
        // pread returns 0 at the end of the file without setting errno, so a value is set for the
        // message.
        if (done <= 0) {
            if (done == 0) {
                errno = EIO; // shorter than what was written to it
            }
            throw StorageError(Reason("cannot read"));
        }
        to += done;
        byteOffset += done;
        count -= static_cast<size_t>(done);
    }
}

int TemporaryFile::Descriptor() const {
    return fd_;
}

bool TemporaryFile::HasRoomFor(int64_t bytes) {
    if (fd_ < 0) {
        try {
            Create();
        } catch (const StorageError&) {
            return false;
        }
    }
    struct statvfs space;
    if (fstatvfs(fd_, &space) != 0) {
        return true; // not known: the writes will tell
    }
    // f_bavail counts blocks of f_frsize bytes open to ordinary users: 1000 blocks of 4096 are
    // 4096000 bytes. The cast comes before the product so that it is worked out in 64 bits.
    const uint64_t free = static_cast<uint64_t>(space.f_bavail) * space.f_frsize;
    return bytes <= 0 || static_cast<uint64_t>(bytes) <= free;
}

// Also true before the first write, when neither the memory nor the file holds data.
bool TemporaryFile::InMemory() const {
    return !spilled_;
}

#endif

} // namespace standin
