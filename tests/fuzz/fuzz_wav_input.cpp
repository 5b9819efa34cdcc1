// What cvnsyn reads of an --into file, on any bytes taken as a file: the
// audio (libsndfile, whatever the format), its rate and channels, and its cue
// points. A file is refused with a message or read whole: as many samples as
// its frames and channels say, markers within the document.
#include "cli/audio_input.h"
#include "cli/cli_error.h"
#include "fuzz/fuzz_check.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = memfd_create("fuzz_wav_input", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(write(fd, data, size) == static_cast<ssize_t>(size));
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    try {
        const cli::AudioInput input = cli::ReadAudioFile(path, 0);
        FUZZ_CHECK(input.channels == 1 || input.channels == 2);
        FUZZ_CHECK(input.sampleRate > 0);
        FUZZ_CHECK(input.samples.size() % static_cast<size_t>(input.channels) == 0);
    } catch (const cli::CliError& error) {
        FUZZ_CHECK(!error.message.empty());
    }
    close(fd);
    return 0;
}
