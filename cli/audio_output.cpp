#include "cli/audio_output.h"

#include "cli/cli_error.h"
#include "cli/document_stream.h"
#include "cli/file_failure.h"
#include "audiofile/label_table.h"
#include "cli/result_markers.h"
#include "audiofile/file_error.h"
#include "audiofile/format_limits.h"
#include "audiofile/output_format.h"
#include "audiofile/wav_layout.h"
#include "audiofile/wave_chunks.h"
#include "cli/wav_stream.h"
#include "standin/progress/progress_display.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

namespace cli {

namespace {

// Says in one line what of the --into file the result does not carry.
void WarnNotCarried(const std::string& what, const std::string& formatName,
                    const audiofile::CarriedMetadata& carried,
                    const std::vector<std::string>& notCarried,
                    const std::vector<std::string>& markersNotKept = {}) {
    std::vector<std::string> all = carried.dropped;
    for (const audiofile::RiffChunk& chunk : carried.positioned) {
        all.push_back("the chunk '" + chunk.id +
                      "' (positions in the audio, which this run could not move)");
    }
    all.insert(all.end(), notCarried.begin(), notCarried.end());
    const auto list = [](const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items) {
            text += (text.empty() ? "" : ", ") + item;
        }
        return text;
    };
    if (!all.empty()) {
        std::fprintf(stderr, "cvnsyn: warning: %s: %s cannot carry from %s: %s; not written\n",
                     what.c_str(), formatName.c_str(), carried.source.c_str(), list(all).c_str());
    }
    // The markers are the result's, whether the input or the run made them.
    if (!markersNotKept.empty()) {
        std::fprintf(stderr, "cvnsyn: warning: %s: of the result's markers, %s cannot hold %s\n",
                     what.c_str(), formatName.c_str(), list(markersNotKept).c_str());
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

// The format of the file name's extension, its errors in cvnsyn's words.
audiofile::OutputFormat FormatOf(const std::string& path) {
    // The library's FileError becomes a CliError here, so a refused extension ends the run like
    // other bad input, with the exit status 2 that CliError has by default.
    try {
        return audiofile::OutputFormatFor(path);
    } catch (const audiofile::FileError& error) {
        throw CliError{error.message};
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
        format_ = FormatOf(path);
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
    const std::string audio =
        std::to_string(sampleRate) + " Hz " + (channels == 1 ? "mono" : "stereo") + " 16-bit audio";
    audiofile::CheckFormatHolds(format_.format, format_.name, sampleRate, channels, what);
    if (ToStandardOutput() || audiofile::IsWavFormat(format_.format)) {
        return; // written in one pass by WriteWavStream
    }
    std::string reason;
    if (!file_.Open(temporary_.fd, sampleRate, channels, format_, &reason)) {
        throw CliError{what + ": " + format_.name + " cannot hold " + audio + " (" + reason + ")"};
    }
}

namespace {

// The bytes of a 16-bit PCM WAV file before its samples (wav_layout.h).
constexpr int64_t kWavHeadBytes = 44;

// Writes all of `bytes` at `offset`; the error number, or 0.
int WriteAt(int fd, const unsigned char* bytes, size_t count, int64_t offset) {
    while (count > 0) {
        const ssize_t done = pwrite(fd, bytes, count, static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return done < 0 ? errno : EIO;
        }
        bytes += done;
        offset += done;
        count -= static_cast<size_t>(done);
    }
    return 0;
}

} // namespace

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
    document->samples.UseTemporaryFile(fd, kWavHeadBytes, memory);
    holds_ = true;
}

// The samples already in place in the output's file, after room for its
// header: the header and the chunks go around them. False when they are not
// (kept in memory, or moved by edits), for the file to be written whole.
bool OutputFile::WriteAroundHeldSamples(const standin::Document& document) {
    const std::vector<standin::Extent>& extents = document.samples.Extents();
    if (!holds_ || document.samples.Temporary().InMemory() || extents.size() != 1 ||
        extents[0].kind != standin::Extent::Kind::Temporary ||
        extents[0].byteOffset != kWavHeadBytes ||
        extents[0].count != static_cast<int64_t>(document.samples.size())) {
        return false;
    }
    const uint64_t dataBytes = static_cast<uint64_t>(document.samples.size()) * 2;
    const ResultMarkers markers(document, addedMarkers_);
    audiofile::PcmWavLayout layout;
    if (!audiofile::LayOutPcmWavChunksAfter(
            document.context.sampleRate, static_cast<uint32_t>(document.context.channels),
            dataBytes, audiofile::WaveMetadataBytes(markers, carried_), &layout) ||
        static_cast<int64_t>(layout.head.size()) != kWavHeadBytes) {
        return false;
    }
    int64_t chunksAt = kWavHeadBytes + static_cast<int64_t>(dataBytes);
    int error = WriteAt(temporary_.fd, layout.head.data(), layout.head.size(), 0);
    if (error == 0) {
        audiofile::WriteWaveMetadata(
            markers, carried_, [this, &error, &chunksAt](const unsigned char* bytes, size_t count) {
                if (error == 0) {
                    error = WriteAt(temporary_.fd, bytes, count, chunksAt);
                    chunksAt += static_cast<int64_t>(count);
                }
            });
    }
    if (error == 0 && ftruncate(temporary_.fd, static_cast<off_t>(layout.fileBytes)) != 0) {
        error = errno;
    }
    if (error != 0) {
        throw CliError{"cannot write " + path_ + ": " + std::strerror(error)};
    }
    return true;
}

void OutputFile::Write(const standin::Document& document) {
    if (ToStandardOutput()) {
        WarnNotCarried("standard output", format_.name, carried_,
                       audiofile::WaveNotCarried(carried_));
        const ResultMarkers markers(document, addedMarkers_);
        WarnWavMarkers("standard output", markers);
        WriteWavStream(STDOUT_FILENO, document, markers, carried_, "standard output", true);
        written_ = true;
        return;
    }
    const uint64_t dataBytes = static_cast<uint64_t>(document.samples.size()) * 2;
    if (audiofile::IsWavFormat(format_.format)) {
        const ResultMarkers markers(document, addedMarkers_);
        audiofile::CheckFormatSize(format_.format, format_.name, dataBytes,
                                   audiofile::WaveMetadataBytes(markers, carried_), path_);
        WarnNotCarried(path_, format_.name, carried_, audiofile::WaveNotCarried(carried_));
        WarnWavMarkers(path_, markers);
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
    const uint64_t cueBytes =
        format_.keepsMarkers ? 12 + 24 * static_cast<uint64_t>(markers.Count()) : 0;
    audiofile::CheckFormatSize(format_.format, format_.name, dataBytes, cueBytes, path_);
    const audiofile::NotCarried lost = file_.Carry(markers, carried_);
    WarnNotCarried(path_, format_.name, carried_, lost.carried, lost.markers);
    StreamSamples(document, [this](const int16_t* samples, size_t count) {
        try {
            file_.Write(samples, count, path_);
        } catch (const audiofile::FileError& error) {
            throw CliError{error.message};
        }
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
