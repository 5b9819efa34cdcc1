// Rendering FM patches into stand-in documents, and watching the render as
// the host sees it: with no buffer window every sample goes through the
// host's per-sample calls, which the host log records with the progress
// reports. The log is cut into passes (a pass writes the range from its start
// onwards), and each pass is named by the one RenderOperator call (operator,
// modeFlag, mixFlag) that makes exactly the same host calls on the same
// content, found by trying every operator of the patch in every mode.
#pragma once

#include "standin/host_log.h"
#include "standin/kernel/documents.h"
#include "support/tool_harness.h"
#include "tools/fm/fm_patch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fm_tests {

using testing_support::DocumentHandle;

// A document of `frames` frames; channel 0 holds content(frame), channel 1
// (stereo) its negation minus 1.
DocumentHandle MakeDocument(uint32_t sampleRate, int32_t channels, int32_t frames,
                            const std::function<int16_t(int32_t)>& content);
// Channel `channel` of the committed samples.
std::vector<int16_t> Channel(const standin::Document* document, int32_t channel);

// A patch validated for `sampleRate` and converted for start, length.
FmPatch Prepared(FmPatch patch, uint32_t sampleRate, int32_t start, int32_t length);

// ProgressPosition = -1000, then RenderFmConfiguration, then FlushBuffer.
int32_t Render(standin::Document* document, int32_t start, int32_t length, const FmPatch& patch);

struct Pass {
    std::string step;        // "k:(modeFlag, mixFlag)", "?" when no single call matches
    bool whole = false;      // it made every call of that RenderOperator call
    int32_t firstFrame = -1; // frames it wrote, channel 0
    int32_t lastFrame = -1;
    bool readsInPlace = false;    // it read the samples in place
    std::vector<int64_t> reports; // the positions of its progress reports
};

struct Watched {
    int32_t result = 0;
    std::vector<standin::HostCall> calls; // the whole log of the render
    std::vector<Pass> passes;
    bool outsideRange = false; // a sample call fell outside start..start + length - 1
};

// Renders a converted patch into a mono document without a buffer window and
// names its passes. Progress cancels injected before the call take effect.
Watched Watch(standin::Document* document, int32_t start, int32_t length, const FmPatch& patch);

// The passes' steps, e.g. "2:(1, 0) 1:(0, 0)"; a pass cut short ends in "...".
std::string Steps(const Watched& watched);

} // namespace fm_tests
