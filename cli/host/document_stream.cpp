/*
 * Fills a document with an audio file's samples and reads them back out as blocks in order or as
 * frames by position. Loading either attaches the open input file as a source read on demand or
 * decodes it in blocks into the document's own storage; the readers work alike after both. An
 * audiofile::FileError from a read in place becomes a StorageError inside the document, and the
 * readers turn that into the CliError that ends a run.
 */
#include "cli/host/document_stream.h"

#include "audiofile/decode_samples.h"
#include "audiofile/file_error.h"
#include "audiofile/in_place_samples.h"
#include "cli/cli_error.h"

#include <memory>
#include <string>
#include <vector>

namespace cli {

namespace {

// The input file's samples read in place, under the file's lock (when it took
// one) for as long as they are read, released after the file is closed.
class InputFileSource : public standin::SampleSource {
  public:
    InputFileSource(std::unique_ptr<audiofile::InPlaceSamples> file,
                    std::unique_ptr<outfile::FileLock> lock)
        : lock_(std::move(lock)), file_(std::move(file)) {}

    void Read(int64_t byteOffset, int16_t* samples, size_t count) const override {
        try {
            file_->Read(byteOffset, samples, count);
        } catch (const audiofile::FileError& error) {
            throw standin::StorageError(error.message);
        }
    }

  private:
    // Declared before file_, since members are destroyed in reverse order: the file goes first and
    // the lock last.
    std::unique_ptr<outfile::FileLock> lock_;
    std::unique_ptr<audiofile::InPlaceSamples> file_;
};

} // namespace

void LoadSamples(const std::string& path, const audiofile::AudioInput& input,
                 standin::Document* document, std::unique_ptr<outfile::FileLock> lock,
                 bool inPlace) {
    // Counts samples over the channels together: 1000 stereo frames are 2000 units.
    const int64_t units = input.frames * input.channels;
    if (input.inPlaceOffset >= 0 && inPlace) {
        // A null result falls through to decoding. The lock is moved only inside this branch, so
        // otherwise the parameter still holds it until the function returns.
        if (std::unique_ptr<audiofile::InPlaceSamples> file =
                audiofile::InPlaceSamples::Open(input.fd, path)) {
            document->samples.AppendSource(
                std::make_shared<InputFileSource>(std::move(file), std::move(lock)),
                input.inPlaceOffset, units);
            standin::SamplesReplaced(document);
            return;
        }
    }
    try {
        audiofile::DecodeSamples(path, input, [document](const int16_t* samples, size_t count) {
            // Translated inside the callback because the handler around DecodeSamples takes only
            // FileError.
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

void GiveMarkers(std::vector<audiofile::Marker> markers, standin::Document* document) {
    // Markers the document already had are replaced, not merged with the new ones.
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
    // With 6 channels a block is 131072 - 2 = 131070 samples. A shorter document gets a buffer of
    // just its own size, and an empty one never reaches the sink.
    std::vector<int16_t> buffer(static_cast<size_t>(total < block ? total : block));
    for (int64_t first = 0; first < total; first += block) {
        // The last block is what remains: 300000 stereo samples go out as 131072, 131072 and
        // 37856.
        const int64_t count = total - first < block ? total - first : block;
        try {
            document.samples.Read(first, count, buffer.data());
        } catch (const standin::StorageError& error) {
            throw CliError{error.what()};
        }
        sink(buffer.data(), static_cast<size_t>(count));
    }
}

audiofile::SampleSource DocumentSamples(const standin::Document& document,
                                        const std::string& name) {
    audiofile::SampleSource source;
    source.sampleRate = document.context.sampleRate;
    source.channels = document.context.channels;
    source.frames = static_cast<int64_t>(document.samples.size()) / document.context.channels;
    source.name = name;
    const int64_t channels = source.channels;
    // Positions and counts arrive in frames and the storage counts samples, so frame 10 of a
    // stereo document is read from sample 20.
    source.read = [&document, channels](int64_t first, int64_t count, int16_t* samples) {
        try {
            document.samples.Read(first * channels, count * channels, samples);
        } catch (const standin::StorageError& error) {
            throw CliError{error.what()};
        }
    };
    return source;
}

} // namespace cli
