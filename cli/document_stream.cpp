#include "cli/document_stream.h"

#include "cli/cli_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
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
// Reads `count` bytes at `offset`, all of them: "" when done, else why not
// (the system's reason, or that the file ends first).
std::string ReadAt(int fd, int64_t offset, void* bytes, size_t count) {
    char* to = static_cast<char*>(bytes);
    while (count > 0) {
        const ssize_t done = pread(fd, to, count, static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done < 0) {
            return std::strerror(errno);
        }
        if (done == 0) {
            return "it is shorter now";
        }
        to += done;
        offset += done;
        count -= static_cast<size_t>(done);
    }
    return {};
}

// The input file's data, read in place: little-endian 16-bit samples, under
// the file's lock (when it took one) for as long as they are read.
class InputFileSource : public standin::SampleSource {
  public:
    InputFileSource(int fd, std::string path, std::unique_ptr<outfile::FileLock> lock)
        : fd_(fd), path_(std::move(path)), lock_(std::move(lock)) {}
    ~InputFileSource() override { close(fd_); }
    InputFileSource(const InputFileSource&) = delete;
    InputFileSource& operator=(const InputFileSource&) = delete;

    void Read(int64_t byteOffset, int16_t* samples, size_t count) const override {
        const std::string failure = ReadAt(fd_, byteOffset, samples, count * 2);
        if (!failure.empty()) {
            throw standin::StorageError(path_ + ": cannot be read in place (" + failure + ")");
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
    std::unique_ptr<outfile::FileLock> lock_;
};

// A floating-point sample as 16 bits: full scale is 1.0, as a 16-bit value v
// stands for v / 32768; beyond it clipped, NaN silent.
int16_t SixteenBitsOf(float value) {
    const float scaled = value * 32768.0f;
    if (!(scaled > -32768.0f)) {
        return scaled < 0.0f ? int16_t{-32768} : int16_t{0};
    }
    if (scaled >= 32767.0f) {
        return 32767;
    }
    return static_cast<int16_t>(std::lrint(scaled));
}

bool IsFloatingPoint(int format) {
    const int subformat = format & SF_FORMAT_SUBMASK;
    return subformat == SF_FORMAT_FLOAT || subformat == SF_FORMAT_DOUBLE;
}

void DecodeIntoDocument(const std::string& path, const audiofile::AudioInput& input,
                        standin::Document* document) {
    SNDFILE* file = input.file.get();
    // libsndfile hands floating-point samples to a 16-bit read as they are
    // (a take becomes 0 and ±1) or scaled to the file's own peak: they are
    // read as floats and scaled here. Other formats are read as 16 bits.
    const bool floating = IsFloatingPoint(input.format);
    const size_t blockSamples = static_cast<size_t>(kDecodeFrames * input.channels);
    std::vector<int16_t> block(blockSamples);
    std::vector<float> floats(floating ? blockSamples : 0);
    sf_count_t total = 0;
    try {
        for (;;) {
            const sf_count_t read = floating ? sf_readf_float(file, floats.data(), kDecodeFrames)
                                             : sf_readf_short(file, block.data(), kDecodeFrames);
            if (read <= 0) {
                break;
            }
            const size_t samples = static_cast<size_t>(read * input.channels);
            for (size_t i = 0; floating && i < samples; ++i) {
                block[i] = SixteenBitsOf(floats[i]);
            }
            document->samples.Append(block.data(), static_cast<int64_t>(samples));
            total += read;
        }
    } catch (const standin::StorageError& error) {
        throw CliError{error.what()};
    }
    if (total != input.frames) {
        const std::string reason = sf_error(file) != SF_ERR_NO_ERROR
                                       ? std::string(sf_strerror(file))
                                       : "it ended after " + std::to_string(total) + " of " +
                                             std::to_string(input.frames) + " frames";
        throw CliError{path + ": could not be read to its end (" + reason + ")"};
    }
}

} // namespace

void LoadSamples(const std::string& path, const audiofile::AudioInput& input,
                 standin::Document* document, std::unique_ptr<outfile::FileLock> lock,
                 bool inPlace) {
    const int64_t units = input.frames * input.channels;
    if (input.inPlaceOffset >= 0 && inPlace) {
        // A descriptor of its own: the same file, whatever becomes of its name.
        const int fd = fcntl(input.fd, F_DUPFD_CLOEXEC, 0);
        if (fd >= 0) {
            document->samples.AppendSource(
                std::make_shared<InputFileSource>(fd, path, std::move(lock)), input.inPlaceOffset,
                units);
            standin::SamplesReplaced(document);
            return;
        }
    }
    DecodeIntoDocument(path, input, document);
    standin::SamplesReplaced(document);
}

void GiveMarkers(std::vector<audiofile::Marker> markers, standin::Document* document) {
    document->markers.clear();
    document->markers.reserve(markers.size());
    for (audiofile::Marker& marker : markers) {
        standin::Marker given{marker.frame, std::move(marker.name)};
        given.id = marker.id;
        document->markers.push_back(std::move(given));
    }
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
