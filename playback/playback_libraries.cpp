#include "playback/playback_libraries.h"

#include "playback/playback.h"

#include <string>

namespace playback {

loader::SharedLibrary PortAudioLibrary = {"libportaudio.so.2", "libportaudio2"};

void* PlaybackLibrarySymbol(loader::SharedLibrary* library, const char* name) {
    std::string reason;
    void* symbol = loader::SharedLibrarySymbol(library, name, &reason);
    if (symbol == nullptr) {
        throw PlaybackError{std::string("cannot call ") + name + ": " + reason};
    }
    return symbol;
}

} // namespace playback
