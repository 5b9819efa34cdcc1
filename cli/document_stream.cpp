#include "cli/document_stream.h"

#include "cli/cli_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace cli {

namespace {

// The formats whose 16-bit samples are stored little-endian, as this
// machine's are: their bytes go through without a conversion.
bool TakesNativeBytes(int format) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const int major = format & SF_FORMAT_TYPEMASK;
    return (format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16 &&
           (format & SF_FORMAT_ENDMASK) == SF_ENDIAN_FILE &&
           (major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_W64 ||
            major == SF_FORMAT_RF64);
#else
    (void)format;
    return false;
#endif
}

// Frames decoded per block, and compared when a data chunk is checked.
constexpr sf_count_t kDecodeFrames = 64 * 1024;
bool ReadAt(int fd, int64_t offset, void* bytes, size_t count) {
    char* to = static_cast<char*>(bytes);
    while (count > 0) {
        const ssize_t done = pread(fd, to, count, static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return false;
        }
        to += done;
        offset += done;
        count -= static_cast<size_t>(done);
    }
    return true;
}

// The input file's data, read in place: little-endian 16-bit samples.
class InputFileSource : public standin::SampleSource {
  public:
    InputFileSource(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~InputFileSource() override { close(fd_); }
    InputFileSource(const InputFileSource&) = delete;
    InputFileSource& operator=(const InputFileSource&) = delete;

    void Read(int64_t byteOffset, int16_t* samples, size_t count) const override {
        if (!ReadAt(fd_, byteOffset, samples, count * 2)) {
            throw standin::StorageError(path_ + ": cannot be read in place (" +
                                        (errno != 0 ? std::strerror(errno) : "shorter now") + ")");
        }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        for (size_t i = 0; i < count; ++i) {
            samples[i] = static_cast<int16_t>(__builtin_bswap16(static_cast<uint16_t>(samples[i])));
        }
#endif
    }

  private:
    int fd_;
    std::string path_;
};

void DecodeIntoDocument(const std::string& path, const AudioInput& input,
                        standin::Document* document) {
    SNDFILE* file = input.file.get();
    // Float data beyond full scale is clipped rather than wrapped.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    std::vector<int16_t> block(static_cast<size_t>(kDecodeFrames * input.channels));
    sf_count_t total = 0;
    try {
        for (;;) {
            const sf_count_t read = sf_readf_short(file, block.data(), kDecodeFrames);
            if (read <= 0) {
                break;
            }
            document->samples.Append(block.data(), read * input.channels);
            total += read;
        }
    } catch (const standin::StorageError& error) {
        throw CliError{error.what()};
    }
    if (total != input.frames) {
        throw CliError{path + ": could not be read to its end (" + sf_strerror(file) + ")"};
    }
}

} // namespace

void LoadSamples(const std::string& path, const AudioInput& input, standin::Document* document) {
    const int64_t units = input.frames * input.channels;
    if (input.inPlaceOffset >= 0) {
        // A descriptor of its own: the same file, whatever becomes of its name.
        const int fd = fcntl(input.fd, F_DUPFD_CLOEXEC, 0);
        if (fd >= 0) {
            document->samples.AppendSource(std::make_shared<InputFileSource>(fd, path),
                                           input.inPlaceOffset, units);
            standin::SamplesReplaced(document);
            return;
        }
    }
    DecodeIntoDocument(path, input, document);
    standin::SamplesReplaced(document);
}

void StreamSamples(const standin::Document& document,
                   const std::function<void(const int16_t* samples, size_t count)>& sink) {
    const int64_t total = static_cast<int64_t>(document.samples.size());
    // Whole frames per block, so that a sink may count frames.
    const int64_t block = kStreamBlockSamples - kStreamBlockSamples % document.context.channels;
    std::vector<int16_t> buffer(static_cast<size_t>(total < block ? total : block));
    for (int64_t first = 0; first < total; first += block) {
        const int64_t count = total - first < block ? total - first : block;
        try {
            document.samples.Read(first, count, buffer.data());
        } catch (const standin::StorageError& error) {
            throw CliError{error.what()};
        }
        sink(buffer.data(), static_cast<size_t>(count));
    }
}

void WriteFrames(SNDFILE* file, int format, const standin::Document& document,
                 const std::string& what) {
    const bool raw = TakesNativeBytes(format);
    const int64_t channels = document.context.channels;
    StreamSamples(document, [&](const int16_t* samples, size_t count) {
        const sf_count_t wanted =
            raw ? static_cast<sf_count_t>(count) * 2 : static_cast<sf_count_t>(count) / channels;
        const sf_count_t written =
            raw ? sf_write_raw(file, samples, wanted) : sf_writef_short(file, samples, wanted);
        if (written != wanted) {
            throw CliError{what + ": " + sf_strerror(file)};
        }
    });
}

} // namespace cli
