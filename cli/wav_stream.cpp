#include "cli/wav_stream.h"

#include "cli/cli_error.h"
#include "cli/document_stream.h"
#include "audiofile/pcm_wav_stream.h"
#include "outfile/early_writeback.h"
#include "outfile/write_fully.h"
#include "standin/progress/progress_display.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace cli {

namespace {

// Where the stream goes and what went out so far, for the message when it
// stops early.
struct StreamCount {
    std::string what;   // "standard output", or the file's name
    bool stream = true; // a Ctrl-C stops it; a file is finished, then discarded
    uint64_t written = 0;
    uint64_t total = 0;
    outfile::EarlyWriteback* writeback = nullptr; // for a file
};

// Stops at a Ctrl-C between pieces: what was sent is then said as it is.
void WriteAll(int fd, const unsigned char* bytes, size_t count, StreamCount& sent) {
    const int error = outfile::WriteFully(
        fd, bytes, count, sent.stream ? standin::ProgressInterrupted : nullptr, sent.written);
    if (error == 0) {
        if (sent.writeback != nullptr) {
            sent.writeback->Wrote(sent.written);
        }
        return;
    }
    const std::string part = std::to_string(sent.written) + " of " + std::to_string(sent.total) +
                             " bytes of the WAV " + (sent.stream ? "stream" : "file");
    if (error == EINTR) {
        throw CliError{"cancelled after " + part + " were written to " + sent.what,
                       kExitInterrupted};
    }
    throw CliError{"cannot write " + sent.what + ": " + std::strerror(error) + " (" + part +
                   " written)"};
}

} // namespace

void WriteWavStream(int fd, const standin::Document& document,
                    const audiofile::MarkerSequence& markers,
                    const audiofile::CarriedMetadata& metadata, const std::string& what,
                    bool stream) {
    const uint64_t dataBytes = static_cast<uint64_t>(document.samples.size()) * 2;
    StreamCount sent;
    sent.what = what;
    sent.stream = stream;
    outfile::EarlyWriteback writeback(fd);
    if (!stream) {
        sent.writeback = &writeback;
    }
    if (!audiofile::WritePcmWavStream(
            document.context.sampleRate, static_cast<uint32_t>(document.context.channels),
            dataBytes, markers, metadata, stream,
            [&document](const audiofile::SampleSink& sink) { StreamSamples(document, sink); },
            [fd, &sent](const unsigned char* bytes, size_t count) {
                WriteAll(fd, bytes, count, sent);
            },
            &sent.total)) {
        throw CliError{"the result is too large for a WAV file on " + what};
    }
}

} // namespace cli
