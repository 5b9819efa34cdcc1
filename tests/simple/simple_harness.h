// Running the Simple tool as the host does: row 0 of the plug-in's tool table
// on a stand-in document, its dialog answered by a script; and the pieces the
// tests compare against (expected waveforms from the oscillators' formulas).
#pragma once

#include <windows.h>

#include "host/preset_dialog_request.h"
#include "standin/kernel/documents.h"
#include "standin/dialog/preset_dialog_script.h"
#include "support/tool_harness.h"
#include "tools/simple/simple_params.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace simple_tests {

using testing_support::ControlText;
using testing_support::DocumentHandle;
using testing_support::Drag;
using testing_support::HostMessage;
using testing_support::Inspect;
using testing_support::Load;
using testing_support::MakeDocument;
using testing_support::MarkedSamples;
using testing_support::Pick;
using testing_support::Plain;
using testing_support::RequestOf;
using testing_support::Scroll;
using testing_support::Type;

// Calls the tool-table row 0 process function with the script.
LONG RunSimpleTool(standin::Document* document, standin::DialogScript script);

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
