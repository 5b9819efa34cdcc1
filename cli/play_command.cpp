/*
 * Plays audio either from a file named on the command line or from a document already in memory.
 * Both paths wrap their samples as a SampleSource and meet in PlayWithProgress, which hands
 * playback::Play the callbacks for interrupt, clock and progress line. They differ at Ctrl-C:
 * PlayDocument returns false, while RunPlayCommand throws CliError with kExitInterrupted.
 */
#include "cli/play_command.h"

#include "cli/cli_error.h"
#include "cli/command_line.h"
#include "cli/sample_source.h"
#include "playback/playback.h"
#include "standin/ui/progress_display.h"
#include "standin/ui/progress_terminal.h"

#include <cstdio>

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

// Plays through the stand-in's progress display: its line on a terminal when
// `progress`, Ctrl-C through its interrupt flag (set up by the caller).
playback::PlaybackEnd PlayWithProgress(const SampleSource& source, bool progress) {
    // A null draw callback stands for no progress line, either because the caller asked for none
    // or because stderr is not a terminal. The interrupt callback is passed in both cases, so a
    // quiet run can still be stopped.
    const playback::PlaybackDisplay display = {
        standin::ProgressInterrupted, standin::ProgressClockMs,
        progress && standin::StderrIsTerminal() ? standin::DrawProgressLine : nullptr,
        standin::ClearProgressLine};
    try {
        return playback::Play(source, display);
    } catch (const playback::PlaybackError& error) {
        throw CliError{error.message};
    }
}

} // namespace

// The caller must have called CancelProgressOnInterrupt, which is not done here.
bool PlayDocument(const standin::Document& document, const std::string& name, bool progress) {
    return PlayWithProgress(DocumentSamples(document, name), progress) ==
           playback::PlaybackEnd::Finished;
}

int RunPlayCommand(const std::vector<std::string>& words) {
    const CommandLine line =
        ParseCommandLine(words, {{"--help", false}, {"-h", false}, {"--quiet", false}});
    // Help is answered before the operands are counted, so it works without a FILE.
    if (Given(line, "--help") || Given(line, "-h")) {
        std::printf("%s", kPlayUsage);
        return kExitOk;
    }
    if (line.positional.size() != 1) {
        throw CliError{line.positional.empty() ? "play: name the FILE to play (see --help)"
                                               : "play: one FILE only (see --help)"};
    }
    AudioFileSamples file(line.positional.front());
    // Comes after the file is opened and before Play starts asking for the interrupt flag.
    standin::CancelProgressOnInterrupt();
    try {
        if (PlayWithProgress(file.Source(), !Given(line, "--quiet")) ==
            playback::PlaybackEnd::Interrupted) {
            // Leaves the try block untouched, since the handler below takes PlaybackUnavailable
            // alone.
            throw CliError{"playback stopped", kExitInterrupted};
        }
    } catch (const playback::PlaybackUnavailable& unavailable) {
        throw CliError{unavailable.message};
    }
    return kExitOk;
}

} // namespace cli
