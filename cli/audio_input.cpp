/*
 * Opens an audio file, checks that it can be edited and gathers its rate, channel count, length,
 * format, markers and texts, leaving the samples undecoded behind an open libsndfile handle in the
 * result. The checks run from the descriptor to the handle to the reported format, and each
 * failure throws CliError with the path in front. Metadata comes from the file's own chunks where
 * a chunk reader accepts it, otherwise from libsndfile.
 */
#include "cli/audio_input.h"

#include "cli/aiff_chunks.h"
#include "cli/cli_error.h"
#include "cli/riff_lists.h"
#include "cli/wave_chunks.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace cli {

namespace {

// unique_ptr skips its deleter for null, so a failed open never reaches sf_close.
struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

// Cue points as libsndfile hands them over: a count, then that many points.
std::vector<standin::Marker> ReadMarkers(SNDFILE* file) {
    uint32_t count = 0;
    if (sf_command(file, SFC_GET_CUE_COUNT, &count, sizeof count) != SF_TRUE || count == 0) {
        return {};
    }
    // Two points of 280 bytes each need 4 + 2 * 280 = 564 bytes.
    const size_t bytes = sizeof(uint32_t) + count * sizeof(SF_CUE_POINT);
    std::vector<unsigned char> buffer(bytes);
    if (sf_command(file, SFC_GET_CUE, buffer.data(), static_cast<int>(bytes)) != SF_TRUE) {
        return {};
    }
    uint32_t got = 0;
    std::memcpy(&got, buffer.data(), sizeof got);
    std::vector<standin::Marker> markers;
    // Bounded by both counts: `got` is what was filled in, `count` what the buffer has room for.
    for (uint32_t i = 0; i < got && i < count; ++i) {
        SF_CUE_POINT point;
        std::memcpy(&point, buffer.data() + sizeof(uint32_t) + i * sizeof point, sizeof point);
        // Marker positions are int32_t, so a point past 2147483647 is dropped rather than wrapped
        // to a negative one.
        if (point.sample_offset > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
            continue;
        }
        point.name[sizeof point.name - 1] = '\0';
        standin::Marker marker{static_cast<int32_t>(point.sample_offset), point.name};
        marker.id = static_cast<uint32_t>(point.indx);
        markers.push_back(marker);
    }
    return markers;
}

} // namespace

AudioInput ReadAudioFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw CliError{path + ": " + std::strerror(errno)};
    }
    struct stat status = {};
    // Opening a folder read-only succeeds, so it has to be told apart here.
    if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        close(fd);
        throw CliError{path + ": is a folder"};
    }
    const std::string damaged = DamagedRiffList(fd);
    if (!damaged.empty()) {
        close(fd);
        throw CliError{path + ": " + damaged};
    }
    SF_INFO info = {};
    // SF_TRUE hands the descriptor to the handle: from here on a throw closes both through
    // SndfileCloser.
    SndfilePtr file(sf_open_fd(fd, SFM_READ, &info, SF_TRUE));
    if (!file) {
        close(fd);
        throw CliError{path + ": " + sf_strerror(nullptr)};
    }
    if (info.channels != 1 && info.channels != 2) {
        throw CliError{path + ": " + std::to_string(info.channels) +
                       " channels; only mono and stereo audio can be edited"};
    }
    if (info.samplerate <= 0) {
        throw CliError{path + ": no sample rate"};
    }
    // Keeps the interleaved sample count within int32_t: 2147483647 frames for mono, 1073741823
    // for stereo. The channel check above rules out a zero divisor.
    const sf_count_t limit = std::numeric_limits<int32_t>::max() / info.channels;
    if (info.frames < 0 || info.frames > limit) {
        throw CliError{path + ": too long to edit (at most " + std::to_string(limit) + " frames)"};
    }
    AudioInput input;
    input.sampleRate = static_cast<uint32_t>(info.samplerate);
    input.channels = info.channels;
    input.frames = info.frames;
    input.format = info.format;
    input.metadata.source = path;
    // A WAV's own chunks and an AIFF's markers, read here: libsndfile's cue
    // points and texts are for the other formats (and for a pipe, which
    // cannot be read twice).
    if (!ReadWaveMetadata(fd, path, input.markers, input.metadata)) {
        if (!ReadAiffMetadata(fd, path, input.markers, input.metadata)) {
            input.markers = ReadMarkers(file.get());
        }
        // Runs for an AIFF too, whose markers alone came from its chunks.
        for (int type = SF_STR_FIRST; type <= SF_STR_LAST; ++type) {
            if (const char* text = sf_get_string(file.get(), type)) {
                input.metadata.strings.emplace_back(type, text);
            }
        }
    }
    // Borrowed, not owned: it stays open only as long as `file`, whose last owner closes it.
    input.fd = fd;
    input.file = std::shared_ptr<SNDFILE>(file.release(), SndfileCloser());
    return input;
}

} // namespace cli
