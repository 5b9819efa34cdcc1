/*
 * Loads a RIFF/WAVE file whole into memory and walks its chunks until it finds the samples. The
 * format chunk has to come before the data chunk, since its channel count splits the interleaved
 * samples into one vector per channel. Other chunks are skipped, and the first data chunk after
 * the format ends the read.
 */
#include "dtmf_decode/wav_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

uint32_t Le32(const unsigned char* p) {
    // The top byte is widened to unsigned before its shift, because as an int it could reach the
    // sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

} // namespace

bool ReadWavFile(const std::string& path, WavFile& wav, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // A file that can't be opened gives no bytes and fails here too.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = path + ": not a WAV file";
        return false;
    }
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const uint32_t size = Le32(chunk + 4);
        if (at + 8 + size > bytes.size()) {
            error = path + ": chunk runs past the end";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            const uint16_t tag = Le16(chunk + 8);
            wav.channels = Le16(chunk + 10);
            wav.rate = Le32(chunk + 12);
            const uint16_t bits = Le16(chunk + 22);
            // 1: PCM; 0xFFFE: extensible, whose sub-format is PCM for 16 bits.
            if ((tag != 1 && tag != 0xFFFE) || bits != 16 || wav.channels < 1) {
                error = path + ": not 16-bit PCM";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            // A trailing partial frame is dropped: 10 bytes of stereo give 2 frames.
            const size_t frames = size / (2u * static_cast<size_t>(wav.channels));
            wav.channel.assign(static_cast<size_t>(wav.channels), std::vector<int16_t>(frames));
            for (size_t f = 0; f < frames; ++f) {
                for (int c = 0; c < wav.channels; ++c) {
                    const unsigned char* s = chunk + 8 + (f * wav.channels + c) * 2;
                    wav.channel[static_cast<size_t>(c)][f] = static_cast<int16_t>(Le16(s));
                }
            }
            return true;
        }
        // Chunks start at even offsets: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    error = path + ": no PCM data";
    return false;
}
