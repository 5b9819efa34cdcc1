#include "cli/sample_source.h"

#include "cli/cli_error.h"
#include "cli/file_failure.h"
#include "standin/kernel/sample_store.h"

#include <fcntl.h>

namespace cli {

SampleSource DocumentSamples(const standin::Document& document, const std::string& name) {
    SampleSource source;
    source.sampleRate = document.context.sampleRate;
    source.channels = document.context.channels;
    source.frames = static_cast<int64_t>(document.samples.size()) / document.context.channels;
    source.name = name;
    const int64_t channels = source.channels;
    source.read = [&document, channels](int64_t first, int64_t count, int16_t* samples) {
        try {
            document.samples.Read(first * channels, count * channels, samples);
        } catch (const standin::StorageError& error) {
            throw CliError{error.what()};
        }
    };
    return source;
}

AudioFileSamples::AudioFileSamples(const std::string& path) {
    ThrowIfFailed(lock_.AcquireFile(path, outfile::FileUse::Read));
    SF_INFO info{};
    if (lock_.Descriptor() >= 0) {
        // The file locked, whatever becomes of its name.
        const int fd = fcntl(lock_.Descriptor(), F_DUPFD_CLOEXEC, 0);
        file_.reset(fd >= 0 ? sf_open_fd(fd, SFM_READ, &info, SF_TRUE) : nullptr);
    } else {
        file_.reset(sf_open(path.c_str(), SFM_READ, &info));
    }
    if (file_ == nullptr) {
        throw CliError{"cannot read " + path + ": " + sf_strerror(nullptr)};
    }
    if (info.samplerate <= 0 || info.channels <= 0) {
        throw CliError{path + " holds no audio"};
    }
    sf_command(file_.get(), SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    source_.sampleRate = static_cast<uint32_t>(info.samplerate);
    source_.channels = info.channels;
    source_.frames = info.frames;
    source_.name = path;
    source_.read = [this, path](int64_t first, int64_t count, int16_t* samples) {
        if (first != position_ && sf_seek(file_.get(), first, SEEK_SET) != first) {
            throw CliError{path +
                           " cannot be read out of order (a pipe?): " + sf_strerror(file_.get())};
        }
        const sf_count_t got = sf_readf_short(file_.get(), samples, count);
        position_ = first + got;
        if (got != count) {
            throw CliError{path + " ends early or cannot be read: " + sf_strerror(file_.get())};
        }
    };
}

} // namespace cli
