/*
 * Hands samples to libsndfile in one of two ways: as raw bytes when the format stores them just as
 * memory does, else as shorts for it to convert. TakesNativeBytes picks the way, and a short write
 * on either ends in a FileError.
 */
#include "audiofile/sample_writer.h"

#include "audiofile/file_error.h"

namespace audiofile {

namespace {

// The formats whose 16-bit samples are stored little-endian, as this
// machine's are: their bytes go through without a conversion.
bool TakesNativeBytes(int format) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const int major = format & SF_FORMAT_TYPEMASK;
    // Only the format's default byte order qualifies; a word that names an order outright takes
    // the converting way.
    return (format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16 &&
           (format & SF_FORMAT_ENDMASK) == SF_ENDIAN_FILE &&
           (major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_W64 ||
            major == SF_FORMAT_RF64);
#else
    (void)format;
    return false;
#endif
}

} // namespace

void WriteSamples(SNDFILE* file, int format, int32_t channels, const int16_t* samples, size_t count,
                  const std::string& what) {
    const bool raw = TakesNativeBytes(format);
    // Bytes or frames: 1000 samples in 2 channels are 2000 bytes raw, else 500 frames.
    const sf_count_t wanted =
        raw ? static_cast<sf_count_t>(count) * 2 : static_cast<sf_count_t>(count) / channels;
    const sf_count_t written =
        raw ? sf_write_raw(file, samples, wanted) : sf_writef_short(file, samples, wanted);
    if (written != wanted) {
        throw FileError{what + ": " + sf_strerror(file)};
    }
}

} // namespace audiofile
