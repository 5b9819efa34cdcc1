// The Simple tool's row of the generate-and-insert frame: its process
// function and its dialog's preview both run it.
#pragma once

#include "generators/operator.h"
#include <windows.h>

#include "host/document_context.h"
#include "plugin/tool_operation.h"

// The render state: the two-point operator built once the start and length
// are known (SimpleOperator), before the progress display is prepared.
using SimpleRenderState = Operator;

extern const ToolFrame SimpleToolFrame;

// The process function of the tool's row of the tool table.
extern "C" LONG WINAPI ProcessSimpleTool(DocumentContext* document);
