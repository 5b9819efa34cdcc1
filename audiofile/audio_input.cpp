#include "audiofile/audio_input.h"

#include "audiofile/aiff_chunks.h"
#include "audiofile/file_error.h"
#include "audiofile/open_samples.h"
#include "audiofile/chunk_bytes.h"
#include "audiofile/riff_layout.h"
#include "audiofile/riff_source.h"
#include "audiofile/wave_chunks.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <limits>
#include <memory>

namespace audiofile {

namespace {

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// Cue points as libsndfile hands them over: a count, then that many points.
std::vector<Marker> ReadMarkers(SNDFILE* file) {
    uint32_t count = 0;
    if (sf_command(file, SFC_GET_CUE_COUNT, &count, sizeof count) != SF_TRUE || count == 0) {
        return {};
    }
    const size_t bytes = sizeof(uint32_t) + count * sizeof(SF_CUE_POINT);
    std::vector<unsigned char> buffer(bytes);
    if (sf_command(file, SFC_GET_CUE, buffer.data(), static_cast<int>(bytes)) != SF_TRUE) {
        return {};
    }
    uint32_t got = 0;
    std::memcpy(&got, buffer.data(), sizeof got);
    std::vector<Marker> markers;
    for (uint32_t i = 0; i < got && i < count; ++i) {
        SF_CUE_POINT point;
        std::memcpy(&point, buffer.data() + sizeof(uint32_t) + i * sizeof point, sizeof point);
        if (point.sample_offset > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
            continue;
        }
        point.name[sizeof point.name - 1] = '\0';
        Marker marker{static_cast<int32_t>(point.sample_offset), point.name};
        marker.id = static_cast<uint32_t>(point.indx);
        markers.push_back(marker);
    }
    return markers;
}

constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveExtensible = 0xFFFE;

uint16_t Half(const unsigned char* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

// Whether the fmt chunk describes 16-bit PCM frames of `channels` channels,
// each frame the block: samples that are read in place as libsndfile decodes
// them.
bool IsPcm16(int fd, const std::string& path, const RiffLayout& layout, int32_t channels) {
    if (layout.kind == RiffKind::Rifx || layout.format.bytes < 16) {
        return false;
    }
    unsigned char format[26] = {};
    const size_t wanted = layout.format.bytes >= sizeof format ? sizeof format : 16;
    ReadFileBytes(fd, path, layout.format.offset, format, wanted);
    uint16_t tag = Half(format);
    if (tag == kWaveExtensible && wanted == sizeof format) {
        tag = Half(format + 24); // the subformat's first two bytes
    }
    return tag == kWavePcm && Half(format + 2) == channels && Half(format + 12) == 2 * channels &&
           Half(format + 14) == 16;
}

// A stream (a pipe, a FIFO, a device) is copied whole into a file without a
// name first, so that it is read as a file is: its chunks after the data too,
// by the one walk. At most the largest file an edit can start from (2^31
// samples of 8 bytes, and its chunks), and only from something that starts as
// audio files do, with four ASCII characters.
constexpr uint64_t kMaxStreamBytes = (uint64_t{1} << 34) + (uint64_t{256} << 20);
constexpr size_t kStreamBlockBytes = size_t{1} << 20;

int UnnamedFile() {
    const char* folder = std::getenv("TMPDIR");
    const std::string dir = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    const int fd = open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        return fd;
    }
    std::string name = dir + "/.cvnsyn-input-XXXXXX";
    const int named = mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0) {
        unlink(name.c_str());
    }
    return named;
}

// The stream open as `fd` (closed here) in a file of its own, at its start.
int CopyOfStream(int fd, const std::string& path) {
    std::vector<unsigned char> block(kStreamBlockBytes);
    const int copy = UnnamedFile();
    if (copy < 0) {
        const int error = errno;
        close(fd);
        throw FileError{path + ": no temporary file to read it into (" + std::strerror(error) +
                        ")"};
    }
    uint64_t total = 0;
    std::string failure;
    for (;;) {
        const ssize_t got = read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            failure = std::string("could not be read (") + std::strerror(errno) + ")";
            break;
        }
        if (got == 0) {
            break;
        }
        if (total == 0 && got >= 4 && !IsChunkId(block.data())) {
            failure = "not an audio file";
            break;
        }
        total += static_cast<uint64_t>(got);
        if (total > kMaxStreamBytes) {
            failure = "too long to edit";
            break;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(copy, block.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                failure = std::string("could not be copied to a temporary file (") +
                          std::strerror(errno) + ")";
                break;
            }
            done += put;
        }
        if (!failure.empty()) {
            break;
        }
    }
    close(fd);
    if (!failure.empty()) {
        close(copy);
        throw FileError{path + ": " + failure};
    }
    return copy;
}

} // namespace

AudioInput ReadAudioFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw FileError{path + ": " + std::strerror(errno)};
    }
    struct stat status = {};
    if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        close(fd);
        throw FileError{path + ": is a folder"};
    }
    if (!S_ISREG(status.st_mode)) {
        fd = CopyOfStream(fd, path);
    }
    // A RIFF-family file is read by its chunks: libsndfile is handed only
    // the fmt and data chunks that the walk finds.
    RiffLayout layout;
    std::shared_ptr<SNDFILE> file;
    SF_INFO info = {};
    try {
        if (WalkRiffFile(fd, path, &layout, [](const RiffChunkSpan&) {})) {
            file = OpenRiffSamples(fd, path, layout, &info);
        } else {
            file =
                std::shared_ptr<SNDFILE>(sf_open_fd(fd, SFM_READ, &info, SF_TRUE), SndfileCloser());
            if (!file) {
                throw FileError{path + ": " + sf_strerror(nullptr)};
            }
        }
    } catch (const FileError&) {
        close(fd);
        throw;
    }
    if (info.channels != 1 && info.channels != 2) {
        throw FileError{path + ": " + std::to_string(info.channels) +
                        " channels; only mono and stereo audio can be edited"};
    }
    if (info.samplerate <= 0) {
        throw FileError{path + ": no sample rate"};
    }
    const sf_count_t limit = std::numeric_limits<int32_t>::max() / info.channels;
    if (info.frames < 0 || info.frames > limit) {
        throw FileError{path + ": too long to edit (at most " + std::to_string(limit) + " frames)"};
    }
    AudioInput input;
    input.sampleRate = static_cast<uint32_t>(info.samplerate);
    input.channels = info.channels;
    input.frames = info.frames;
    input.format = info.format;
    input.metadata.source = path;
    // A WAV's own chunks and an AIFF's markers, read here: libsndfile's cue
    // points and texts are for the other formats.
    if (!ReadWaveMetadata(fd, path, input.markers, input.metadata)) {
        if (!ReadAiffMetadata(fd, path, input.markers, input.metadata)) {
            input.markers = ReadMarkers(file.get());
        }
        for (int type = SF_STR_FIRST; type <= SF_STR_LAST; ++type) {
            if (const char* text = sf_get_string(file.get(), type)) {
                input.metadata.strings.emplace_back(type, text);
            }
        }
    }
    if (layout.haveData && (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16 &&
        IsPcm16(fd, path, layout, info.channels)) {
        input.inPlaceOffset = static_cast<int64_t>(layout.data.offset);
    }
    input.fd = fd;
    input.file = std::make_shared<OpenSamples>(OpenSamples{std::move(file)});
    return input;
}

} // namespace audiofile
