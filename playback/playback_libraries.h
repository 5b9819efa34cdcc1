// The sound-device library (PortAudio), opened when a sound is first played
// (loader/shared_library.h); playback/portaudio_calls.cpp forwards its
// functions to it.
#pragma once

#include "loader/shared_library.h"

namespace playback {

extern loader::SharedLibrary PortAudioLibrary;

// The address of the function `name` in it; throws PlaybackError when either
// cannot be found.
void* PlaybackLibrarySymbol(loader::SharedLibrary* library, const char* name);

} // namespace playback
