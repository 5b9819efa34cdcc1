// The records through which the host learns of the plug-in's tools: the
// descriptor that CorvanePlugIn(100) returns and the tool rows it points to.
// Exact 32-bit layouts on the target.
#pragma once

#include <windows.h>

#include "host/document_context.h"

#include <cstddef>
#include <cstdint>

// A tool's process function: 0 when it ran, negative when cancelled or refused.
typedef LONG(WINAPI* ProcessFunction)(DocumentContext* document);

struct ToolEntry {
    uint32_t kind;           // 0: 8
    ProcessFunction process; // 4
    uint32_t group;          // 8: 102
    const char* groupText;   // 12: "Synthesis"
    const char* itemText;    // 16: the menu item
    uint32_t toolIndex;      // 20
    uint32_t descriptionId;  // 24: string id
    uint32_t toolId;         // 28: repeated in the tool's dialog request
    uint32_t zero[3];        // 32
};

struct PlugInDescriptor {
    uint32_t size;          // 0: 48 on the target
    uint32_t zero4;         // 4
    char buildTag[4];       // 8
    uint32_t version;       // 12: major << 24 | minor << 16 | build
    uint32_t version2;      // 16
    uint32_t zero20;        // 20
    uint32_t zero24;        // 24
    uint32_t nameStringId;  // 28: 5
    uint32_t zero32;        // 32
    uint32_t bitmapId;      // 36: 5
    uint32_t toolCount;     // 40: 3
    const ToolEntry* tools; // 44
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(ToolEntry) == 44);
static_assert(offsetof(ToolEntry, process) == 4);
static_assert(offsetof(ToolEntry, groupText) == 12);
static_assert(offsetof(ToolEntry, itemText) == 16);
static_assert(offsetof(ToolEntry, toolId) == 28);
static_assert(sizeof(PlugInDescriptor) == 48);
static_assert(offsetof(PlugInDescriptor, version) == 12);
static_assert(offsetof(PlugInDescriptor, nameStringId) == 28);
static_assert(offsetof(PlugInDescriptor, bitmapId) == 36);
static_assert(offsetof(PlugInDescriptor, tools) == 44);
#endif
