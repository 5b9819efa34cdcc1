// The Simple tool's parameter record and its validation. The host's preset
// store keeps the record word for word under the field format "%u%u%lu%d%lu",
// so the layout is fixed: five 32-bit little-endian words, 20 bytes.
#pragma once

#include <windows.h>

#include "tools/simple/simple_fields.h"

#include <cstddef>
#include <cstdint>

struct SimpleParams {
    uint32_t insertPosition; // InsertPosition: 0 start, 1 end, 2 cursor
    uint32_t shape;          // WaveShape, 0..5
    uint32_t lengthMs;       // milliseconds, 1..60000
    int32_t amplitude;       // tenths of a dB, -960 (-Inf.)..0
    uint32_t frequency;      // hundredths of a hertz, 1..the cap of the document's rate
};
static_assert(sizeof(SimpleParams) == 20);
static_assert(offsetof(SimpleParams, insertPosition) == 0);
static_assert(offsetof(SimpleParams, shape) == 4);
static_assert(offsetof(SimpleParams, lengthMs) == 8);
static_assert(offsetof(SimpleParams, amplitude) == 12);
static_assert(offsetof(SimpleParams, frequency) == 16);

// The fields' ranges: tools/simple/simple_fields.h.

// Highest frequency (hundredths of a hertz) for a shape at a rate:
// HalfRateFrequencyCap, and half of that again for the triangle. 32-bit unsigned.
uint32_t SimpleFrequencyCap(uint32_t sampleRate, uint32_t shape);

// Clamps every field into range for a document of `sampleRate` (unsigned
// comparisons except for the amplitude, so a negative length or frequency
// becomes the maximum; a shape out of range becomes the sine).
void ClampSimpleParams(SimpleParams* record, uint32_t sampleRate);

// The dialog's validation: clamps for the rate of the document in the dialog's
// window data. Always returns 1.
int ValidateSimpleParams(HWND dialog, SimpleParams* record);
