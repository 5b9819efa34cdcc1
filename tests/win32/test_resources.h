// The compiled test_resources.rc, as a resource module.
#pragma once

#include <windows.h>

#include "win32/native.h"

extern const unsigned char Win32TestResources[];
extern const size_t Win32TestResourcesSize;

inline HINSTANCE TestResourceModule() {
    return Win32ResourceModule(Win32TestResources, Win32TestResourcesSize);
}
