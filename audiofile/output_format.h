// The formats a result is written in: the 16-bit PCM formats that libsndfile
// writes, told by the output file's extension, and what each of them keeps.
#pragma once

#include <string>
#include <vector>

namespace audiofile {

struct OutputFormat {
    int format;        // libsndfile major format | 16-bit PCM
    std::string name;  // "WAV", "FLAC", ...
    bool keepsMarkers; // the format stores cue points
};

// The WAV that a stream (standard output, a FIFO without an extension) takes.
OutputFormat WavStreamFormat();

// The extension of a file name in lower case; "" when it has none.
std::string FileExtension(const std::string& path);

// The format of a file name's extension (wav, flac, aiff/aif, au/snd, caf,
// w64, rf64, ...). Throws FileError naming the formats there are when the
// extension names none, or one that is not offered. The formats audiofile
// writes itself (WAV) are told without libsndfile.
OutputFormat OutputFormatFor(const std::string& path);

// The same told by libsndfile's enumeration of its formats alone, for every
// extension; OutputFormatFor answers the same.
OutputFormat LibsndfileOutputFormatFor(const std::string& path);

// The extensions OutputFormatFor answers without libsndfile.
std::vector<std::string> OwnOutputExtensions();

// The format's text fields are Vorbis comments: UTF-8 only.
bool StoresUtf8Only(int format);

bool IsWavFormat(int format);

} // namespace audiofile
