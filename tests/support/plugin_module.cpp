/*
 * Registers the linked module and loads it on the first call, then looks up the entry point and
 * the tool table anew at each call.
 */
#include "support/plugin_module.h"

#include "exports/cvnsyn32_module.h"

namespace testing_support {

HMODULE PlugInModule() {
    // The static's initializer runs once, with registration ahead of the load.
    static HMODULE module = [] {
        Win32RegisterLinkedModule(&CvnSyn32LinkedModule);
        return LoadLibraryA("CVNSYN32.DLL");
    }();
    return module;
}

EntryFunction PlugInEntry() {
    const FARPROC address = GetProcAddress(PlugInModule(), "CorvanePlugIn");
    return reinterpret_cast<EntryFunction>(reinterpret_cast<void (*)()>(address));
}

const PlugInDescriptor* Descriptor() {
    return reinterpret_cast<const PlugInDescriptor*>(PlugInEntry()(100, 0, 0, 0));
}

const ToolEntry& Tool(int index) {
    return Descriptor()->tools[index];
}

} // namespace testing_support
