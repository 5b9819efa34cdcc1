// What cvnsyn reads of an --into file, on any bytes taken as a file: its
// description (libsndfile: rate, channels, length, cue points) and its samples
// loaded into a document (a 16-bit WAV in place, any other format decoded). A
// file is refused with a message or loaded whole: as many frames as it says,
// each of them readable; the samples of a 16-bit WAV read in place are those
// that libsndfile decodes.
#include "audiofile/audio_input.h"
#include "audiofile/file_error.h"
#include "audiofile/open_samples.h"
#include "cli/cli_error.h"
#include "cli/host/document_stream.h"
#include "fuzz/fuzz_check.h"
#include "standin/kernel/documents.h"

#include <sndfile.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = memfd_create("fuzz_wav_input", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(write(fd, data, size) == static_cast<ssize_t>(size));
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    standin::Document* document = nullptr;
    try {
        const audiofile::AudioInput input = audiofile::ReadAudioFile(path);
        FUZZ_CHECK(input.channels == 1 || input.channels == 2);
        FUZZ_CHECK(input.sampleRate > 0);
        FUZZ_CHECK(input.frames >= 0);
        // One answer for where the audio is: samples read in place are
        // those that libsndfile decodes.
        if (input.inPlaceOffset >= 0) {
            const sf_count_t frames = input.frames < 4096 ? input.frames : 4096;
            std::vector<int16_t> decoded(static_cast<size_t>(frames * input.channels));
            std::vector<int16_t> inPlace(decoded.size());
            FUZZ_CHECK(sf_readf_short(input.file->handle.get(), decoded.data(), frames) == frames);
            const ssize_t bytes = static_cast<ssize_t>(inPlace.size() * 2);
            FUZZ_CHECK(pread(fd, inPlace.data(), inPlace.size() * 2, input.inPlaceOffset) == bytes);
            FUZZ_CHECK(decoded == inPlace);
            FUZZ_CHECK(sf_seek(input.file->handle.get(), 0, SEEK_SET) == 0);
        }
        document = standin::CreateDocument(input.sampleRate, input.channels);
        cli::LoadSamples(path, input, document);
        FUZZ_CHECK(standin::FrameCount(document) == input.frames);
        // Every sample of the document can be read back.
        int64_t sum = 0;
        for (int32_t frame = 0; frame < standin::FrameCount(document); ++frame) {
            sum += standin::CommittedSample(document, frame, input.channels - 1);
        }
        (void)sum;
    } catch (const cli::CliError& error) {
        FUZZ_CHECK(!error.message.empty());
    } catch (const audiofile::FileError& error) {
        FUZZ_CHECK(!error.message.empty());
    }
    if (document != nullptr) {
        standin::DestroyDocument(document);
    }
    close(fd);
    return 0;
}
