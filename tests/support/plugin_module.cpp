/*
 * Each function builds on the one before: the module gives the entry point, the entry point the
 * descriptor, and the descriptor a tool row.
 */
#include "support/plugin_module.h"

#include "exports/cvnsyn32_module.h"

namespace testing_support {

HMODULE PlugInModule() {
    static HMODULE module = [] {
        // Registered first, so that the load by name finds the linked-in module.
        Win32RegisterLinkedModule(&CvnSyn32LinkedModule);
        return LoadLibraryA("CVNSYN32.DLL");
    }();
    return module;
}

PlugInEntryFunction PlugInEntry() {
    const FARPROC address = GetProcAddress(PlugInModule(), kPlugInEntryName);
    return reinterpret_cast<PlugInEntryFunction>(reinterpret_cast<void (*)()>(address));
}

const PlugInDescriptor* Descriptor() {
    return reinterpret_cast<const PlugInDescriptor*>(PlugInEntry()(kEntryDescriptor, 0, 0, 0));
}

const ToolEntry& Tool(int index) {
    return Descriptor()->tools[index];
}

} // namespace testing_support
