// The FM tool's row of the generate-and-insert frame: its process function
// and its dialog's preview both run it. The render converts its own copy of
// the patch into render units (ConvertFmEnvelopes) once start and length are
// known, so the record the host holds stays in patch units.
#pragma once

#include <windows.h>

#include "host/document_context.h"
#include "plugin/tool_operation.h"

extern const ToolFrame FmToolFrame;

// The process function of the tool's row of the tool table.
extern "C" LONG WINAPI ProcessFmTool(DocumentContext* document);
