// The Simple tool's row of the generate-and-insert frame: its process
// function and its dialog's preview both run it.
#pragma once

#include "generators/operator.h"
#include "plugin/tool_operation.h"

// The render state: the two-point operator built once the start and length
// are known (SimpleOperator), before the progress display is prepared.
using SimpleRenderState = Operator;

extern const ToolFrame SimpleToolFrame;
