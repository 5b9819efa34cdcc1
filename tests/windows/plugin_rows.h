// The plug-in as the window-system test hosts reach it: CVNSYN32.DLL through
// LoadLibrary and its export, the descriptor and the tool table read by raw
// byte offsets (CorvanePlugIn(100); the row count at offset 40, the table at
// 44; 44-byte rows, the process function at offset 4, the menu item at 16).
#pragma once

#include <windows.h>

#include "exports/standin_control.h"
#include "host/plugin_descriptor.h"
#include "host/plugin_entry.h"
#include "tests/windows/wine_check.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace plugin_rows {

// The host's own type of a tool row's process function.
using ::ProcessFunction;

inline uint32_t Word(uint32_t address, uint32_t offset) {
    uint32_t value;
    std::memcpy(&value, reinterpret_cast<const void*>(address + offset), sizeof value);
    return value;
}

inline uint32_t Descriptor(PlugInEntryFunction entry) {
    return static_cast<uint32_t>(entry(kEntryDescriptor, 0, 0, 0));
}

inline ProcessFunction ProcessOf(PlugInEntryFunction entry, uint32_t row) {
    return reinterpret_cast<ProcessFunction>(Word(Word(Descriptor(entry), 44), 44 * row + 4));
}

// Loads the DLL into *module (null when it cannot be loaded) and checks that
// it loads and exports CorvanePlugIn; the export, or null.
inline PlugInEntryFunction LoadPlugIn(HMODULE* module) {
    *module = LoadLibraryA("CVNSYN32.DLL");
    if (!CHECK(*module != nullptr)) {
        std::printf("LoadLibrary(CVNSYN32.DLL) failed with error %lu\n", GetLastError());
        return nullptr;
    }
    const auto entry = reinterpret_cast<PlugInEntryFunction>(
        reinterpret_cast<void*>(GetProcAddress(*module, kPlugInEntryName)));
    CHECK(entry != nullptr);
    return entry;
}

} // namespace plugin_rows
