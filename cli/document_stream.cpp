/*
 * Moves samples between audio files and a document's sample store. Loading either attaches the
 * file itself as a source, read when samples are wanted, or decodes it block by block into the
 * store. Reading out works by pushing blocks to a sink or by letting a writer pull frames. Storage
 * failures on these paths reach the caller as CliError. Offsets change unit on the way: files
 * count bytes, the store single samples, and writers frames.
 */
#include "cli/document_stream.h"

#include "cli/cli_error.h"
#include "audiofile/decode_samples.h"
#include "audiofile/file_error.h"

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

// Reads `count` bytes at `offset`, all of them: "" when done, else why not
// (the system's reason, or that the file ends first).
std::string ReadAt(int fd, int64_t offset, void* bytes, size_t count) {
    char* to = static_cast<char*>(bytes);
    // pread may deliver fewer bytes than asked, so the loop goes on from where it stopped; an
    // interrupted call is repeated with nothing advanced.
    while (count > 0) {
        const ssize_t done = pread(fd, to, count, static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done < 0) {
            return std::strerror(errno);
        }
        // Zero bytes means the end of the file. Without this return the loop would never end, as
        // the count would stay the same.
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
    // Takes over the descriptor, which the destructor closes, and the lock, which may be null.
    // Copying is deleted because two copies would close the same descriptor.
    InputFileSource(int fd, std::string path, std::unique_ptr<outfile::FileLock> lock)
        : fd_(fd), path_(std::move(path)), lock_(std::move(lock)) {}
    ~InputFileSource() override { close(fd_); }
    InputFileSource(const InputFileSource&) = delete;
    InputFileSource& operator=(const InputFileSource&) = delete;

    // Throws StorageError rather than CliError because the store calls it; the readers below
    // translate it.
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

} // namespace

void LoadSamples(const std::string& path, const audiofile::AudioInput& input,
                 standin::Document* document, std::unique_ptr<outfile::FileLock> lock,
                 bool inPlace) {
    // Single samples, not frames: 10 stereo frames are 20 units.
    const int64_t units = input.frames * input.channels;
    if (input.inPlaceOffset >= 0 && inPlace) {
        // A descriptor of its own: the same file, whatever becomes of its name.
        const int fd = fcntl(input.fd, F_DUPFD_CLOEXEC, 0);
        // A failed duplication is not an error: the samples are then decoded below, as for a file
        // that cannot be read in place.
        if (fd >= 0) {
            document->samples.AppendSource(
                std::make_shared<InputFileSource>(fd, path, std::move(lock)), input.inPlaceOffset,
                units);
            standin::SamplesReplaced(document);
            return;
        }
    }
    try {
        audiofile::DecodeSamples(path, input, [document](const int16_t* samples, size_t count) {
            // Translated inside the callback, so that a full or failing store is told apart from a
            // file that does not decode.
            try {
                document->samples.Append(samples, static_cast<int64_t>(count));
            } catch (const standin::StorageError& error) {
                throw CliError{error.what()};
            }
        });
    } catch (const audiofile::FileError& error) {
        throw CliError{error.message};
    }
    standin::SamplesReplaced(document);
}

// Replaces the markers the document had. The list is taken by value so that the names can be moved
// out of it.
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
    // The channel count must not be 0. With 6 channels, 524288 leaves a remainder of 2, so blocks
    // hold 524286 samples. A document shorter than a block gets a buffer of its own size, and an
    // empty one never calls the sink.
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

// The returned source refers to the document without owning it, so the document must outlive it.
audiofile::SampleSource DocumentSamples(const standin::Document& document,
                                        const std::string& name) {
    audiofile::SampleSource source;
    source.sampleRate = document.context.sampleRate;
    source.channels = document.context.channels;
    source.frames = static_cast<int64_t>(document.samples.size()) / document.context.channels;
    source.name = name;
    const int64_t channels = source.channels;
    source.read = [&document, channels](int64_t first, int64_t count, int16_t* samples) {
        try {
            // Frames become samples here: in stereo, frame 100 starts at sample 200.
            document.samples.Read(first * channels, count * channels, samples);
        } catch (const standin::StorageError& error) {
            throw CliError{error.what()};
        }
    };
    return source;
}

} // namespace cli
