// The controls of dialog template 101 and the moves of single fields between a
// Simple record and them.
#pragma once

#include <windows.h>

#include "tools/simple/simple_params.h"

constexpr int kSimpleLengthEdit = 100; // seconds, three decimals
constexpr int kSimpleLengthSpinner = 101;
constexpr int kSimpleFrequencyEdit = 105; // hertz, two decimals
constexpr int kSimpleFrequencySpinner = 106;
constexpr int kSimpleShapeList = 107;
constexpr int kSimpleAmplitudeFader = 108; // tenths of a dB
constexpr int kSimpleAmplitudeReadout = 109;
constexpr int kSimpleInsertList = 110;
constexpr int kSimpleFrequencyLabel = 111;

// Text buffer of a typed number: at most 19 characters are read.
constexpr int kSimpleEditBufferBytes = 20;

// Writes the field of `controlId` (100, 105, 107, 108 or 110) into its
// controls: 1, or 0 doing nothing for any other id.
int ShowSimpleControl(HWND dialog, const SimpleParams* record, int controlId);

// Reads the field of `controlId` from its controls into the record: 1, or 0
// doing nothing for any other id. A read edit shows the stored value again at
// once, in canonical form, whether or not its text was a number.
int ReadSimpleControl(HWND dialog, SimpleParams* record, int controlId);
