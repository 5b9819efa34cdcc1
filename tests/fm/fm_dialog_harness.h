// Running the FM tool as the host does: row 1 of the plug-in's tool table on a
// stand-in document, its dialog answered by a script of user actions.
#pragma once

#include <windows.h>

#include "host/preset_dialog_request.h"
#include "standin/kernel/documents.h"
#include "standin/dialog/preset_dialog_script.h"
#include "support/tool_harness.h"
#include "tools/fm/fm_patch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fm_tests {

using testing_support::Click;
using testing_support::ControlText;
using testing_support::DocumentHandle;
using testing_support::Drag;
using testing_support::HostMessage;
using testing_support::Inspect;
using testing_support::Key;
using testing_support::Load;
using testing_support::MakeDocument;
using testing_support::MarkedSamples;
using testing_support::Pick;
using testing_support::Plain;
using testing_support::RequestOf;
using testing_support::Tick;
using testing_support::Type;

// Calls the process function of tool row 1 with the script.
LONG RunFmTool(standin::Document* document, standin::DialogScript script);

// Over the envelope editor.
standin::DialogAction Point(int32_t position, int32_t level);
// Inside an Inspect: the record the request points to.
FmPatch* DialogPatch(HWND dialog);

// What the host's OK reads (0x600 with 0xFFFF into the dialog's own record)
// after the actions, on a document of that rate; the dialog is then cancelled.
FmPatch ReadAfter(uint32_t sampleRate, standin::DialogScript actions);

} // namespace fm_tests
