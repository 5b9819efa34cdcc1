// cvnsyn play FILE, and --play of the render commands: audio played through
// the sound device (playback/playback.h).
#pragma once

#include "playback/playback.h"
#include "standin/kernel/documents.h"

#include <string>
#include <vector>

namespace cli {

// The words after "play". Returns the exit status; throws CliError.
int RunPlayCommand(const std::vector<std::string>& words);

// Plays the document's samples. Returns true when played to the end, false
// when Ctrl-C stopped it; throws playback::PlaybackUnavailable when
// nothing could be played, CliError when playback failed midway.
bool PlayDocument(const standin::Document& document, const std::string& name, bool progress,
                  const std::string& device = "");

extern const char kPlayUsage[];

} // namespace cli
