/*
 * Answers the host's numbered messages through one exported function, which runs each answer in
 * the plug-in's floating-point state. Attach messages fetch and store the menu of the host's
 * window, detach messages pass that stored menu to MenuHook, and the descriptor message hands out
 * a pointer to a static record.
 */
#include "plugin/entry.h"

#include "plugin/float_state.h"

#include <type_traits>

static_assert(std::is_same_v<decltype(&CorvanePlugIn), PlugInEntryFunction>,
              "the export has the type the host calls it by");

HINSTANCE ModuleInstance = nullptr;

namespace {

HMENU storedMenu = nullptr;

// The host record of messages 4 and 6 holds the window at offset 4, where
// DocumentContext holds mainWindow.
struct HostWindowRecord {
    uint32_t host0;
    HWND window;
};

} // namespace

HMENU StoredMenu() {
    return storedMenu;
}

void MenuHook(HMENU menu, int attach) {
    (void)menu;
    (void)attach;
}

namespace {

LONG_PTR AnswerEntryMessage(LONG message, LONG_PTR argument) {
    switch (message) {
    case kEntryStartup:
        return 0;
    case kEntryMenuAttach:
    case kEntryMenuAttachAgain:
        if (argument != 0) {
            const auto* record = reinterpret_cast<const HostWindowRecord*>(argument);
            storedMenu = GetMenu(record->window);
            MenuHook(storedMenu, 1);
        }
        return 0;
    case kEntryMenuDetach:
    case kEntryMenuDetachAgain:
        // The handle is null before an attach with a record, or when the window had no menu; the
        // hook is then skipped, yet the message still succeeds with 0.
        if (storedMenu != nullptr) {
            MenuHook(storedMenu, 0);
        }
        return 0;
    case kEntryDescriptor:
        return reinterpret_cast<LONG_PTR>(&PlugInDescriptorRecord);
    default:
        return kEntryUnknownMessage;
    }
}

} // namespace

extern "C" LONG_PTR WINAPI CorvanePlugIn(LONG message, LONG_PTR argument, LONG_PTR reserved1,
                                         LONG_PTR reserved2) {
    (void)reserved1;
    (void)reserved2;
    return WithPlugInFloatState([&] { return AnswerEntryMessage(message, argument); });
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)reserved;
    // Thread attach and detach notifications also arrive here and leave the instance unchanged.
    if (reason == DLL_PROCESS_ATTACH) {
        ModuleInstance = instance;
    } else if (reason == DLL_PROCESS_DETACH) {
        ModuleInstance = nullptr;
    }
    return TRUE;
}
