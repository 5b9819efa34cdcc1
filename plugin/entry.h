// The module's face towards the host: the DLL entry point, the one export and
// the module-wide state they keep.
#pragma once

#include <windows.h>

#include "host/plugin_descriptor.h"
#include "host/plugin_entry.h"

// The module instance: set at process attach, null after process detach.
extern HINSTANCE ModuleInstance;

extern "C" {
// The messages of host/plugin_entry.h. Of type PlugInEntryFunction.
LONG_PTR WINAPI CorvanePlugIn(LONG message, LONG_PTR argument, LONG_PTR reserved1,
                              LONG_PTR reserved2);
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
}

// What CorvanePlugIn(kEntryDescriptor) returns; defined with the tool table it points to
// (tools/tool_table.cpp).
extern const PlugInDescriptor PlugInDescriptorRecord;

// The menu of the host window, as fetched by messages 4 and 6; never cleared.
HMENU StoredMenu();
// Told of the host's menu (attach 1 from messages 4 and 6, 0 from 5 and 7).
void MenuHook(HMENU menu, int attach);
