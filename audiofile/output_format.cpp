/*
 * Chooses the output format from a path's extension. OutputFormatFor tries the table of own
 * formats first and enumerates libsndfile's major formats only when that has no match. The
 * enumeration considers only formats that accept 16-bit PCM and gathers their extensions as it
 * goes, so that the error for an unmatched path can list them.
 */
#include "audiofile/output_format.h"

#include "audiofile/file_error.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace audiofile {

namespace {

// The formats whose cue points libsndfile writes.
bool KeepsMarkers(int major) {
    return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_AIFF;
}

// A format whose writer opens files of its own by name (Sound Designer II's
// resource fork, "._NAME", even when it writes to a descriptor): nothing but
// the output's temporary file may be touched, so it is not offered.
bool WritesBesideTheFile(int major) {
    return major == SF_FORMAT_SD2;
}

// The formats audiofile writes itself, by their extension: told without
// asking libsndfile (which a run then need not load), as its enumeration
// tells them (LibsndfileOutputFormatFor).
struct OwnFormat {
    const char* extension;
    int format;
    const char* name;
    bool keepsMarkers;
};
constexpr OwnFormat kOwnFormats[] = {
    {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, "WAV", true}, // audiofile/pcm_wav_stream.h
};

// libsndfile lists one extension for each major format, so these two other spellings are mapped to
// the listed one before any comparison.
std::string CanonicalExtension(const std::string& path) {
    std::string extension = FileExtension(path);
    if (extension == "aif") {
        extension = "aiff";
    } else if (extension == "snd") {
        extension = "au";
    }
    return extension;
}

} // namespace

OutputFormat WavStreamFormat() {
    return {SF_FORMAT_WAV | SF_FORMAT_PCM_16, "WAV", true};
}

std::string FileExtension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "a.b/take" has no extension, while
    // "a.b/take.WAV" gives "wav".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string extension = path.substr(dot + 1);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values that
    // a plain char may hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::vector<std::string> OwnOutputExtensions() {
    std::vector<std::string> extensions;
    for (const OwnFormat& own : kOwnFormats) {
        extensions.push_back(own.extension);
    }
    return extensions;
}

OutputFormat OutputFormatFor(const std::string& path) {
    const std::string extension = CanonicalExtension(path);
    for (const OwnFormat& own : kOwnFormats) {
        if (extension == own.extension) {
            return {own.format, own.name, own.keepsMarkers};
        }
    }
    return LibsndfileOutputFormatFor(path);
}

OutputFormat LibsndfileOutputFormatFor(const std::string& path) {
    const std::string extension = CanonicalExtension(path);
    int count = 0;
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
    std::string known;
    for (int i = 0; i < count; ++i) {
        SF_FORMAT_INFO info = {};
        // The index goes in through `format`, and the call replaces it with the code of the major
        // format.
        info.format = i;
        sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info);
        SF_INFO probe = {};
        probe.samplerate = 44100;
        probe.channels = 1;
        probe.format = info.format | SF_FORMAT_PCM_16;
        if (info.extension == nullptr || !sf_format_check(&probe)) {
            continue;
        }
        // Tested before the match below, so that asking for such a format throws its own message,
        // and otherwise it stays out of the list of known extensions.
        if (WritesBesideTheFile(info.format)) {
            if (extension == info.extension) {
                throw FileError{path + ": '." + extension + "' is not offered: libsndfile's " +
                                "writer of it opens files of its own by name beside the output"};
            }
            continue;
        }
        if (extension == info.extension) {
            const std::string name = info.name != nullptr ? info.name : info.extension;
            // The name is cut at its first space, so "WAV (Microsoft)" becomes "WAV"; without a
            // space, find gives npos and the whole name stays.
            return {probe.format, name.substr(0, name.find(' ')), KeepsMarkers(info.format)};
        }
        // Major formats may share an extension, as WAV and WAVEX do, and it is listed once. The
        // comma keeps "aif" from being found within "aiff".
        if (known.find(std::string(info.extension) + ",") == std::string::npos) {
            known += std::string(info.extension) + ", ";
        }
    }
    if (extension.empty()) {
        throw FileError{path + ": no extension to tell the format by (" + known +
                        "or - for a WAV stream on standard output)"};
    }
    // The list ends with "aif" because that spelling is an alias from CanonicalExtension, which
    // the enumeration does not supply.
    throw FileError{path + ": '." + extension + "' is not a format written as 16-bit PCM (" +
                    known + "aif)"};
}

// Both hold their text as Vorbis comments, which are defined as UTF-8.
bool StoresUtf8Only(int format) {
    const int major = format & SF_FORMAT_TYPEMASK;
    return major == SF_FORMAT_FLAC || major == SF_FORMAT_OGG;
}

bool IsWavFormat(int format) {
    return (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV;
}

} // namespace audiofile
