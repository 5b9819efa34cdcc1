// The DTMF/MF tool's row of the generate-and-insert frame: its process
// function, its dialog's preview and the tone driver all run it.
#pragma once

#include <windows.h>

#include "host/document_context.h"
#include "plugin/tool_operation.h"

extern const ToolFrame ToneToolFrame;

// The process function of the tool's row of the tool table.
extern "C" LONG WINAPI ProcessToneTool(DocumentContext* document);
