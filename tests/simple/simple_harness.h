// Running the Simple tool as the host does: row 0 of the plug-in's tool table
// on a stand-in document, its dialog answered by a script; and the pieces the
// tests compare against (expected waveforms from the oscillators' formulas).
#pragma once

#include <windows.h>

#include "host/preset_dialog_request.h"
#include "standin/kernel/documents.h"
#include "standin/ui/preset_dialog_script.h"
#include "tools/simple/simple_params.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace simple_tests {

struct DocumentDeleter {
    void operator()(standin::Document* document) const { standin::DestroyDocument(document); }
};
using DocumentHandle = std::unique_ptr<standin::Document, DocumentDeleter>;

// A document of `frames` frames; channel 0 holds 1000 + frame, channel 1 its negation.
DocumentHandle MakeDocument(uint32_t sampleRate, int32_t channels, int32_t frames = 0);
std::vector<int16_t> MarkedSamples(int32_t channels, int32_t frames);

// Calls the tool-table row 0 process function with the script.
LONG RunSimpleTool(standin::Document* document, standin::DialogScript script);

// Script actions.
standin::DialogAction Type(int control, const std::string& text);
standin::DialogAction Pick(int control, const std::string& entry);
standin::DialogAction Drag(int control, int32_t position);
standin::DialogAction Scroll(int control, int32_t code);
standin::DialogAction Load(int row);
standin::DialogAction Inspect(std::function<void(HWND)> inspect);
standin::DialogAction Plain(standin::DialogAction::Kind kind);

// The host's messages, sent from inside an Inspect: DWLP_MSGRESULT afterwards.
LONG_PTR HostMessage(HWND dialog, UINT message, WPARAM wParam, SimpleParams* record);
PresetDialogRequest* RequestOf(HWND dialog);
std::string ControlText(HWND dialog, int id);

// What the dialog reads from its controls (0x600 with 0xFFFF), after `actions`,
// on a document of that rate; the dialog is then cancelled.
SimpleParams ReadAfter(uint32_t sampleRate, standin::DialogScript actions);

// Gain in billionths for a level in tenths of a dB: 10^(level / 200) in
// ten-thousandths of a percent, halves away from zero, times 1000.
int64_t GainOf(int32_t amplitude);
// The oscillators' frames for a record, from their formulas: sine and square.
std::vector<int16_t> ExpectedSine(uint32_t sampleRate, uint32_t frequency, int64_t gain,
                                  int32_t frames);
std::vector<int16_t> ExpectedSquare(uint32_t sampleRate, uint32_t frequency, int64_t gain,
                                    int32_t frames);

} // namespace simple_tests
