// Running the FM tool as the host does: row 1 of the plug-in's tool table on a
// stand-in document, its dialog answered by a script of user actions.
#pragma once

#include <windows.h>

#include "host/preset_dialog_request.h"
#include "standin/kernel/documents.h"
#include "standin/ui/preset_dialog_script.h"
#include "tools/fm/fm_patch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fm_tests {

struct DocumentDeleter {
    void operator()(standin::Document* document) const { standin::DestroyDocument(document); }
};
using DocumentHandle = std::unique_ptr<standin::Document, DocumentDeleter>;

// A document of `frames` frames; channel 0 holds 1000 + frame, channel 1 its negation.
DocumentHandle MakeDocument(uint32_t sampleRate, int32_t channels, int32_t frames = 0);
std::vector<int16_t> MarkedSamples(int32_t channels, int32_t frames);

// Calls the process function of tool row 1 with the script.
LONG RunFmTool(standin::Document* document, standin::DialogScript script);

// Script actions.
standin::DialogAction Type(int control, const std::string& text);
standin::DialogAction Pick(int control, const std::string& entry);
standin::DialogAction Click(int control);
standin::DialogAction Drag(int control, int32_t position);
standin::DialogAction Load(int row);
standin::DialogAction Key(int virtualKey, SHORT state);
standin::DialogAction Point(int32_t position, int32_t level); // over the envelope editor
standin::DialogAction Tick(int32_t milliseconds);
standin::DialogAction Inspect(std::function<void(HWND)> inspect);
standin::DialogAction Plain(standin::DialogAction::Kind kind);

// Inside an Inspect: the host's message with `patch` in lParam, DWLP_MSGRESULT after.
LONG_PTR HostMessage(HWND dialog, UINT message, WPARAM wParam, FmPatch* patch);
PresetDialogRequest* RequestOf(HWND dialog);
FmPatch* DialogPatch(HWND dialog); // the record the request points to
std::string ControlText(HWND dialog, int id);

// What the host's OK reads (0x600 with 0xFFFF into the dialog's own record)
// after the actions, on a document of that rate; the dialog is then cancelled.
FmPatch ReadAfter(uint32_t sampleRate, standin::DialogScript actions);

} // namespace fm_tests
