/*
 * Wraps a document and an audio file as the same kind of SampleSource, whose read function takes
 * positions in frames and reports failures as CliError.
 */
#include "cli/sample_source.h"

#include "cli/cli_error.h"
#include "cli/file_failure.h"
#include "audiofile/file_error.h"
#include "standin/kernel/sample_store.h"

namespace cli {

// Channels must not be 0, as the sample count is divided by it: 96000 stereo samples are 48000
// frames.
SampleSource DocumentSamples(const standin::Document& document, const std::string& name) {
    SampleSource source;
    source.sampleRate = document.context.sampleRate;
    source.channels = document.context.channels;
    source.frames = static_cast<int64_t>(document.samples.size()) / document.context.channels;
    source.name = name;
    const int64_t channels = source.channels;
    // Frames become samples here: in stereo, 50 frames from 100 are 100 samples from 200.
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
    try {
        // The file locked, whatever becomes of its name.
        file_ = std::make_unique<audiofile::FileSamples>(path, lock_.Descriptor());
    } catch (const audiofile::FileError& error) {
        throw CliError{error.message};
    }
    source_ = file_->Source();
    // Calls the file's own source, since source_.read is this very function and would call itself.
    source_.read = [this](int64_t first, int64_t count, int16_t* samples) {
        try {
            file_->Source().read(first, count, samples);
        } catch (const audiofile::FileError& error) {
            throw CliError{error.message};
        }
    };
}

} // namespace cli
