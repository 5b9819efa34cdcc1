// Loads the plug-in as a host does: LoadLibraryA("CVNSYN32.DLL"), then
// CorvanePlugIn(100) for the descriptor and its tool table.
#pragma once

#include <windows.h>

#include "host/plugin_descriptor.h"

namespace testing_support {

// The loaded module (loaded once per test program, never freed).
HMODULE PlugInModule();
// CorvanePlugIn as found by GetProcAddress.
typedef LONG_PTR(WINAPI* EntryFunction)(LONG, LONG_PTR, LONG_PTR, LONG_PTR);
EntryFunction PlugInEntry();
// The descriptor returned by message 100, and the tool row `index` of its table.
const PlugInDescriptor* Descriptor();
const ToolEntry& Tool(int index);

} // namespace testing_support
