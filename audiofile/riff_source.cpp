/*
 * Shows libsndfile a virtual file of two joined parts: a header built in memory and the data
 * chunk's bytes in the input. OpenRiffSamples checks the layout, reads the fmt body, has
 * CanonicalHeader wrap it and passes the callbacks to sf_open_virtual. Length, Seek, Read and Tell
 * work on one CanonicalFile, whose position is separate from the descriptor's. That object must
 * outlive the handle, so the handle's deleter holds it. The descriptor passes to the handle only
 * when the open succeeds.
 */
#include "audiofile/riff_source.h"

#include "audiofile/chunk_bytes.h"
#include "audiofile/file_error.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace audiofile {

namespace {

// A larger fmt chunk than this is no description of samples.
constexpr uint64_t kMaxFormatBytes = uint64_t{1} << 20;
constexpr uint32_t kRf64Placeholder = 0xFFFFFFFFu;

// The canonical file: its header in memory, the data chunk's bytes from the
// input file at their offset.
struct CanonicalFile {
    std::vector<unsigned char> header;
    int fd = -1;
    uint64_t dataOffset = 0;
    uint64_t dataBytes = 0;
    // Counts from the start of the virtual file, header included.
    sf_count_t position = 0;

    sf_count_t Length() const { return static_cast<sf_count_t>(header.size() + dataBytes); }
};

void PutBytes(std::vector<unsigned char>& out, const char* text) {
    out.insert(out.end(), text, text + 4);
}

void PutWord(std::vector<unsigned char>& out, uint32_t value, bool big) {
    if (!big) {
        AppendLittleWord(out, value);
        return;
    }
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

void PutLong(std::vector<unsigned char>& out, uint64_t value) {
    AppendLittleWord(out, static_cast<uint32_t>(value));
    AppendLittleWord(out, static_cast<uint32_t>(value >> 32));
}

std::vector<unsigned char> CanonicalHeader(const std::vector<unsigned char>& format,
                                           uint64_t dataBytes, bool big) {
    // A 16-byte fmt body and 1000 bytes of data give formatChunk 24 and riffBytes 4 + 24 + 8 +
    // 1000 = 1036, with a header of 44 bytes.
    const uint64_t formatChunk = 8 + format.size() + (format.size() & 1);
    const uint64_t ds64Chunk = 8 + 28;
    // 0xFFFFFFFF marks a size that is kept in ds64, so the largest size a plain header can state
    // is one below it.
    const bool rf64 = 4 + formatChunk + 8 + dataBytes > 0xFFFFFFFEu;
    std::vector<unsigned char> out;
    PutBytes(out, big ? "RIFX" : rf64 ? "RF64" : "RIFF");
    const uint64_t riffBytes = 4 + (rf64 ? ds64Chunk : 0) + formatChunk + 8 + dataBytes;
    PutWord(out, rf64 ? kRf64Placeholder : static_cast<uint32_t>(riffBytes), big);
    PutBytes(out, "WAVE");
    if (rf64) {
        PutBytes(out, "ds64");
        AppendLittleWord(out, 28);
        PutLong(out, riffBytes);
        PutLong(out, dataBytes);
        PutLong(out, 0); // the sample count, which libsndfile takes from the data
        AppendLittleWord(out, 0);
    }
    PutBytes(out, "fmt ");
    PutWord(out, static_cast<uint32_t>(format.size()), big);
    out.insert(out.end(), format.begin(), format.end());
    if (format.size() % 2 != 0) {
        out.push_back(0);
    }
    PutBytes(out, "data");
    PutWord(out, rf64 ? kRf64Placeholder : static_cast<uint32_t>(dataBytes), big);
    return out;
}

CanonicalFile* FileOf(void* data) {
    return static_cast<CanonicalFile*>(data);
}

sf_count_t Length(void* data) {
    return FileOf(data)->Length();
}

sf_count_t Seek(sf_count_t offset, int whence, void* data) {
    CanonicalFile* file = FileOf(data);
    const sf_count_t base = whence == SEEK_CUR   ? file->position
                            : whence == SEEK_END ? file->Length()
                                                 : 0;
    // A place past the end is accepted, and Read then gives 0 bytes; one before the start fails
    // and leaves the position as it was.
    const sf_count_t wanted = base + offset;
    if (wanted < 0) {
        return -1;
    }
    file->position = wanted;
    return wanted;
}

sf_count_t Read(void* to, sf_count_t count, void* data) {
    CanonicalFile* file = FileOf(data);
    unsigned char* out = static_cast<unsigned char*>(to);
    sf_count_t done = 0;
    const sf_count_t length = file->Length();
    const sf_count_t headerBytes = static_cast<sf_count_t>(file->header.size());
    // One call may span both parts: with a 44-byte header, 100 bytes asked for at position 0 take
    // 44 from memory and, in the next round, 56 from the data chunk.
    while (done < count && file->position < length) {
        const sf_count_t at = file->position;
        sf_count_t got = 0;
        if (at < headerBytes) {
            got = count - done < headerBytes - at ? count - done : headerBytes - at;
            std::memcpy(out + done, file->header.data() + at, static_cast<size_t>(got));
        } else {
            const sf_count_t left = length - at;
            const sf_count_t wanted = count - done < left ? count - done : left;
            // The header's length comes off the position because dataOffset already points at the
            // first data byte. `wanted` stops at the end of the data, so chunks behind it are not
            // read as samples.
            const ssize_t read = pread(file->fd, out + done, static_cast<size_t>(wanted),
                                       static_cast<off_t>(file->dataOffset) + (at - headerBytes));
            if (read < 0 && errno == EINTR) {
                continue;
            }
            if (read <= 0) {
                break; // libsndfile reports the short read
            }
            got = read;
        }
        done += got;
        file->position += got;
    }
    return done;
}

// Fills the write slot of SF_VIRTUAL_IO; the handle is opened with SFM_READ, so it takes nothing.
sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* data) {
    return FileOf(data)->position;
}

} // namespace

std::shared_ptr<SNDFILE> OpenRiffSamples(int fd, const std::string& path, const RiffLayout& layout,
                                         SF_INFO* info) {
    if (!layout.haveFormat) {
        throw FileError{path + ": no 'fmt ' chunk: not a readable WAV file"};
    }
    if (!layout.haveData) {
        throw FileError{path + ": no 'data' chunk: not a readable WAV file"};
    }
    if (layout.dataChunks > 1) {
        // Which of them holds the audio, or whether all do in turn, no
        // header says; libsndfile reads no such file.
        throw FileError{path + ": " + std::to_string(layout.dataChunks) +
                        " 'data' chunks, where a WAV file has one: which holds the audio is "
                        "not clear; not read"};
    }
    // Checked before the vector below is made, since this size comes from the file and could
    // otherwise be as large as the file itself.
    if (layout.format.bytes > kMaxFormatBytes) {
        throw FileError{path + ": its 'fmt ' chunk of " + std::to_string(layout.format.bytes) +
                        " bytes describes no samples"};
    }
    std::vector<unsigned char> format(static_cast<size_t>(layout.format.bytes));
    ReadFileBytes(fd, path, layout.format.offset, format.data(), format.size());
    auto file = std::make_shared<CanonicalFile>();
    file->header = CanonicalHeader(format, layout.data.bytes, layout.kind == RiffKind::Rifx);
    file->fd = fd;
    file->dataOffset = layout.data.offset;
    file->dataBytes = layout.data.bytes;
    static SF_VIRTUAL_IO io = {Length, Seek, Read, Write, Tell};
    *info = SF_INFO{};
    SNDFILE* opened = sf_open_virtual(&io, SFM_READ, info, file.get());
    // There is no handle to ask, so sf_strerror is given null, which tells the error of the failed
    // open.
    if (opened == nullptr) {
        throw FileError{path + ": " + sf_strerror(nullptr)};
    }
    // libsndfile knows the canonical file's container; the input's is said.
    if (layout.kind == RiffKind::Rf64 || layout.kind == RiffKind::Wave64) {
        // Only the container bits are exchanged; those for encoding and byte order stay as
        // libsndfile found them. Wave64 needs this most, as its samples are handed over under a
        // RIFF or RF64 header.
        info->format = (info->format & ~SF_FORMAT_TYPEMASK) |
                       (layout.kind == RiffKind::Rf64 ? SF_FORMAT_RF64 : SF_FORMAT_W64);
    }
    // The captured `file` keeps the callbacks' data alive until sf_close is done. sf_close knows
    // nothing of the descriptor behind the callbacks, so it is closed here, afterwards.
    return std::shared_ptr<SNDFILE>(opened, [file](SNDFILE* handle) {
        sf_close(handle);
        close(file->fd);
    });
}

} // namespace audiofile
