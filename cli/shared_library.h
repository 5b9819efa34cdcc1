// The system libraries that only drawing and playing use, opened when a
// command first needs them instead of by every run: a render that neither
// plots nor plays loads no drawing, transform or sound-device library, and
// starts that much sooner. Their functions are called by their own names, as
// the libraries' headers declare them; cli/*_calls.cpp define those names as
// forwarders to the library opened here.
#pragma once

#include <string>

namespace cli {

enum class SharedLibrary {
    Cairo,      // drawing
    Fontconfig, // the fonts cairo draws text with
    Fftw,       // the spectrogram's transform
    PortAudio,  // the sound device
};

// Opens it (once; later calls only look); false with the reason, which names
// the file and the Debian package that installs it, when it cannot be opened.
bool OpenSharedLibrary(SharedLibrary library, std::string* reason);

// The same, throwing CliError with "cannot WHAT: " and the reason.
void RequireSharedLibrary(SharedLibrary library, const std::string& what);

// The address of the function `name` in it, the library opened first when it
// is not yet; throws CliError when either cannot be found.
void* SharedLibrarySymbol(SharedLibrary library, const char* name);

// For tests: the library is looked for as `file` from now on (one that is
// not there shows what a missing library says).
void UseSharedLibraryFile(SharedLibrary library, const char* file);

} // namespace cli
