#include "cli/shared_library.h"

#include "cli/cli_error.h"

#include <dlfcn.h>

#include <mutex>

namespace cli {

namespace {

struct LibraryFile {
    const char* file;    // the name the dynamic loader finds it by (its soname)
    const char* package; // the Debian package that installs it
};

// In the order of SharedLibrary.
LibraryFile kFiles[] = {
    {"libcairo.so.2", "libcairo2"},
    {"libfontconfig.so.1", "libfontconfig1"},
    {"libfftw3.so.3", "libfftw3-double3"},
    {"libportaudio.so.2", "libportaudio2"},
};

std::mutex openings;
void* handles[sizeof(kFiles) / sizeof(kFiles[0])] = {};

} // namespace

bool OpenSharedLibrary(SharedLibrary library, std::string* reason) {
    const size_t index = static_cast<size_t>(library);
    const std::lock_guard<std::mutex> lock(openings);
    if (handles[index] != nullptr) {
        return true;
    }
    // Never closed: what it set up stays valid until the process ends.
    handles[index] = dlopen(kFiles[index].file, RTLD_NOW | RTLD_LOCAL);
    if (handles[index] == nullptr) {
        const char* error = dlerror();
        *reason = std::string(kFiles[index].file) + " (Debian package " + kFiles[index].package +
                  ") cannot be loaded: " + (error != nullptr ? error : "not found");
        return false;
    }
    return true;
}

void UseSharedLibraryFile(SharedLibrary library, const char* file) {
    const size_t index = static_cast<size_t>(library);
    const std::lock_guard<std::mutex> lock(openings);
    kFiles[index].file = file;
    handles[index] = nullptr; // a library opened before stays loaded, unused
}

void RequireSharedLibrary(SharedLibrary library, const std::string& what) {
    std::string reason;
    if (!OpenSharedLibrary(library, &reason)) {
        throw CliError{"cannot " + what + ": " + reason};
    }
}

void* SharedLibrarySymbol(SharedLibrary library, const char* name) {
    const size_t index = static_cast<size_t>(library);
    RequireSharedLibrary(library, std::string("call ") + name);
    void* symbol = dlsym(handles[index], name);
    if (symbol == nullptr) {
        throw CliError{std::string("cannot call ") + name + ": " + kFiles[index].file +
                       " has no such function"};
    }
    return symbol;
}

} // namespace cli
