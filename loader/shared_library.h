// The system libraries that only some commands use, opened when a command
// first needs them instead of by every run: a render that neither plots nor
// plays loads no drawing, transform or sound-device library, and starts that
// much sooner. Their functions are called by their own names, as the
// libraries' headers declare them; loader/forwarded_call.h defines those
// names as forwarders to the library opened here. It reports by its results
// and throws nothing: each library's user says a failure in its own words
// (a forwarder throws its user's error type).
#pragma once

#include <string>

namespace loader {

// One library: its file and, once opened, its handle (never closed: what it
// set up stays valid until the process ends).
struct SharedLibrary {
    const char* file;    // the name the dynamic loader finds it by (its soname)
    const char* package; // the Debian package that installs it
    void* handle = nullptr;
};

// Opens it (once; later calls only look); false with the reason, which names
// the file and the Debian package that installs it, when it cannot be opened.
bool OpenSharedLibrary(SharedLibrary* library, std::string* reason);

// The address of the function `name` in it, the library opened first when it
// is not yet; null with the reason when either cannot be found.
void* SharedLibrarySymbol(SharedLibrary* library, const char* name, std::string* reason);

// For tests: the library is looked for as `file` from now on (one that is
// not there shows what a missing library says).
void UseSharedLibraryFile(SharedLibrary* library, const char* file);

} // namespace loader
