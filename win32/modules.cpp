// Modules of a native program. Linked modules stand for DLLs: LoadLibraryA
// finds one by file name, calls its entry at the first load and counts
// references; FreeLibrary detaches it at the last. The program's own module
// (GetModuleHandleA(NULL)) has resources only when the program gives them.
#include "win32/module_registry.h"

#include "win32/ansi_text.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace win32 {

namespace {

struct Registry {
    std::vector<std::unique_ptr<Module>> modules; // never shrinks: handles stay recognisable
    Module program;
};

Registry& Modules() {
    static Registry registry;
    return registry;
}

// "C:\\dir\\cvnsyn32" -> "cvnsyn32.DLL": the base name, with ".DLL" when it has
// no extension (a trailing dot means none is wanted).
std::string ModuleFileName(const char* name) {
    std::string base(name);
    const size_t slash = base.find_last_of("\\/");
    if (slash != std::string::npos) {
        base.erase(0, slash + 1);
    }
    if (base.find('.') == std::string::npos) {
        base += ".DLL";
    } else if (!base.empty() && base.back() == '.') {
        base.pop_back();
    }
    return base;
}

Module* FindLinked(const char* name) {
    const std::string fileName = ModuleFileName(name);
    for (auto& module : Modules().modules) {
        if (module->linked != nullptr &&
            AnsiEqualNoCase(module->fileName.c_str(), fileName.c_str())) {
            return module.get();
        }
    }
    return nullptr;
}

} // namespace

Module* FindModule(HMODULE handle) {
    if (handle == nullptr) {
        return nullptr;
    }
    Registry& registry = Modules();
    if (handle == ModuleHandle(&registry.program)) {
        return &registry.program;
    }
    for (auto& module : registry.modules) {
        if (ModuleHandle(module.get()) == handle) {
            return module->linked == nullptr || module->references > 0 ? module.get() : nullptr;
        }
    }
    return nullptr;
}

} // namespace win32

using win32::Module;

void Win32RegisterLinkedModule(const Win32LinkedModule* linked) {
    if (linked == nullptr || linked->fileName == nullptr) {
        return;
    }
    try {
        for (auto& module : win32::Modules().modules) {
            if (module->linked == linked) {
                return;
            }
        }
        if (win32::FindLinked(linked->fileName) != nullptr) {
            return; // the first module of a name keeps it
        }
        auto module = std::make_unique<Module>();
        module->fileName = linked->fileName;
        module->linked = linked;
        module->source = linked->resources;
        module->resources = win32::ParseResourceFile(linked->resources, linked->resourceSize);
        win32::Modules().modules.push_back(std::move(module));
    } catch (...) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
}

HINSTANCE Win32ResourceModule(const unsigned char* resources, size_t size) {
    try {
        for (auto& module : win32::Modules().modules) {
            if (module->linked == nullptr && module->source == resources &&
                module->sourceSize == size) {
                return win32::ModuleHandle(module.get());
            }
        }
        auto module = std::make_unique<Module>();
        module->source = resources;
        module->sourceSize = size;
        module->resources = win32::ParseResourceFile(resources, size);
        win32::Modules().modules.push_back(std::move(module));
        return win32::ModuleHandle(win32::Modules().modules.back().get());
    } catch (...) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

void Win32SetProgramResources(const unsigned char* resources, size_t size) {
    try {
        win32::Modules().program.resources = win32::ParseResourceFile(resources, size);
    } catch (...) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
}

extern "C" HMODULE WINAPI LoadLibraryA(LPCSTR name) {
    if (name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Module* module = nullptr;
    try {
        module = win32::FindLinked(name);
    } catch (...) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (module == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    HMODULE handle = win32::ModuleHandle(module);
    if (module->references == 0) {
        module->references = 1; // the entry may already use its own handle
        if (module->linked->entry != nullptr &&
            !module->linked->entry(handle, DLL_PROCESS_ATTACH, nullptr)) {
            // A refused attach is followed at once by the detach, as Windows does.
            module->linked->entry(handle, DLL_PROCESS_DETACH, nullptr);
            module->references = 0;
            SetLastError(ERROR_DLL_INIT_FAILED);
            return nullptr;
        }
        return handle;
    }
    ++module->references;
    return handle;
}

extern "C" BOOL WINAPI FreeLibrary(HMODULE handle) {
    Module* module = win32::FindModule(handle);
    if (module == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (module->linked == nullptr) {
        return TRUE; // the program and resource modules stay
    }
    if (--module->references == 0 && module->linked->entry != nullptr) {
        module->linked->entry(handle, DLL_PROCESS_DETACH, nullptr);
    }
    return TRUE;
}

// Exports are found by exact name, or by ordinal n as the n-th of the table.
extern "C" FARPROC WINAPI GetProcAddress(HMODULE handle, LPCSTR name) {
    Module* module = win32::FindModule(handle);
    if (module == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if (module->linked != nullptr && name != nullptr) {
        const Win32LinkedModule& linked = *module->linked;
        for (size_t i = 0; i < linked.exportCount; ++i) {
            const Win32LinkedExport& entry = linked.exports[i];
            const bool match = IS_INTRESOURCE(name)
                                   ? reinterpret_cast<ULONG_PTR>(name) == i + 1
                                   : entry.name != nullptr && std::strcmp(entry.name, name) == 0;
            if (match) {
                return entry.address;
            }
        }
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

extern "C" HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
    if (name == nullptr) {
        return win32::ModuleHandle(&win32::Modules().program);
    }
    Module* module = nullptr;
    try {
        module = win32::FindLinked(name);
    } catch (...) {
        module = nullptr;
    }
    if (module == nullptr || module->references == 0) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return win32::ModuleHandle(module);
}
