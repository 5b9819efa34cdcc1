#include "audiofile/decode_samples.h"

#include "audiofile/file_error.h"
#include "audiofile/open_samples.h"

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace audiofile {

namespace {

// A floating-point sample as 16 bits: full scale is 1.0, as a 16-bit value v
// stands for v / 32768; beyond it clipped, NaN silent.
int16_t SixteenBitsOf(float value) {
    const float scaled = value * 32768.0f;
    if (!(scaled > -32768.0f)) {
        return scaled < 0.0f ? int16_t{-32768} : int16_t{0};
    }
    if (scaled >= 32767.0f) {
        return 32767;
    }
    return static_cast<int16_t>(std::lrint(scaled));
}

bool IsFloatingPoint(int format) {
    const int subformat = format & SF_FORMAT_SUBMASK;
    return subformat == SF_FORMAT_FLOAT || subformat == SF_FORMAT_DOUBLE;
}

} // namespace

void DecodeSamples(const std::string& path, const AudioInput& input,
                   const std::function<void(const int16_t* samples, size_t count)>& sink) {
    SNDFILE* file = input.file->handle.get();
    // libsndfile hands floating-point samples to a 16-bit read as they are
    // (a take becomes 0 and ±1) or scaled to the file's own peak: they are
    // read as floats and scaled here. Other formats are read as 16 bits.
    const bool floating = IsFloatingPoint(input.format);
    const size_t blockSamples = static_cast<size_t>(kDecodeFrames * input.channels);
    std::vector<int16_t> block(blockSamples);
    std::vector<float> floats(floating ? blockSamples : 0);
    sf_count_t total = 0;
    for (;;) {
        const sf_count_t read = floating ? sf_readf_float(file, floats.data(), kDecodeFrames)
                                         : sf_readf_short(file, block.data(), kDecodeFrames);
        if (read <= 0) {
            break;
        }
        const size_t samples = static_cast<size_t>(read * input.channels);
        for (size_t i = 0; floating && i < samples; ++i) {
            block[i] = SixteenBitsOf(floats[i]);
        }
        sink(block.data(), samples);
        total += read;
    }
    if (total != input.frames) {
        const std::string reason = sf_error(file) != SF_ERR_NO_ERROR
                                       ? std::string(sf_strerror(file))
                                       : "it ended after " + std::to_string(total) + " of " +
                                             std::to_string(input.frames) + " frames";
        throw FileError{path + ": could not be read to its end (" + reason + ")"};
    }
}

} // namespace audiofile
