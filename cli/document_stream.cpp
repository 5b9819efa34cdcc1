#include "cli/document_stream.h"

#include "cli/cli_error.h"

#include <string>
#include <vector>

namespace cli {

namespace {

// The formats whose 16-bit samples are stored little-endian, as this
// machine's are: their bytes go through without a conversion.
bool TakesNativeBytes(int format) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const int major = format & SF_FORMAT_TYPEMASK;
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

void StreamSamples(const standin::Document& document,
                   const std::function<void(const int16_t* samples, size_t count)>& sink) {
    const int64_t total = static_cast<int64_t>(document.samples.size());
    // Whole frames per block, so that a sink may count frames.
    const int64_t block = kStreamBlockSamples - kStreamBlockSamples % document.context.channels;
    std::vector<int16_t> buffer(static_cast<size_t>(total < block ? total : block));
    for (int64_t first = 0; first < total; first += block) {
        const int64_t count = total - first < block ? total - first : block;
        try {
            document.samples.Read(first, count, buffer.data());
        } catch (const standin::StorageError& error) {
            throw CliError{error.what()};
        }
        sink(buffer.data(), static_cast<size_t>(count));
    }
}

void WriteFrames(SNDFILE* file, int format, const standin::Document& document,
                 const std::string& what) {
    const bool raw = TakesNativeBytes(format);
    const int64_t channels = document.context.channels;
    StreamSamples(document, [&](const int16_t* samples, size_t count) {
        const sf_count_t wanted =
            raw ? static_cast<sf_count_t>(count) * 2 : static_cast<sf_count_t>(count) / channels;
        const sf_count_t written =
            raw ? sf_write_raw(file, samples, wanted) : sf_writef_short(file, samples, wanted);
        if (written != wanted) {
            throw CliError{what + ": " + sf_strerror(file)};
        }
    });
}

} // namespace cli
