/*
 * Opens an audio file and offers it as a source whose `read` function fetches a given run of
 * frames as 16-bit samples. The reads share one handle, its remembered position and one float
 * buffer, so they must not run at the same time.
 */
#include "audiofile/file_samples.h"

#include "audiofile/file_error.h"
#include "audiofile/float_samples.h"

#include <fcntl.h>
#include <sndfile.h>

#include <vector>

namespace audiofile {

struct FileSamples::File {
    SNDFILE* handle = nullptr;
    int64_t position = 0;
    bool floating = false;
    std::vector<float> floats; // a read's floating-point samples before conversion
    // `file_` is already built when the constructor's body runs, so a throw from there still
    // closes the handle.
    ~File() {
        if (handle != nullptr) {
            sf_close(handle);
        }
    }
};

// Defined here because the unique_ptr's deleter needs the complete File.
FileSamples::~FileSamples() = default;

FileSamples::FileSamples(const std::string& path, int fd) : file_(std::make_unique<File>()) {
    SF_INFO info{};
    if (fd >= 0) {
        // libsndfile closes the duplicate along with the handle. Both descriptors share one file
        // offset, so reads here move the caller's too.
        const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        file_->handle = own >= 0 ? sf_open_fd(own, SFM_READ, &info, SF_TRUE) : nullptr;
    } else {
        file_->handle = sf_open(path.c_str(), SFM_READ, &info);
    }
    if (file_->handle == nullptr) {
        throw FileError{"cannot read " + path + ": " + sf_strerror(nullptr)};
    }
    if (info.samplerate <= 0 || info.channels <= 0) {
        throw FileError{path + " holds no audio"};
    }
    file_->floating = IsFloatingPoint(info.format);
    source_.sampleRate = static_cast<uint32_t>(info.samplerate);
    source_.channels = info.channels;
    source_.frames = info.frames;
    source_.name = path;
    source_.read = [this, path](int64_t first, int64_t count, int16_t* samples) {
        // Seeks only when the request does not follow on from the last read, so input that cannot
        // seek still works when read in order.
        if (first != file_->position && sf_seek(file_->handle, first, SEEK_SET) != first) {
            throw FileError{
                path + " cannot be read out of order (a pipe?): " + sf_strerror(file_->handle)};
        }
        sf_count_t got = 0;
        if (file_->floating) {
            const size_t values = static_cast<size_t>(count * source_.channels);
            file_->floats.resize(values);
            got = sf_readf_float(file_->handle, file_->floats.data(), count);
            for (size_t i = 0; i < values; ++i) {
                samples[i] = SixteenBitsOf(file_->floats[i]);
            }
        } else {
            got = sf_readf_short(file_->handle, samples, count);
        }
        // Recorded before the check below, so that after a short read the position still matches
        // the handle.
        file_->position = first + got;
        if (got != count) {
            throw FileError{path + " ends early or cannot be read: " + sf_strerror(file_->handle)};
        }
    };
}

} // namespace audiofile
