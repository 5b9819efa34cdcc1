#include "cli/play_command.h"

#include "cli/cli_error.h"
#include "cli/command_line.h"
#include "cli/playback.h"
#include "standin/kernel/sample_store.h"
#include "standin/ui/progress_display.h"

#include <sndfile.h>

#include <cstdio>
#include <memory>

namespace cli {

const char kPlayUsage[] =
    "usage: cvnsyn play [--quiet] FILE\n"
    "\n"
    "Plays an audio file (any format libsndfile reads) through the sound device,\n"
    "as --play of the render commands does: with a progress line on a terminal;\n"
    "Ctrl-C stops it.\n"
    "\n"
    "Options:\n"
    "  --quiet              no progress line\n"
    "\n"
    "Exit status: 0 played to the end, 2 the file or the sound device could not be\n"
    "used, 130 stopped by Ctrl-C.\n";

namespace {

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

} // namespace

bool PlayDocument(const standin::Document& document, const std::string& name, bool progress) {
    PlaybackSource source;
    source.sampleRate = document.context.sampleRate;
    source.channels = document.context.channels;
    source.frames = static_cast<int64_t>(document.samples.size()) / document.context.channels;
    source.name = name;
    const int64_t channels = source.channels;
    source.read = [&document, channels](int64_t first, int64_t count, int16_t* samples) {
        try {
            document.samples.Read(first * channels, count * channels, samples);
        } catch (const standin::StorageError& error) {
            throw CliError{error.what()};
        }
    };
    return Play(source, progress) == PlaybackEnd::Finished;
}

int RunPlayCommand(const std::vector<std::string>& words) {
    const CommandLine line =
        ParseCommandLine(words, {{"--help", false}, {"-h", false}, {"--quiet", false}});
    if (Given(line, "--help") || Given(line, "-h")) {
        std::printf("%s", kPlayUsage);
        return kExitOk;
    }
    if (line.positional.size() != 1) {
        throw CliError{line.positional.empty() ? "play: name the FILE to play (see --help)"
                                               : "play: one FILE only (see --help)"};
    }
    const std::string& path = line.positional.front();
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (file == nullptr) {
        throw CliError{"play: cannot read " + path + ": " + sf_strerror(nullptr)};
    }
    if (info.samplerate <= 0 || info.channels <= 0) {
        throw CliError{"play: " + path + " holds no audio that can be played"};
    }
    // Float samples at full scale become full-scale 16-bit ones.
    sf_command(file.get(), SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    PlaybackSource source;
    source.sampleRate = static_cast<uint32_t>(info.samplerate);
    source.channels = info.channels;
    source.frames = info.frames;
    source.name = path;
    SNDFILE* reader = file.get();
    // Played in order: each block follows the one before it.
    source.read = [reader, &path](int64_t, int64_t count, int16_t* samples) {
        const sf_count_t got = sf_readf_short(reader, samples, count);
        if (got != count) {
            throw CliError{"play: " + path +
                           " ends early or cannot be read: " + sf_strerror(reader)};
        }
    };
    standin::CancelProgressOnInterrupt();
    try {
        if (Play(source, !Given(line, "--quiet")) == PlaybackEnd::Interrupted) {
            throw CliError{"playback stopped", kExitInterrupted};
        }
    } catch (const PlaybackUnavailable& unavailable) {
        throw CliError{unavailable.message};
    }
    return kExitOk;
}

} // namespace cli
