/*
 * Defines the one PortAudioLibrary object that playback's forwarded calls share.
 */
#include "playback/playback_libraries.h"

namespace playback {

loader::SharedLibrary PortAudioLibrary = {"libportaudio.so.2", "libportaudio2"};

} // namespace playback
