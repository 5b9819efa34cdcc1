// A file's samples read by position, as plot and play take them: a file of
// floating-point samples at its own level, full scale at 1.0 as the decoding
// of an --into file takes it, never scaled to the file's own peak.
#include "audiofile/file_samples.h"

#include <sndfile.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

TEST(FileSamples, FloatingPointSamplesAtTheirOwnLevel) {
    const std::vector<float> written = {0.25f, -0.5f, 1.5f, -2.0f, NAN, 0.0f, 0.001f, -1.0f};
    const std::vector<int16_t> expected = {8192, -16384, 32767, -32768, 0, 0, 33, -32768};
    for (const int subformat : {SF_FORMAT_FLOAT, SF_FORMAT_DOUBLE}) {
        SCOPED_TRACE(subformat);
        const int fd = memfd_create("file_samples", MFD_CLOEXEC);
        ASSERT_GE(fd, 0);
        SF_INFO info = {};
        info.samplerate = 8000;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | subformat;
        SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        ASSERT_EQ(sf_writef_float(file, written.data(), 4), 4);
        ASSERT_EQ(sf_close(file), 0);
        ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);

        const audiofile::FileSamples samples("take.wav", fd);
        const audiofile::SampleSource& source = samples.Source();
        ASSERT_EQ(source.frames, 4);
        std::vector<int16_t> read(8);
        source.read(0, 4, read.data());
        EXPECT_EQ(read, expected);
        // By position, as the zoom of a picture reads it.
        std::vector<int16_t> last(2);
        source.read(3, 1, last.data());
        EXPECT_EQ(last, std::vector<int16_t>(expected.end() - 2, expected.end()));
        close(fd);
    }
}

} // namespace
