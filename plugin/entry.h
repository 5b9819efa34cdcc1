// The module's face towards the host: the DLL entry point, the one export and
// the module-wide state they keep.
#pragma once

#include <windows.h>

#include "host/plugin_descriptor.h"

// The module instance: set at process attach, null after process detach.
extern HINSTANCE ModuleInstance;

extern "C" {
// message 100: the address of the PlugInDescriptor; 3 to 7: menu bookkeeping
// (0); anything else: -1. The last two arguments are never read.
LONG_PTR WINAPI CorvanePlugIn(LONG message, LONG_PTR argument, LONG_PTR reserved1,
                              LONG_PTR reserved2);
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
}

// What CorvanePlugIn(100) returns; defined with the tool table it points to
// (tools/tool_table.cpp).
extern const PlugInDescriptor PlugInDescriptorRecord;

// The menu of the host window, as fetched by messages 4 and 6; never cleared.
HMENU StoredMenu();
// Told of the host's menu (attach 1 from messages 4 and 6, 0 from 5 and 7).
void MenuHook(HMENU menu, int attach);
