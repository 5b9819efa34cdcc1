// The entry points of the sample generators. Both render frames start ..
// start + count - 1 of `document` from `op` (render units). mixFlag 1 adds to
// the frames in place (clamped to -32767..32767); anything else replaces them.
// Results: 0 finished (also at the last envelope point, for a shape above 5
// and an empty range), 1 cancelled at a progress report, -1 unrenderable
// (the triangle with a period under 8 frames).
#pragma once

#include "generators/operator.h"
#include "host/document_context.h"

#include <cstdint>

// RenderOperator's modeFlag.
constexpr int32_t kRenderSelfContained = 1; // not modulated by the samples in place
constexpr int32_t kRenderModulated = 0;     // any value but 1: modulated by them
// mixFlag of both renders.
constexpr int32_t kMixReplace = 0; // any value but 1: the frames are replaced
constexpr int32_t kMixAdd = 1;     // added to the frames in place, clamped

// Frames since the last progress report; each render sets it to 1000 on entry.
extern uint32_t ProgressCounter;

// The plain shapes, without modulation or feedback.
int32_t RenderOscillator(DocumentContext* document, int32_t start, int32_t count,
                         uint32_t sampleRate, const Operator* op, int32_t mixFlag);

// With self-feedback and/or frequency modulation by the samples in place.
// modeFlag 1: not modulated by the document (handed to RenderOscillator when
// feedback is 0); anything else: modulated.
int32_t RenderOperator(DocumentContext* document, int32_t start, int32_t count, uint32_t sampleRate,
                       const Operator* op, int32_t modeFlag, int32_t mixFlag);
