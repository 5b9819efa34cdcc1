#include "cli/host/audio_output.h"

#include "audiofile/format_limits.h"
#include "audiofile/label_table.h"
#include "audiofile/marker_sequence.h"
#include "audiofile/output_format.h"
#include "audiofile/pcm_wav_around.h"
#include "audiofile/pcm_wav_stream.h"
#include "audiofile/wav_layout.h"
#include "audiofile/wave_chunks.h"
#include "cli/cli_error.h"
#include "cli/host/document_stream.h"
#include "cli/host/file_failure.h"
#include "outfile/early_writeback.h"
#include "outfile/write_fully.h"
#include "standin/progress/progress_display.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <vector>

namespace cli {

namespace {

// The markers a result holds: the document's own, then the labels of a run
// given as markers (--markers), read where each is kept: a run of a million
// steps holds no copy of its labels' names.
class ResultMarkers final : public audiofile::MarkerSequence {
  public:
    // `labels` (may be null) outlives the view.
    ResultMarkers(const standin::Document& document, const audiofile::LabelTable* labels)
        : own_(document.markers), labels_(labels) {}
    size_t Count() const override { return own_.size() + (labels_ ? labels_->Size() : 0); }
    // A label's frame as a marker holds it (32 bits, as the host's are).
    int32_t Frame(size_t i) const override {
        return i < own_.size() ? own_[i].frame
                               : static_cast<int32_t>(labels_->First(i - own_.size()));
    }
    std::string_view Name(size_t i) const override {
        return i < own_.size() ? std::string_view(own_[i].name)
                               : std::string_view(labels_->Text(i - own_.size()));
    }
    uint32_t Id(size_t i) const override { return i < own_.size() ? own_[i].id : 0; }

  private:
    const std::vector<standin::Marker>& own_;
    const audiofile::LabelTable* labels_;
};

// Says in one line what of the --into file the result does not carry, and in
// another which of the result's markers (the input's or the run's) it cannot hold.
void WarnNotCarried(const std::string& what, const std::string& formatName,
                    const std::string& source, const audiofile::NotCarried& lost) {
    const auto list = [](const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items) {
            text += (text.empty() ? "" : ", ") + item;
        }
        return text;
    };
    if (!lost.carried.empty()) {
        std::fprintf(stderr, "cvnsyn: warning: %s: %s cannot carry from %s: %s; not written\n",
                     what.c_str(), formatName.c_str(), source.c_str(), list(lost.carried).c_str());
    }
    if (!lost.markers.empty()) {
        std::fprintf(stderr, "cvnsyn: warning: %s: of the result's markers, %s cannot hold %s\n",
                     what.c_str(), formatName.c_str(), list(lost.markers).c_str());
    }
}

// A WAV keeps every marker, but libsndfile reads none of one holding more
// than it reads.
void WarnWavMarkers(const std::string& what, const audiofile::MarkerSequence& markers) {
    if (markers.Count() > audiofile::kLibsndfileMaxCues) {
        std::fprintf(stderr,
                     "cvnsyn: warning: %s: its %zu markers are written, but libsndfile (and the "
                     "programs built on it) reads none of a WAV's markers past %zu\n",
                     what.c_str(), markers.Count(), audiofile::kLibsndfileMaxCues);
    }
}

// What a WAV result leaves out of what the --into file carried, and of its
// markers what libsndfile will not read.
void WarnWavLosses(const std::string& what, const audiofile::OutputFormat& format,
                   const audiofile::CarriedMetadata& carried,
                   const audiofile::MarkerSequence& markers) {
    WarnNotCarried(what, format.name, carried.source, {audiofile::WaveNotCarried(carried), {}});
    WarnWavMarkers(what, markers);
}

// Where a WAV goes and what went out so far, for the message when it stops
// early.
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
    throw CliError{
        audiofile::StoppedWavMessage(error, sent.what, sent.stream, sent.written, sent.total),
        error == EINTR ? kExitInterrupted : kExitBadInput};
}

// The document written as a WAV file in one pass onto `fd`, even one that
// cannot seek (standard output), with the result's markers and what the
// --into file carried; `what` names it in messages. On a `stream` a Ctrl-C
// stops the writing between pieces (CliError with kExitInterrupted, saying
// how much went out).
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

} // namespace

OutputFile::OutputFile(const std::string& path) : path_(path) {
    if (ToStandardOutput()) {
        if (isatty(STDOUT_FILENO)) {
            throw CliError{"standard output is a terminal; give -o a file name, or redirect it"};
        }
        std::signal(SIGPIPE, SIG_IGN); // a reader that goes away is an error, not death
        format_ = audiofile::WavStreamFormat();
        return;
    }
    ThrowIfFailed(outfile::ResolveOutputTarget(path, &target_));
    if (target_.kind == outfile::OutputKind::Stream && audiofile::FileExtension(path).empty()) {
        format_ = audiofile::WavStreamFormat();
    } else {
        format_ = audiofile::OutputFormatFor(path);
    }
    outfile::SetSignalNote("\ncvnsyn: interrupted; nothing written\n");
    ThrowIfFailed(outfile::CreateReplacementFile(target_.folder, ".cvnsyn-", path, &temporary_));
}

OutputFile::~OutputFile() {
    Discard();
}

void OutputFile::Discard() {
    file_.Close();
    outfile::RemoveReplacementFile(&temporary_);
    lock_.reset();
    target_.locked = false;
}

void OutputFile::Open(uint32_t sampleRate, int32_t channels) {
    const std::string what = ToStandardOutput() ? std::string("standard output") : path_;
    audiofile::CheckFormatHolds(format_.format, format_.name, sampleRate, channels, what);
    if (!ToStandardOutput() && !audiofile::IsWavFormat(format_.format)) {
        file_.Open(temporary_.fd, sampleRate, channels, format_, what); // a WAV: WriteWavStream
    }
}

void OutputFile::HoldSamplesOf(standin::Document* document, bool memory) {
    // Only a file that is renamed into place: one written in place or
    // streamed is copied from a complete temporary file, and only the WAV
    // writer lays its header out ahead of the samples (libsndfile writes
    // every other format itself).
    if (ToStandardOutput() || target_.kind != outfile::OutputKind::Replace ||
        !audiofile::IsWavFormat(format_.format) || !document->samples.empty() || holds_) {
        return;
    }
    const int fd = fcntl(temporary_.fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        return; // the document keeps a file of its own
    }
    document->samples.UseTemporaryFile(fd, audiofile::kPcmWavHeadBytes, memory);
    holds_ = true;
}

// The samples already in place in the output's file, after room for its
// header: the header and the chunks go around them. False when they are not
// (kept in memory, or moved by edits), for the file to be written whole.
bool OutputFile::WriteAroundHeldSamples(const standin::Document& document) {
    const std::vector<standin::Extent>& extents = document.samples.Extents();
    if (!holds_ || document.samples.Temporary().InMemory() || extents.size() != 1 ||
        extents[0].kind != standin::Extent::Kind::Temporary ||
        extents[0].byteOffset != audiofile::kPcmWavHeadBytes ||
        extents[0].count != static_cast<int64_t>(document.samples.size())) {
        return false;
    }
    const uint64_t dataBytes = static_cast<uint64_t>(document.samples.size()) * 2;
    return audiofile::WritePcmWavAround(temporary_.fd, document.context.sampleRate,
                                        static_cast<uint32_t>(document.context.channels), dataBytes,
                                        ResultMarkers(document, addedMarkers_), carried_, path_);
}

void OutputFile::Write(const standin::Document& document) {
    if (ToStandardOutput()) {
        const ResultMarkers markers(document, addedMarkers_);
        WarnWavLosses("standard output", format_, carried_, markers);
        WriteWavStream(STDOUT_FILENO, document, markers, carried_, "standard output", true);
        written_ = true;
        return;
    }
    const uint64_t dataBytes = static_cast<uint64_t>(document.samples.size()) * 2;
    if (audiofile::IsWavFormat(format_.format)) {
        const ResultMarkers markers(document, addedMarkers_);
        audiofile::CheckFormatSize(format_.format, format_.name, dataBytes,
                                   audiofile::WaveMetadataBytes(markers, carried_), path_);
        WarnWavLosses(path_, format_, carried_, markers);
        if (!WriteAroundHeldSamples(document)) {
            if (holds_ && !document.samples.Temporary().InMemory()) {
                // The samples are in the file, out of order: the result goes
                // into a new one.
                outfile::ReplacementFile fresh;
                ThrowIfFailed(
                    outfile::CreateReplacementFile(target_.folder, ".cvnsyn-", path_, &fresh));
                outfile::RemoveReplacementFile(&temporary_);
                temporary_ = fresh;
                holds_ = false;
            }
            WriteWavStream(temporary_.fd, document, markers, carried_, path_, false);
        }
    } else {
        WriteWithLibsndfile(document, dataBytes);
    }
    audiofile::CheckWrittenHeader(temporary_.fd, format_.format, document.context.sampleRate,
                                  document.context.channels, standin::FrameCount(&document), path_);
    written_ = true;
}

void OutputFile::WriteWithLibsndfile(const standin::Document& document, uint64_t dataBytes) {
    if (!file_.IsOpen()) {
        throw CliError{path_ + ": not open"};
    }
    const ResultMarkers markers(document, addedMarkers_);
    audiofile::CheckFormatSize(format_.format, format_.name, dataBytes,
                               audiofile::MarkerBytes(format_, markers.Count()), path_);
    WarnNotCarried(path_, format_.name, carried_.source, file_.Carry(markers, carried_));
    StreamSamples(document, [this](const int16_t* samples, size_t count) {
        file_.Write(samples, count, path_);
    });
    const std::string closed = file_.Close();
    if (!closed.empty()) {
        throw CliError{path_ + ": " + closed};
    }
}

void OutputFile::HoldLock(std::unique_ptr<outfile::FileLock> lock) {
    lock_ = std::move(lock);
    target_.locked = lock_ != nullptr && lock_->Descriptor() >= 0;
}

void OutputFile::Commit() {
    if (ToStandardOutput() || !written_) {
        return;
    }
    const outfile::FileResult placed =
        outfile::PlaceOutput(target_, &temporary_, standin::ProgressInterrupted);
    lock_.reset();
    target_.locked = false;
    ThrowIfFailed(placed);
}

} // namespace cli
