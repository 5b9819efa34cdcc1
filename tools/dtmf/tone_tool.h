// The DTMF/MF tool's row of the generate-and-insert frame: its process
// function, its dialog's preview and the tone driver all run it.
#pragma once

#include "plugin/tool_operation.h"

extern const ToolFrame ToneToolFrame;
