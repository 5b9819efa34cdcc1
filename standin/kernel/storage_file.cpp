#include "standin/kernel/storage_file.h"

#if !defined(_WIN32)
#include "outfile/early_writeback.h"
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(_WIN32)
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#else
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

std::string Reason(const char* what) {
    return std::string(what) + " the document's temporary file: " + std::strerror(errno);
}

} // namespace

#if defined(_WIN32)

StorageFile::~StorageFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

// A file of its own in the user's temporary folder: GetTempFileName makes
// a new one under a name no other process holds, and that very file is
// opened, to be deleted when it is closed (or the process ends). The C
// runtime's tmpfile() frees its name before opening it again, so that two
// processes at once could be handed one file.
void StorageFile::Create() {
    char folder[MAX_PATH + 1] = {};
    char name[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length > sizeof folder || GetTempFileNameA(folder, "cvn", 0, name) == 0) {
        throw StorageError("cannot create the document's temporary file: no temporary folder");
    }
    const HANDLE handle =
        CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DeleteFileA(name);
        throw StorageError(std::string("cannot open the document's temporary file ") + name);
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
    file_ = fd >= 0 ? _fdopen(fd, "w+b") : nullptr;
    if (file_ == nullptr) {
        if (fd >= 0) {
            _close(fd);
        } else {
            CloseHandle(handle);
        }
        throw StorageError(Reason("cannot open"));
    }
}

void StorageFile::Write(int64_t byteOffset, const void* bytes, size_t count) {
    if (file_ == nullptr) {
        Create();
    }
    if (_fseeki64(file_, byteOffset, SEEK_SET) != 0 ||
        std::fwrite(bytes, 1, count, file_) != count) {
        throw StorageError(Reason("cannot write"));
    }
}

void StorageFile::Read(int64_t byteOffset, void* bytes, size_t count) const {
    if (file_ == nullptr || _fseeki64(file_, byteOffset, SEEK_SET) != 0 ||
        std::fread(bytes, 1, count, file_) != count) {
        throw StorageError(Reason("cannot read"));
    }
}

int StorageFile::Descriptor() const {
    return file_ != nullptr ? _fileno(file_) : -1;
}

bool StorageFile::HasRoomFor(int64_t bytes) {
    (void)bytes; // the room is found out by writing
    if (file_ == nullptr) {
        try {
            Create();
        } catch (const StorageError&) {
            return false;
        }
    }
    return file_ != nullptr;
}

bool StorageFile::InMemory() const {
    return false;
}

#else

namespace {

// Writes all of `count` bytes at `byteOffset`.
void WriteAt(int fd, const void* bytes, size_t count, int64_t byteOffset) {
    const char* from = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t done = pwrite(fd, from, count, static_cast<off_t>(byteOffset));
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

} // namespace

StorageFile::~StorageFile() {
    delete writeback_;
    if (memory_ != nullptr) {
        munmap(memory_, static_cast<size_t>(kMemoryBytes));
    }
    if (fd_ >= 0) {
        close(fd_);
    }
}

void StorageFile::Create() {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || folder[0] == '\0') {
        folder = "/tmp";
    }
    fd_ = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
        return;
    }
    // File systems without unnamed files: a named one, unlinked at once.
    std::string pattern = std::string(folder) + "/.cvnsyn-document-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        throw StorageError(Reason("cannot create"));
    }
    unlink(name.data());
}

// Writes memory's contents into the file; memory stays as it was when that fails.
void StorageFile::Spill() {
    if (memory_ != nullptr) {
        WriteAt(fd_, memory_, static_cast<size_t>(memoryEnd_), 0);
        munmap(memory_, static_cast<size_t>(kMemoryBytes));
        memory_ = nullptr;
        if (writeback_ != nullptr) {
            writeback_->Wrote(static_cast<uint64_t>(memoryEnd_));
        }
    }
    spilled_ = true;
}

void StorageFile::Write(int64_t byteOffset, const void* bytes, size_t count) {
    if (fd_ < 0) {
        Create();
    }
    if (!spilled_ && byteOffset >= 0 &&
        static_cast<uint64_t>(byteOffset) + count <= static_cast<uint64_t>(kMemoryBytes)) {
        if (memory_ == nullptr) {
            // Address space only: pages are taken as they are first written.
            void* mapped = mmap(nullptr, static_cast<size_t>(kMemoryBytes), PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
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
            memoryEnd_ = std::max(memoryEnd_, byteOffset + static_cast<int64_t>(count));
            return;
        }
    }
    if (!spilled_) {
        Spill();
    }
    WriteAt(fd_, bytes, count, byteOffset);
    if (writeback_ != nullptr) {
        // advice; earlier ends do nothing
        writeback_->Wrote(static_cast<uint64_t>(byteOffset) + count);
    }
}

void StorageFile::Read(int64_t byteOffset, void* bytes, size_t count) const {
    if (!spilled_) {
        if (byteOffset < 0 || byteOffset + static_cast<int64_t>(count) > memoryEnd_) {
            errno = EIO; // past what was written to it
            throw StorageError(Reason("cannot read"));
        }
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

int StorageFile::Descriptor() const {
    return fd_;
}

bool StorageFile::HasRoomFor(int64_t bytes) {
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
    const uint64_t free = static_cast<uint64_t>(space.f_bavail) * space.f_frsize;
    return bytes <= 0 || static_cast<uint64_t>(bytes) <= free;
}

bool StorageFile::InMemory() const {
    return !spilled_;
}

void StorageFile::UseFile(int fd, bool memory) {
    if (fd_ >= 0) {
        close(fd_);
    }
    fd_ = fd;
    spilled_ = !memory;
    delete writeback_;
    writeback_ = new outfile::EarlyWriteback(fd);
}

#endif

} // namespace standin
