// The FM tool's parameter record: where the sound goes, its configuration and
// length, and four operators in patch units. The host's preset store keeps it
// word for word under kFmFieldFormat, so the layout is fixed: 87 32-bit
// little-endian words, 348 bytes, copied whole between the presets, the
// dialog, the store and the renderer.
//
// Patch units of an operator (generators/operator.h gives render units):
//   shape      WaveShape, 0..5
//   amplitude  tenths of a dB, -960 (-Inf.)..0; the only signed field
//   feedback   tenths of a percent, 0..1000
//   pointCount points in use, 2..8
//   frequency  hundredths of a hertz, 0 (the level output) to the limit of
//              FmFrequencyLimit
//   points     position in 500ths of the length (0 the start, 500 the end),
//              gain the level in percent, 0..100
#pragma once

#include <windows.h>

#include "generators/operator.h"
#include "host/document_context.h"
#include "tools/fm/fm_fields.h"

#include <cstddef>
#include <cstdint>

struct FmPatch {
    uint32_t insertPosition; // InsertPosition: 0 start, 1 end, 2 cursor
    uint32_t configuration;  // 1..13
    uint32_t lengthMs;       // milliseconds, 1..60000
    Operator operators[kFmOperatorCount];
};

constexpr uint32_t kFmPatchWords = 87;
static_assert(sizeof(FmPatch) == kFmPatchWords * 4 && sizeof(FmPatch) == 348);
static_assert(offsetof(FmPatch, insertPosition) == 0);
static_assert(offsetof(FmPatch, configuration) == 4);
static_assert(offsetof(FmPatch, lengthMs) == 8);
static_assert(offsetof(FmPatch, operators) == 12);
static_assert(sizeof(Operator) == 21 * 4);
static_assert(offsetof(Operator, shape) == 0);
static_assert(offsetof(Operator, amplitude) == 4);
static_assert(offsetof(Operator, feedback) == 8);
static_assert(offsetof(Operator, pointCount) == 12);
static_assert(offsetof(Operator, frequency) == 16);
static_assert(offsetof(Operator, points) == 20);
static_assert(offsetof(EnvelopePoint, position) == 0 && offsetof(EnvelopePoint, gain) == 4);
// Operator k begins at word 3 + 21k: words 3, 24, 45 and 66.
static_assert(offsetof(FmPatch, operators) + 1 * sizeof(Operator) == 24 * 4);
static_assert(offsetof(FmPatch, operators) + 2 * sizeof(Operator) == 45 * 4);
static_assert(offsetof(FmPatch, operators) + 3 * sizeof(Operator) == 66 * 4);

// The fields' places and ranges: tools/fm/fm_fields.h.
static_assert(kFmMaxPoints == kMaxEnvelopePoints);
static_assert(kShapeChoiceCount == kShapeCount && kSineShapeChoice == kShapeSine &&
              kSquareShapeChoice == kShapeSquare && kSawShapeChoice == kShapeSaw &&
              kTriangleShapeChoice == kShapeTriangle &&
              kAbsoluteSineShapeChoice == kShapeAbsoluteSine);
static_assert(kFmOperatorFieldCount * 4 == sizeof(Operator));
static_assert(kFmFirstOperatorField * 4 == offsetof(FmPatch, operators));

// The number of operators that a configuration renders: 1 for 0 and 1, 2 for
// 2 and 3, 3 for 4..7, 4 for 8 and above (unsigned: a negative stored value
// counts as large).
uint32_t OperatorsInUse(uint32_t configuration);

// The highest frequency (hundredths of a hertz) of an operator of `shape` at
// `sampleRate`: HalfRateFrequencyCap, and half of that for the triangle.
uint32_t FmFrequencyLimit(uint32_t sampleRate, uint32_t shape);

// Clamps the patch into range for a document of `sampleRate`: the patch's
// three words, then the operators in use (by the clamped configuration) and
// their points in use; the last point in use goes to position 500. Operators
// and points not in use are left exactly as they are.
void ClampFmPatch(FmPatch* patch, uint32_t sampleRate);

// The dialog's validation: clamps for the rate of the request's document (the
// dialog's window data). Always returns 1.
int ValidateFmPatch(HWND dialog, FmPatch* patch);
