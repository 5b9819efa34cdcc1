/*
 * Pulls an open file through libsndfile block by block, converts floating-point blocks to 16 bits
 * and passes each block to the sink. Reading starts wherever the handle stands and uses it up, so
 * a second pass needs a seek first.
 */
#include "audiofile/decode_samples.h"

#include "audiofile/file_error.h"
#include "audiofile/float_samples.h"
#include "audiofile/open_samples.h"

#include <sndfile.h>

#include <vector>

namespace audiofile {

void DecodeSamples(const std::string& path, const AudioInput& input,
                   const std::function<void(const int16_t* samples, size_t count)>& sink) {
    SNDFILE* file = input.file->handle.get();
    // Floating-point samples read as floats (audiofile/float_samples.h),
    // other formats as 16 bits.
    const bool floating = IsFloatingPoint(input.format);
    // Counted in samples, not frames: a stereo block is 65536 * 2 = 131072.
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
        // The next read overwrites the block, so the sink has to use or copy the samples before it
        // returns.
        sink(block.data(), samples);
        total += read;
    }
    // A read of zero frames ends the loop for a failure as well as for the end of the file; the
    // total tells them apart, and libsndfile's error, if set, gives the reason.
    if (total != input.frames) {
        const std::string reason = sf_error(file) != SF_ERR_NO_ERROR
                                       ? std::string(sf_strerror(file))
                                       : "it ended after " + std::to_string(total) + " of " +
                                             std::to_string(input.frames) + " frames";
        throw FileError{path + ": could not be read to its end (" + reason + ")"};
    }
}

} // namespace audiofile
