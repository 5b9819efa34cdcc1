// The plug-in's one export as the host calls it: its name, its type and the
// messages it answers. The host finds it by name in the module's export
// directory and calls it with a message and one argument; the last two
// arguments are never read.
#pragma once

#include <windows.h>

// The export's undecorated name.
inline constexpr char kPlugInEntryName[] = "CorvanePlugIn";

// CorvanePlugIn(message, argument, reserved1, reserved2).
typedef LONG_PTR(WINAPI* PlugInEntryFunction)(LONG message, LONG_PTR argument, LONG_PTR reserved1,
                                              LONG_PTR reserved2);

// The messages: the startup and the menu bookkeeping answer 0, the
// descriptor message the address of the PlugInDescriptor
// (host/plugin_descriptor.h), any other message -1. Messages 4 and 6 pass a
// host record holding the main window at offset 4 (or 0 for none).
inline constexpr LONG kEntryStartup = 3;
inline constexpr LONG kEntryMenuAttach = 4;
inline constexpr LONG kEntryMenuDetach = 5;
inline constexpr LONG kEntryMenuAttachAgain = 6;
inline constexpr LONG kEntryMenuDetachAgain = 7;
inline constexpr LONG kEntryDescriptor = 100;
// What a message the plug-in does not know returns.
inline constexpr LONG_PTR kEntryUnknownMessage = -1;
