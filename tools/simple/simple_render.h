// How a Simple record becomes audio: its frame count at a rate, the two-point
// operator with a flat envelope, and the render into a document.
#pragma once

#include "generators/operator.h"
#include "host/document_context.h"
#include "tools/simple/simple_params.h"

#include <cstdint>

// lengthMs x sampleRate / 1000: 64-bit product, truncated, taken to 32 bits.
int32_t SimpleFrameCount(const SimpleParams* record, uint32_t sampleRate);

// The record's shape and frequency over frames start .. start + count - 1 at
// the constant gain of its amplitude (CvGetPercentFromdB with 4 decimals, times
// 1000: billionths of full scale). No feedback; the amplitude word is unused.
Operator SimpleOperator(const SimpleParams* record, int32_t start, int32_t count);

// Renders `op` over its range of `document`, self-contained and replacing what
// is there; the generators' result (0 done, 1 cancelled, -1 unrenderable).
int32_t RenderSimpleOperator(DocumentContext* document, int32_t start, int32_t count,
                             const Operator* op);
