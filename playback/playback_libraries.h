// The sound-device library (PortAudio), opened when a sound is first played
// (loader/shared_library.h); playback/portaudio_calls.cpp forwards its
// functions to it, throwing PlaybackError when one cannot be found.
#pragma once

#include "loader/shared_library.h"

namespace playback {

extern loader::SharedLibrary PortAudioLibrary;

} // namespace playback
