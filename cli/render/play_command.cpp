#include "cli/render/play_command.h"

#include "cli/cli_error.h"
#include "cli/host/document_stream.h"
#include "cli/host/locked_input.h"
#include "cli/options/command_line.h"
#include "playback/playback.h"
#include "standin/progress/progress_display.h"
#include "standin/progress/progress_terminal.h"

#include <cstdio>

namespace cli {

const char kPlayUsage[] =
    "usage: cvnsyn play [--quiet] [--device NAME] FILE\n"
    "       cvnsyn play --list-devices\n"
    "\n"
    "Plays an audio file (any format libsndfile reads) through the sound device,\n"
    "as --play of the render commands does: with a progress line on a terminal;\n"
    "Ctrl-C stops it.\n"
    "\n"
    "Options:\n"
    "  --quiet              no progress line\n"
    "  --device NAME        the output device of that name (or the one whose name\n"
    "                       holds NAME, in any case) instead of the default\n"
    "  --list-devices       the output devices, the default marked with *\n"
    "\n"
    "Exit status: 0 played to the end, 2 the file or the sound device could not be\n"
    "used, 130 stopped by Ctrl-C.\n";

namespace {

// Plays through the stand-in's progress display: its line on a terminal when
// `progress`, Ctrl-C through its interrupt flag (set up by the caller), on
// the output device named `device` ("" the default).
playback::PlaybackEnd PlayWithProgress(const audiofile::SampleSource& source, bool progress,
                                       const std::string& device) {
    // The interrupt test and the clock are passed whatever `progress` says, so --quiet silences
    // the line but leaves Ctrl-C working. With stderr redirected the draw callback is null too,
    // which keeps progress text out of logs.
    const playback::PlaybackDisplay display = {
        standin::ProgressInterrupted, standin::ProgressClockMs,
        progress && standin::StderrIsTerminal() ? standin::DrawProgressLine : nullptr,
        standin::ClearProgressLine};
    // PlaybackUnavailable is left to the callers, so they can tell a device that never started
    // from a failure midway.
    try {
        return playback::Play(source, display, device);
    } catch (const playback::PlaybackError& error) {
        throw CliError{error.message};
    }
}

} // namespace

bool PlayDocument(const standin::Document& document, const std::string& name, bool progress,
                  const std::string& device) {
    return PlayWithProgress(DocumentSamples(document, name), progress, device) ==
           playback::PlaybackEnd::Finished;
}

namespace {

int ListDevices() {
    std::vector<playback::OutputDevice> devices;
    try {
        devices = playback::OutputDevices();
    } catch (const playback::PlaybackUnavailable& unavailable) {
        throw CliError{unavailable.message};
    }
    // An empty list counts as a failure, so a script sees it in the exit status and not as blank
    // output.
    if (devices.empty()) {
        throw CliError{"cannot play: no sound output device was found"};
    }
    for (const playback::OutputDevice& device : devices) {
        std::printf("%s %s (%d channel%s)\n", device.isDefault ? "*" : " ", device.name.c_str(),
                    device.maxChannels, device.maxChannels == 1 ? "" : "s");
    }
    return kExitOk;
}

} // namespace

int RunPlayCommand(const std::vector<std::string>& words) {
    const CommandLine line = ParseCommandLine(words, {{"--help", false},
                                                      {"-h", false},
                                                      {"--quiet", false},
                                                      {"--device", true},
                                                      {"--list-devices", false}});
    if (Given(line, "--help") || Given(line, "-h")) {
        std::printf("%s", kPlayUsage);
        return kExitOk;
    }
    // Has to come before the FILE count check below, which would refuse a listing for naming no
    // file.
    if (Given(line, "--list-devices")) {
        if (!line.positional.empty() || Given(line, "--device")) {
            throw CliError{"play: --list-devices takes no FILE and no --device"};
        }
        return ListDevices();
    }
    const std::string* device = LastValue(line, "--device");
    if (line.positional.size() != 1) {
        throw CliError{line.positional.empty() ? "play: name the FILE to play (see --help)"
                                               : "play: one FILE only (see --help)"};
    }
    AudioFileSamples file(line.positional.front());
    // Needed before playback starts: PlayWithProgress only passes on the flag, and without the
    // handler Ctrl-C would not reach the Interrupted branch below.
    standin::CancelProgressOnInterrupt();
    try {
        if (PlayWithProgress(file.Source(), !Given(line, "--quiet"),
                             device != nullptr ? *device : "") ==
            playback::PlaybackEnd::Interrupted) {
            // Not caught by the handler below, which takes PlaybackUnavailable alone, so
            // kExitInterrupted reaches the caller unchanged.
            throw CliError{"playback stopped", kExitInterrupted};
        }
    } catch (const playback::PlaybackUnavailable& unavailable) {
        throw CliError{unavailable.message};
    }
    return kExitOk;
}

} // namespace cli
