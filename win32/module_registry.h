// The modules of a native program: the program itself, modules linked into it
// (registered, then loaded by LoadLibraryA) and modules made of compiled
// resources alone. An HMODULE is the address of its Module record; records
// live until the program ends, so a stale handle is recognised, not followed.
// Internal to the Win32 subset.
#pragma once

#include "win32/native.h"
#include "win32/resource_file.h"

#include <string>
#include <vector>

namespace win32 {

struct Module {
    std::string fileName; // as registered ("CVNSYN32.DLL"); empty for the others
    const Win32LinkedModule* linked = nullptr; // null: the program or a resource module
    const unsigned char* source = nullptr;     // the compiled resources the module was made of
    size_t sourceSize = 0;
    std::vector<ResourceEntry> resources;
    int references = 0; // LoadLibraryA count of a linked module
};

// The module of a handle, or null for a handle that names none. A linked
// module that is not loaded has no usable handle.
Module* FindModule(HMODULE handle);
inline HMODULE ModuleHandle(Module* module) {
    return reinterpret_cast<HMODULE>(module);
}

} // namespace win32
