/*
 * Constant data: a descriptor that points to a table of tools, each row pairing a process function
 * with its group and caption.
 */
#include "plugin/tool_table.h"

namespace {

const char kGroupText[] = "Synthesis";
constexpr uint32_t kToolKind = 8;
constexpr uint32_t kToolGroup = 102;

} // namespace

// Rows in the order of the pictures in bitmap 5.
const ToolEntry ToolTable[kToolCount] = {
    {kToolKind, ProcessSimpleTool, kToolGroup, kGroupText, "Simple...", 0, 101, 319, {0, 0, 0}},
    {kToolKind, ProcessFmTool, kToolGroup, kGroupText, "FM...", 1, 100, 318, {0, 0, 0}},
    {kToolKind,
     ProcessToneTool,
     kToolGroup,
     kGroupText,
     "DTMF/MF Tones...",
     2,
     102,
     317,
     {0, 0, 0}},
};

// The count and the table travel together, so a new row in ToolTable needs a larger kToolCount.
const PlugInDescriptor PlugInDescriptorRecord = {
    sizeof(PlugInDescriptor),
    0,
    {'C', 'V', 'S', 'Y'},
    kPlugInVersion,
    kPlugInVersion,
    0,
    0,
    5,
    0,
    5,
    kToolCount,
    ToolTable,
};
