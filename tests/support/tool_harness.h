// Running a tool of the plug-in as the host does: a row of its tool table on a
// stand-in document, the tool's dialog answered by a script of user actions;
// the pieces the tools' tests share.
#pragma once

#include <windows.h>

#include "host/preset_dialog_request.h"
#include "standin/kernel/documents.h"
#include "standin/controls/custom_controls.h"
#include "standin/dialog/preset_dialog_script.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

struct DocumentDeleter {
    void operator()(standin::Document* document) const { standin::DestroyDocument(document); }
};
using DocumentHandle = std::unique_ptr<standin::Document, DocumentDeleter>;

// A document of `frames` frames; channel 0 holds 1000 + frame, channel 1 its negation.
DocumentHandle MakeDocument(uint32_t sampleRate, int32_t channels, int32_t frames = 0);
std::vector<int16_t> MarkedSamples(int32_t channels, int32_t frames);

// Calls the process function of tool row `row` with the script.
LONG RunToolRow(int row, standin::Document* document, standin::DialogScript script);

// Script actions.
standin::DialogAction Type(int control, const std::string& text);
standin::DialogAction Pick(int control, const std::string& entry);
standin::DialogAction Click(int control);
standin::DialogAction Drag(int control, int32_t position);
standin::DialogAction Scroll(int control, int32_t code);
standin::DialogAction Load(int row);
standin::DialogAction Key(int virtualKey, SHORT state);
standin::DialogAction Tick(int32_t milliseconds);
standin::DialogAction Inspect(std::function<void(HWND)> inspect);
standin::DialogAction Plain(standin::DialogAction::Kind kind);

// Inside an Inspect: the host's message with `record` in lParam, DWLP_MSGRESULT after.
LONG_PTR HostMessage(HWND dialog, UINT message, WPARAM wParam, void* record);
PresetDialogRequest* RequestOf(HWND dialog);
std::string ControlText(HWND dialog, int id);
// A spinner's, fader's or trackbar's range and value (the test fails when id is
// none of them), and the entries of a combo box, in order.
standin::RangeControlInfo RangeInfo(HWND dialog, int id);
std::vector<std::string> ComboEntries(HWND dialog, int id);

} // namespace testing_support
