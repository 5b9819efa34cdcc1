#include "cli/audio_output.h"

#include "cli/cli_error.h"
#include "cli/document_stream.h"
#include "cli/format_limits.h"
#include "cli/wav_stream.h"
#include "standin/ui/progress_display.h"

#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace cli {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Extension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    return Lower(path.substr(dot + 1));
}

// The formats whose cue points libsndfile writes.
bool KeepsMarkers(int major) {
    return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_AIFF;
}

std::vector<unsigned char> CueRecord(const std::vector<standin::Marker>& markers) {
    std::vector<SF_CUE_POINT> points;
    for (const standin::Marker& marker : markers) {
        if (marker.frame < 0) {
            continue;
        }
        SF_CUE_POINT point = {};
        point.indx = static_cast<int32_t>(points.size() + 1);
        point.position = static_cast<uint32_t>(marker.frame);
        point.fcc_chunk = 0x61746164; // "data", little-endian
        point.sample_offset = static_cast<uint32_t>(marker.frame);
        std::snprintf(point.name, sizeof point.name, "%s", marker.name.c_str());
        points.push_back(point);
    }
    const uint32_t count = static_cast<uint32_t>(points.size());
    std::vector<unsigned char> record(sizeof count + points.size() * sizeof(SF_CUE_POINT));
    std::memcpy(record.data(), &count, sizeof count);
    if (!points.empty()) {
        std::memcpy(record.data() + sizeof count, points.data(),
                    points.size() * sizeof(SF_CUE_POINT));
    }
    return record;
}

} // namespace

OutputFormat OutputFormatFor(const std::string& path) {
    std::string extension = Extension(path);
    if (extension == "aif") {
        extension = "aiff";
    } else if (extension == "snd") {
        extension = "au";
    }
    int count = 0;
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
    std::string known;
    for (int i = 0; i < count; ++i) {
        SF_FORMAT_INFO info = {};
        info.format = i;
        sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info);
        SF_INFO probe = {};
        probe.samplerate = 44100;
        probe.channels = 1;
        probe.format = info.format | SF_FORMAT_PCM_16;
        if (info.extension == nullptr || !sf_format_check(&probe)) {
            continue;
        }
        if (extension == info.extension) {
            const std::string name = info.name != nullptr ? info.name : info.extension;
            return {probe.format, name.substr(0, name.find(' ')), KeepsMarkers(info.format)};
        }
        if (known.find(std::string(info.extension) + ",") == std::string::npos) {
            known += std::string(info.extension) + ", ";
        }
    }
    if (extension.empty()) {
        throw CliError{path + ": no extension to tell the format by (" + known + "or - for a WAV " +
                       "stream on standard output)"};
    }
    throw CliError{path + ": '." + extension + "' is not a format written as 16-bit PCM (" + known +
                   "aif)"};
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
    if (ToStandardOutput()) {
        if (isatty(STDOUT_FILENO)) {
            throw CliError{"standard output is a terminal; give -o a file name, or redirect it"};
        }
        std::signal(SIGPIPE, SIG_IGN); // a reader that goes away is an error, not death
        format_ = {SF_FORMAT_WAV | SF_FORMAT_PCM_16, "WAV", true};
        return;
    }
    target_ = ResolveOutputTarget(path);
    if (target_.kind == OutputKind::Stream && Extension(path).empty()) {
        format_ = {SF_FORMAT_WAV | SF_FORMAT_PCM_16, "WAV", true};
    } else {
        format_ = OutputFormatFor(path);
    }
    temporary_ = CreateTemporaryFile(target_.folder, path);
}

OutputFile::~OutputFile() {
    Discard();
}

void OutputFile::Discard() {
    if (file_ != nullptr) {
        sf_close(file_);
        file_ = nullptr;
    }
    RemoveTemporaryFile(temporary_);
}

void OutputFile::Open(uint32_t sampleRate, int32_t channels) {
    const std::string what = ToStandardOutput() ? std::string("standard output") : path_;
    const std::string audio =
        std::to_string(sampleRate) + " Hz " + (channels == 1 ? "mono" : "stereo") + " 16-bit audio";
    CheckFormatHolds(format_.format, format_.name, sampleRate, channels, what);
    SF_INFO info = {};
    info.samplerate = static_cast<int>(sampleRate);
    info.channels = channels;
    info.format = format_.format;
    if (ToStandardOutput()) {
        return;
    }
    file_ = sf_open_fd(temporary_.fd, SFM_WRITE, &info, SF_FALSE);
    if (file_ == nullptr) {
        throw CliError{what + ": " + format_.name + " cannot hold " + audio + " (" +
                       sf_strerror(nullptr) + ")"};
    }
}

void OutputFile::Write(const standin::Document& document) {
    if (ToStandardOutput()) {
        WriteWavStream(STDOUT_FILENO, document);
        written_ = true;
        return;
    }
    if (file_ == nullptr) {
        throw CliError{path_ + ": not open"};
    }
    const uint64_t cueBytes =
        format_.keepsMarkers ? 12 + 24 * static_cast<uint64_t>(document.markers.size()) : 0;
    CheckFormatSize(format_.format, format_.name,
                    static_cast<uint64_t>(document.samples.size()) * 2, cueBytes, path_);
    if (!document.markers.empty()) {
        if (format_.keepsMarkers) {
            std::vector<unsigned char> cues = CueRecord(document.markers);
            sf_command(file_, SFC_SET_CUE, cues.data(), static_cast<int>(cues.size()));
        } else {
            std::fprintf(stderr, "cvnsyn: %s files keep no markers; %zu marker(s) not written\n",
                         format_.name.c_str(), document.markers.size());
        }
    }
    WriteFrames(file_, format_.format, document, path_);
    const int closed = sf_close(file_);
    file_ = nullptr;
    if (closed != 0) {
        throw CliError{path_ + ": " + sf_error_number(closed)};
    }
    CheckWrittenHeader(temporary_.fd, format_.format, document.context.sampleRate,
                       document.context.channels, standin::FrameCount(&document), path_);
    written_ = true;
}

void OutputFile::Commit() {
    if (ToStandardOutput() || !written_) {
        return;
    }
    PlaceOutput(target_, temporary_, standin::ProgressInterrupted);
}

} // namespace cli
