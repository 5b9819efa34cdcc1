// The plug-in as a module linked into a native program: LoadLibraryA
// ("CVNSYN32.DLL") finds it once it is registered.
#pragma once

#include "win32/native.h"

extern const Win32LinkedModule CvnSyn32LinkedModule;
