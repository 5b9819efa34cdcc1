/*
 * Decides whether a libsndfile format can represent a given result, before writing and again on
 * the finished file. The checks made beforehand either compare against constants or write a tiny
 * file into a MemoryFile through libsndfile's virtual I/O, rewind it and open it for reading. The
 * check made afterwards reads the header back from the descriptor, by audiofile's own chunk walk
 * for a WAV and by libsndfile for the rest. The Check functions report failure by throwing
 * FileError, while the others answer with a value. Fitting AIFF markers is arithmetic alone and
 * touches no file.
 */
#include "audiofile/format_limits.h"

#include "audiofile/chunk_bytes.h"
#include "audiofile/file_error.h"
#include "audiofile/riff_layout.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace audiofile {

namespace {

// Room for a format's own header beside the data and the chunks we add.
constexpr uint64_t kHeaderAllowance = 1024;

// A PCM fmt chunk: tag, channels, rate, bytes a second, block, bits.
constexpr uint64_t kPcmFormatBytes = 16;
constexpr uint32_t kWavePcmTag = 1;

// A file in memory, for libsndfile's virtual I/O.
struct MemoryFile {
    std::vector<unsigned char> bytes;
    // May lie past the end of `bytes`: a read there gets nothing, and a write there first grows
    // the vector, filling the gap with zeros.
    sf_count_t position = 0;
};

sf_count_t MemoryLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
    MemoryFile& file = *static_cast<MemoryFile*>(user);
    // Any `whence` other than SEEK_SET and SEEK_CUR counts from the end, so offset -4 in a file of
    // 44 bytes gives 40.
    const sf_count_t base = whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? file.position
                                                 : static_cast<sf_count_t>(file.bytes.size());
    // A target before the start becomes 0 instead of an error; one past the end is kept as it is.
    file.position = std::max<sf_count_t>(0, base + offset);
    return file.position;
}

sf_count_t MemoryRead(void* to, sf_count_t count, void* user) {
    MemoryFile& file = *static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(file.bytes.size());
    // A short count tells libsndfile that the file ends: with 10 bytes held and the position at 8,
    // a request for 4 gets 2, and the next one gets 0.
    const sf_count_t available = file.position < size ? size - file.position : 0;
    const sf_count_t got = std::min(count, available);
    if (got > 0) {
        std::memcpy(to, file.bytes.data() + file.position, static_cast<size_t>(got));
    }
    file.position += got;
    return got;
}

sf_count_t MemoryWrite(const void* from, sf_count_t count, void* user) {
    MemoryFile& file = *static_cast<MemoryFile*>(user);
    const size_t end = static_cast<size_t>(file.position + count);
    // Grows only when the write passes the end, so a header rewritten in place keeps the length: 4
    // bytes written at 40 of 44 end at 44 and resize nothing.
    if (end > file.bytes.size()) {
        file.bytes.resize(end);
    }
    std::memcpy(file.bytes.data() + file.position, from, static_cast<size_t>(count));
    file.position += count;
    return count;
}

sf_count_t MemoryTell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

bool IsRaw(int format) {
    return (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_RAW;
}

std::string Audio(uint32_t sampleRate, int32_t channels) {
    return std::to_string(sampleRate) + " Hz " + (channels == 1 ? "mono" : "stereo") +
           " 16-bit audio";
}

} // namespace

// Only the major type is looked at, not the subformat, and WAVEX is a major type of its own that
// goes to the trial. The rate stops at 2^31 - 1 because SF_INFO keeps it in an int.
bool WavHoldsExactly(int format, uint32_t sampleRate, int32_t channels) {
    return (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV && sampleRate >= 1 &&
           sampleRate <= 0x7FFFFFFFu && (channels == 1 || channels == 2);
}

void CheckFormatHolds(int format, const std::string& formatName, uint32_t sampleRate,
                      int32_t channels, const std::string& what) {
    if (WavHoldsExactly(format, sampleRate, channels)) {
        return; // its fmt chunk stores the rate in 32 bits: no file of it need be tried
    }
    CheckFormatHoldsByTrial(format, formatName, sampleRate, channels, what);
}

void CheckFormatHoldsByTrial(int format, const std::string& formatName, uint32_t sampleRate,
                             int32_t channels, const std::string& what) {
    const std::string cannot =
        what + ": " + formatName + " cannot hold " + Audio(sampleRate, channels);
    SF_INFO info = {};
    info.samplerate = static_cast<int>(sampleRate);
    info.channels = channels;
    info.format = format;
    // The unsigned rate is tested first, so a value that did not survive the cast to int above
    // throws before libsndfile is asked about it.
    if (sampleRate > 0x7FFFFFFFu || !sf_format_check(&info)) {
        throw FileError{cannot};
    }
    SF_VIRTUAL_IO io = {MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    MemoryFile memory;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    if (file == nullptr) {
        // There is no handle to ask after a failed open, so the null argument fetches the
        // library's error for that open.
        throw FileError{cannot + " (" + sf_strerror(nullptr) + ")"};
    }
    // Silence for two frames: stereo takes all four samples, mono the first two.
    const int16_t frames[4] = {0, 0, 0, 0};
    const sf_count_t written = sf_writef_short(file, frames, 2);
    // Closing is part of the test, as libsndfile may complete the header only then.
    const int closed = sf_close(file);
    if (written != 2 || closed != 0) {
        throw FileError{cannot};
    }
    // The writer leaves the position wherever it last stopped, and the reader has to start at the
    // first byte.
    memory.position = 0;
    SF_INFO back = {};
    if (IsRaw(format)) {
        back = info; // a headerless file stores nothing to read back
    }
    file = sf_open_virtual(&io, SFM_READ, &back, &memory);
    if (file == nullptr) {
        throw FileError{cannot + " (what it writes does not read back)"};
    }
    sf_close(file);
    // A lossy rate field still gives a file that opens, so the loss shows only in this comparison:
    // 96000 Hz kept in 16 bits would come back as 96000 - 65536 = 30464 Hz. For a raw format the
    // values were copied from `info`, so they agree.
    if (back.samplerate != info.samplerate) {
        throw FileError{what + ": " + formatName + " cannot store the rate " +
                        std::to_string(sampleRate) + " Hz exactly (it would read back as " +
                        std::to_string(back.samplerate) +
                        " Hz); choose another format, such as .wav or .flac"};
    }
    if (back.channels != channels) {
        throw FileError{cannot};
    }
}

uint64_t FormatByteLimit(int format) {
    switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_AIFF:
    case SF_FORMAT_AU:
    case SF_FORMAT_SVX:
    case SF_FORMAT_PAF:
    case SF_FORMAT_AVR:
    case SF_FORMAT_MPC2K:
        return 0xFFFFFFFFu; // sizes in 32-bit fields
    case SF_FORMAT_VOC:
        return 0xFFFFFFu; // libsndfile writes the samples as one block of a 24-bit length
    // RF64, W64 and FLAC are among the types that end here. The 0 is not a size, so a caller must
    // test for it before comparing.
    default:
        return 0;
    }
}

void CheckFormatSize(int format, const std::string& formatName, uint64_t dataBytes,
                     uint64_t metadataBytes, const std::string& what) {
    const uint64_t limit = FormatByteLimit(format);
    // The limit itself is still allowed: for a VOC without metadata, 16776191 bytes of audio plus
    // the allowance of 1024 make exactly 0xFFFFFF and pass, and one byte more throws.
    if (limit == 0 || dataBytes + metadataBytes + kHeaderAllowance <= limit) {
        return;
    }
    // FormatByteLimit returns just two limits other than 0, so one comparison tells them apart. A
    // third limit would need its own wording here and in the advice below.
    const std::string stop = limit > 0xFFFFFFu ? "4 GiB" : "16 MiB";
    throw FileError{what + ": the result (" + std::to_string(dataBytes) +
                    " bytes of audio) is too large for a " + formatName +
                    " file, whose sizes stop at " + stop + "; write it as " +
                    (limit > 0xFFFFFFu ? ".rf64 or .w64" : ".wav or .flac")};
}

namespace {

// What the header of a file says of its samples.
struct HeaderSays {
    int32_t rate = 0;
    int32_t channels = 0;
    int64_t frames = 0;
};

// The 16-bit PCM WAV that audiofile wrote, read back by its own walk of the
// chunks (audiofile/riff_layout.h), as libsndfile reads such a file: the fmt
// chunk's rate and channels, and as many frames as the data chunk holds
// (its size cut to the end of the file). False with the reason when it is no
// such file.
bool ReadOwnWavHeader(int fd, const std::string& what, HeaderSays* says, std::string* reason) {
    RiffLayout layout;
    // The visitor does nothing because the layout that the walk fills in is enough here.
    if (!WalkRiffFile(fd, what, &layout, [](const RiffChunkSpan&) {}) ||
        layout.kind != RiffKind::Riff) {
        *reason = "not a RIFF WAVE file";
        return false;
    }
    // Must come before the read below, which takes 16 bytes from the chunk. A longer fmt chunk
    // passes, and its further bytes are not looked at.
    if (!layout.haveFormat || layout.format.bytes < kPcmFormatBytes) {
        *reason = "no 'fmt ' chunk of 16-bit PCM";
        return false;
    }
    // The frame count is taken from a single data chunk, so none or several give no answer.
    if (layout.dataChunks != 1) {
        *reason = std::to_string(layout.dataChunks) + " 'data' chunks";
        return false;
    }
    unsigned char format[kPcmFormatBytes];
    ReadFileBytes(fd, what, layout.format.offset, format, sizeof format);
    // The tag is the low half and the channel count the high half: 0x00020001 is PCM in stereo.
    const uint32_t tagAndChannels = LittleWord(format);
    const uint32_t rate = LittleWord(format + 4);
    // Block size and bits share this word: 0x00100004 is a block of 4 bytes and 16 bits.
    const uint32_t bits = LittleWord(format + 12) >> 16;
    const int32_t channels = static_cast<int32_t>(tagAndChannels >> 16);
    if ((tagAndChannels & 0xFFFFu) != kWavePcmTag || bits != 16 || channels == 0 ||
        rate > 0x7FFFFFFFu) {
        *reason = "no 'fmt ' chunk of 16-bit PCM";
        return false;
    }
    says->rate = static_cast<int32_t>(rate);
    says->channels = channels;
    // The channel count cannot be 0 here, having been refused above. An incomplete last frame is
    // dropped: 10 data bytes in stereo are 10 / 4 = 2 frames.
    says->frames =
        static_cast<int64_t>(layout.data.bytes / (uint64_t{2} * static_cast<uint32_t>(channels)));
    return true;
}

// The header read back by libsndfile, which wrote it: false with its reason
// when it does not open the file.
bool ReadLibsndfileHeader(int fd, int format, uint32_t sampleRate, int32_t channels,
                          HeaderSays* says, std::string* reason) {
    SF_INFO info = {};
    // A raw file has no header, so the expected rate and channels go in and come out again. For
    // such a file the frame count is what CheckWrittenHeader really tests.
    if (IsRaw(format)) {
        info.samplerate = static_cast<int>(sampleRate);
        info.channels = channels;
        info.format = format;
    }
    // SF_FALSE leaves the descriptor open when the handle is closed, so it stays the caller's.
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    if (file == nullptr) {
        *reason = sf_strerror(nullptr);
        return false;
    }
    sf_close(file);
    says->rate = info.samplerate;
    says->channels = info.channels;
    says->frames = info.frames;
    return true;
}

} // namespace

void CheckWrittenHeader(int fd, int format, uint32_t sampleRate, int32_t channels, int64_t frames,
                        const std::string& what) {
    // libsndfile takes the file to begin at the descriptor's current offset, so the rewind must
    // come before it opens. A descriptor that cannot seek, such as a pipe, fails here.
    if (lseek(fd, 0, SEEK_SET) != 0) {
        throw FileError{what + ": the written file cannot be read back"};
    }
    HeaderSays says;
    std::string reason;
    bool read = false;
    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV) { // written by audiofile/pcm_wav_stream
        try {
            read = ReadOwnWavHeader(fd, what, &says, &reason);
        } catch (const FileError&) {
            // A read error gets the same message as the failed seek above, in place of its own
            // text.
            throw FileError{what + ": the written file cannot be read back"};
        }
    } else {
        read = ReadLibsndfileHeader(fd, format, sampleRate, channels, &says, &reason);
    }
    if (!read) {
        throw FileError{what + ": the written file does not read back (" + reason +
                        "); nothing written"};
    }
    if (says.rate != static_cast<int>(sampleRate) || says.channels != channels ||
        says.frames != frames) {
        throw FileError{what + ": the written header reads back as " + std::to_string(says.frames) +
                        " frames of " + Audio(static_cast<uint32_t>(says.rate), says.channels) +
                        ", not " + std::to_string(frames) + " frames of " +
                        Audio(sampleRate, channels) + "; nothing written"};
    }
}

namespace {

// The MARK chunk's bytes with every name cut to `nameBytes`: the count, then
// per marker its id, position, length byte and name, padded to even.
uint64_t AiffMarkBytes(const std::vector<size_t>& nameLengths, size_t nameBytes) {
    uint64_t total = 2;
    for (size_t length : nameLengths) {
        const uint64_t name = length < nameBytes ? length : nameBytes;
        // The length byte counts towards the padding: a name of 3 bytes takes 6 + 1 + 3 = 10, one
        // of 4 takes 6 + 1 + 4 + 1 = 12, and an empty one 8.
        total += 6 + 1 + name + ((1 + name) & 1);
    }
    return total;
}

} // namespace

// Any step that fails returns an empty list, so a format that cannot be tried looks the same as
// one that keeps no text.
std::vector<int> StringTypesKept(int format) {
    SF_INFO info = {};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = format;
    std::vector<int> kept;
    if (IsRaw(format) || !sf_format_check(&info)) {
        return kept;
    }
    SF_VIRTUAL_IO io = {MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    MemoryFile memory;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    if (file == nullptr) {
        return kept;
    }
    std::vector<int> set;
    for (int type = SF_STR_FIRST; type <= SF_STR_LAST; ++type) {
        // Being accepted only makes a type a candidate; reading it back decides. The texts are set
        // before the samples because a writer may place them ahead of the audio.
        if (sf_set_string(file, type, "1") == 0) {
            set.push_back(type);
        }
    }
    const int16_t frames[2] = {0, 0};
    const bool written = sf_writef_short(file, frames, 2) == 2;
    // sf_close stands first in the condition so that the handle is released even when the write
    // failed.
    if (sf_close(file) != 0 || !written) {
        return kept;
    }
    memory.position = 0;
    SF_INFO back = {};
    file = sf_open_virtual(&io, SFM_READ, &back, &memory);
    if (file == nullptr) {
        return kept;
    }
    for (int type : set) {
        const char* text = sf_get_string(file, type);
        // One character is compared because libsndfile may append its own name to the software
        // text. The text belongs to the handle, so it is examined before sf_close.
        if (text != nullptr && std::strncmp(text, "1", 1) == 0) {
            kept.push_back(type);
        }
    }
    sf_close(file);
    return kept;
}

AiffMarkerFit FitAiffMarkers(const std::vector<size_t>& allLengths) {
    AiffMarkerFit fit;
    fit.count = std::min(allLengths.size(), kLibsndfileMaxCues);
    const std::vector<size_t> nameLengths(allLengths.begin(),
                                          allLengths.begin() + static_cast<ptrdiff_t>(fit.count));
    // The usual case: no name needs a cut below the default length.
    if (AiffMarkBytes(nameLengths, kAiffMarkerNameBytes) <= kAiffMarkBytes) {
        return fit;
    }
    if (AiffMarkBytes(nameLengths, 0) > kAiffMarkBytes) {
        fit.nameBytes = 0;
        fit.count = static_cast<size_t>((kAiffMarkBytes - 2) / 8); // unnamed, 8 bytes each
        return fit;
    }
    // The longest names that fit: the bytes grow with the length cut to.
    size_t low = 0;
    // Throughout the search a cut to `low` fits and a cut to more than `high` does not. For 2500
    // names of 20 bytes, uncut at 70002 bytes, it ends at 15: that takes 2500 * 22 + 2 = 55002,
    // while 16 would take 60002.
    size_t high = kAiffMarkerNameBytes;
    while (low < high) {
        // Rounded up so that `low = middle` makes progress: with low 4 and high 5, rounding down
        // would give 4 again without end.
        const size_t middle = (low + high + 1) / 2;
        if (AiffMarkBytes(nameLengths, middle) <= kAiffMarkBytes) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    fit.nameBytes = low;
    return fit;
}

std::string PrecisionOtherThan16Bit(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_16:
        return {};
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
        return "8-bit PCM";
    case SF_FORMAT_PCM_24:
        return "24-bit PCM";
    case SF_FORMAT_PCM_32:
        return "32-bit PCM";
    case SF_FORMAT_FLOAT:
        return "32-bit floating-point";
    case SF_FORMAT_DOUBLE:
        return "64-bit floating-point";
    default: {
        SF_FORMAT_INFO info = {};
        // The major type is masked off because libsndfile would otherwise describe the container
        // and not the sample encoding.
        info.format = format & SF_FORMAT_SUBMASK;
        if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 &&
            info.name != nullptr) {
            return info.name;
        }
        return "not 16-bit PCM";
    }
    }
}

} // namespace audiofile
