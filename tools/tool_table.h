// The plug-in's three tool rows, built from each tool's constants header and
// pointing to each tool's process function (declared in its <prefix>_tool.h).
#pragma once

#include <windows.h>

#include "host/plugin_descriptor.h"

#include <cstdint>

constexpr uint32_t kPlugInVersion = 0x04050149; // 4.5, build 329
constexpr int kToolCount = 3;

// Rows in the order of the pictures in bitmap 5. The descriptor that points to
// them is declared with the entry point (plugin/entry.h).
extern const ToolEntry ToolTable[kToolCount];
