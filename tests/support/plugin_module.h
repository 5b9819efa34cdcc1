// Loads the plug-in as a host does: LoadLibraryA("CVNSYN32.DLL"), then
// CorvanePlugIn(kEntryDescriptor) for the descriptor and its tool table.
#pragma once

#include <windows.h>

#include "host/plugin_descriptor.h"
#include "host/plugin_entry.h"

namespace testing_support {

// The loaded module (loaded once per test program, never freed).
HMODULE PlugInModule();
// CorvanePlugIn as found by GetProcAddress.
PlugInEntryFunction PlugInEntry();
// The descriptor returned by kEntryDescriptor, and the tool row `index` of its table.
const PlugInDescriptor* Descriptor();
const ToolEntry& Tool(int index);

} // namespace testing_support
