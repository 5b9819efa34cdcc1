/*
 * Describes the plug-in to the host as constant data: a descriptor that points to a table with one
 * row per tool, each row naming the process function to run and the texts and ids that go with it.
 */
#include "tools/tool_table.h"

#include "plugin/entry.h"
#include "tools/dtmf/tone_ids.h"
#include "tools/dtmf/tone_tool.h"
#include "tools/fm/fm_ids.h"
#include "tools/fm/fm_tool.h"
#include "tools/simple/simple_ids.h"
#include "tools/simple/simple_tool.h"

namespace {

const char kGroupText[] = "Synthesis";
constexpr uint32_t kToolKind = 8;
constexpr uint32_t kToolGroup = 102;
constexpr uint32_t kNameStringId = 5;
constexpr uint32_t kToolBitmapId = 5;

} // namespace

// The number after the item text runs 0, 1, 2 with the rows, so moving a tool means renumbering
// it. kToolCount must equal the rows written here: a spare element would be zero-filled and still
// counted in the descriptor.
const ToolEntry ToolTable[kToolCount] = {
    {kToolKind,
     ProcessSimpleTool,
     kToolGroup,
     kGroupText,
     kSimpleItemText,
     0,
     kSimpleDescriptionId,
     kSimpleToolId,
     {0, 0, 0}},
    {kToolKind,
     ProcessFmTool,
     kToolGroup,
     kGroupText,
     kFmItemText,
     1,
     kFmDescriptionId,
     kFmToolId,
     {0, 0, 0}},
    {kToolKind,
     ProcessToneTool,
     kToolGroup,
     kGroupText,
     kToneItemText,
     2,
     kToneDescriptionId,
     kToneToolId,
     {0, 0, 0}},
};

const PlugInDescriptor PlugInDescriptorRecord = {
    sizeof(PlugInDescriptor),
    0,
    {'C', 'V', 'S', 'Y'},
    kPlugInVersion,
    kPlugInVersion,
    0,
    0,
    kNameStringId,
    0,
    kToolBitmapId,
    kToolCount,
    ToolTable,
};
