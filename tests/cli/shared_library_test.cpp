// The drawing, transform and sound-device libraries are opened only by the
// commands that draw or play, and libsndfile only by a run that reads or
// writes a file through it (the dynamic loader's own account of what it
// loaded); one that is not installed is named with its package.
#include "audiofile/file_error.h"
#include "audiofile/sndfile_library.h"
#include "cli/cli_harness.h"
#include "loader/forwarded_call.h"
#include "loader/shared_library.h"
#include "playback/playback.h"
#include "playback/playback_libraries.h"
#include "plot/plot.h"
#include "plot/plot_error.h"
#include "plot/plot_libraries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cli_tests::Result;
using cli_tests::Scratch;

// The names stop before the version number so that a search for "libcairo.so" also matches a line
// that says "libcairo.so.2". A library added to the program for on-demand opening belongs here
// too, or the plain WAV run below will not notice it being loaded too early.
const std::vector<std::string> kLoadedOnDemand = {"libcairo.so",   "libfontconfig.so",
                                                  "libfftw3.so",   "libportaudio.so",
                                                  "libsndfile.so", "libFLAC.so"};

// The libraries the loader opened, as LD_DEBUG=files says.
bool Loaded(const Result& result, const std::string& library) {
    // LD_DEBUG=files makes the glibc loader write to standard error, which is why the search is in
    // err. The "file=" prefix ties the match to a name as it was asked for, so a library name
    // inside some other message does not count.
    return result.err.find("file=" + library) != std::string::npos;
}

// The three runs share one scratch directory and their order matters, because the plot run reads
// the a.wav that the first run writes.
TEST(SharedLibraries, OnlyTheCommandsThatDrawOrPlayLoadThem) {
    Scratch scratch;
    const Result render =
        scratch.Run({"simple", "--length", "0.01", "--quiet", "-o", "a.wav"}, {"LD_DEBUG=files"});
    ASSERT_EQ(render.status, 0) << render.err;
    // Every process here loads libc, so this line proves that the loader's account was captured.
    // Without it the EXPECT_FALSE checks below would also pass on empty output.
    EXPECT_TRUE(Loaded(render, "libc.so")) << "the loader said nothing: " << render.err;
    for (const std::string& library : kLoadedOnDemand) {
        EXPECT_FALSE(Loaded(render, library)) << library;
    }
    // This is the first command again with just the extension of the output changed, so a
    // difference in the loaded libraries comes from the file format.
    const Result flac =
        scratch.Run({"simple", "--length", "0.01", "--quiet", "-o", "a.flac"}, {"LD_DEBUG=files"});
    ASSERT_EQ(flac.status, 0) << flac.err;
    EXPECT_TRUE(Loaded(flac, "libsndfile.so"));
    EXPECT_FALSE(Loaded(flac, "libcairo.so"));
    const Result plot = scratch.Run({"plot", "a.wav", "-o", "a.png"}, {"LD_DEBUG=files"});
    ASSERT_EQ(plot.status, 0) << plot.err;
    EXPECT_TRUE(Loaded(plot, "libcairo.so"));
    EXPECT_TRUE(Loaded(plot, "libfftw3.so"));
    EXPECT_FALSE(Loaded(plot, "libportaudio.so"));
}

TEST(SharedLibraries, OneThatIsNotInstalledIsNamedWithItsPackage) {
    audiofile::SampleSource source;
    source.sampleRate = 8000;
    source.channels = 1;
    source.frames = 100;
    // The source has one channel, so count frames are count samples and the fill covers the whole
    // request.
    source.read = [](int64_t, int64_t count, int16_t* samples) {
        std::fill(samples, samples + count, int16_t{0});
    };
    source.name = "silence";
    const std::string missing = "libcvn-not-installed.so.0";

    loader::UseSharedLibraryFile(&playback::PortAudioLibrary, missing.c_str());
    const playback::PlaybackDisplay display = {[] { return false; }, [] { return int64_t{0}; },
                                               nullptr, [] {}};
    try {
        playback::Play(source, display);
        ADD_FAILURE() << "played without its library";
    } catch (const playback::PlaybackUnavailable& unavailable) {
        // rfind with position 0 can match at the start alone, so a result of 0 means "begins
        // with". The text after the last colon is the system's own reason and is left open.
        EXPECT_EQ(
            unavailable.message.rfind("cannot play: " + missing +
                                          " (Debian package libportaudio2) cannot be loaded: ",
                                      0),
            0u)
            << unavailable.message;
    }

    Scratch scratch;
    const std::string picture = scratch.Path("a.png");
    loader::UseSharedLibraryFile(&plot::CairoLibrary, missing.c_str());
    try {
        plot::DrawPlot(source, plot::PlotOrigin{}, picture);
        ADD_FAILURE() << "drew without its library";
    } catch (const plot::PlotError& error) {
        EXPECT_EQ(error.message.rfind("cannot draw " + picture + ": " + missing +
                                          " (Debian package libcairo2) cannot be loaded: ",
                                      0),
                  0u)
            << error.message;
    }
    // The failed drawing must not leave an empty or partial picture behind.
    EXPECT_TRUE(scratch.Files().empty());

    loader::UseSharedLibraryFile(&audiofile::SndfileLibrary, missing.c_str());
    try {
        // The template argument is the exception type that a failed lookup throws, hence the
        // FileError caught below. No audio file is needed, since constructing the object is enough
        // to make the library load.
        loader::ForwardedFunction<audiofile::FileError>(&audiofile::SndfileLibrary, "sf_open");
        ADD_FAILURE() << "found libsndfile's function without it";
    } catch (const audiofile::FileError& error) {
        EXPECT_EQ(error.message.rfind("cannot call sf_open: " + missing +
                                          " (Debian package libsndfile1) cannot be loaded: ",
                                      0),
                  0u)
            << error.message;
    }
    // The replaced name outlasts this test, so a loadable one is put back for later use of
    // libsndfile in the same process.
    loader::UseSharedLibraryFile(&audiofile::SndfileLibrary, "libsndfile.so.1");
}

} // namespace
