/*
 * Opens a library at the first request for it or for one of its functions, under one lock for all
 * libraries; a failed opening leaves the handle null, so the next request tries again.
 */
#include "loader/shared_library.h"

#include <dlfcn.h>

#include <mutex>

namespace loader {

namespace {

std::mutex openings;

// The caller holds `openings`, which is not recursive and so must not be locked again here.
bool OpenLocked(SharedLibrary* library, std::string* reason) {
    if (library->handle != nullptr) {
        return true;
    }
    // RTLD_NOW makes an unresolved function fail here, with a reason, rather than at a later call.
    library->handle = dlopen(library->file, RTLD_NOW | RTLD_LOCAL);
    if (library->handle == nullptr) {
        const char* error = dlerror();
        *reason = std::string(library->file) + " (Debian package " + library->package +
                  ") cannot be loaded: " + (error != nullptr ? error : "not found");
        return false;
    }
    return true;
}

} // namespace

bool OpenSharedLibrary(SharedLibrary* library, std::string* reason) {
    const std::lock_guard<std::mutex> lock(openings);
    return OpenLocked(library, reason);
}

void UseSharedLibraryFile(SharedLibrary* library, const char* file) {
    const std::lock_guard<std::mutex> lock(openings);
    library->file = file;
    // Null makes the next request open the new file; addresses already looked up still point into
    // the old library.
    library->handle = nullptr; // a library opened before stays loaded, unused
}

void* SharedLibrarySymbol(SharedLibrary* library, const char* name, std::string* reason) {
    const std::lock_guard<std::mutex> lock(openings);
    if (!OpenLocked(library, reason)) {
        return nullptr;
    }
    void* symbol = dlsym(library->handle, name);
    if (symbol == nullptr) {
        *reason = std::string(library->file) + " has no such function";
    }
    return symbol;
}

} // namespace loader
