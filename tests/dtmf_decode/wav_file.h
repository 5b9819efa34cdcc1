// Reading the 16-bit PCM WAV files that cvnsyn writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WavFile {
    uint32_t rate = 0;
    int channels = 0;
    std::vector<std::vector<int16_t>> channel; // samples per channel
};

// False (with `error` set) unless the file is a 16-bit PCM WAV file.
bool ReadWavFile(const std::string& path, WavFile& wav, std::string& error);
