// The Simple tool's fields: their places in kSimpleFieldFormat, their units
// and ranges, the controls that set them and the words cvnsyn uses for them.
// Read by the record's validation, the dialog and cvnsyn. Constants only.
#pragma once

#include "host/level_floor.h"
#include "tools/simple/simple_ids.h"
#include "tools/tool_fields.h"

#include <cstdint>

// Places in kSimpleFieldFormat "%u%u%lu%d%lu".
inline constexpr uint32_t kSimpleInsertField = 0;
inline constexpr uint32_t kSimpleShapeField = 1;
inline constexpr uint32_t kSimpleLengthField = 2;    // milliseconds
inline constexpr uint32_t kSimpleAmplitudeField = 3; // tenths of a dB
inline constexpr uint32_t kSimpleFrequencyField = 4; // hundredths of a hertz
inline constexpr uint32_t kSimpleFieldCount = 5;

inline constexpr uint32_t kSimpleMaxLengthMs = 60000;
inline constexpr int32_t kSimpleMinAmplitude = kSilentLevel;
inline constexpr int32_t kSimpleMaxAmplitude = 0;
inline constexpr uint32_t kSimpleMaxInsertPosition = 2;
// The length is typed in seconds, the frequency in hertz.
inline constexpr int32_t kSimpleLengthScale = 1000;
inline constexpr int32_t kSimpleFrequencyScale = 100;
// What the dialog reads of a typed number: its buffer less the NUL.
inline constexpr uint32_t kSimpleTypedLength = kSimpleEditBufferBytes - 1;

// In the order of cvnsyn's options. The frequency's maximum (0) is set by the
// document's rate and the shape (SimpleFrequencyCap).
inline constexpr ToolField kSimpleFields[] = {
    {"--shape", "SHAPE", kSimpleShapeField, FieldControl::List, kSimpleShapeList, 1, 0,
     kShapeChoiceCount - 1, "", 0, kShapeChoices, kShapeChoiceCount, "", "{choices}", nullptr},
    {"--frequency", "HZ", kSimpleFrequencyField, FieldControl::Number, kSimpleFrequencyEdit,
     kSimpleFrequencyScale, 1, 0, "Hz", kSimpleTypedLength, nullptr, 0, "",
     "hertz with up to two decimals ({minimum} to half the rate);\n"
     "a triangle renders up to an eighth of the rate\n"
     "({triangle-frames} frames a cycle): the dialog takes up to a\n"
     "quarter, and above an eighth nothing is rendered",
     nullptr},
    {"--length", "SECONDS", kSimpleLengthField, FieldControl::Number, kSimpleLengthEdit,
     kSimpleLengthScale, 1, kSimpleMaxLengthMs, "s", kSimpleTypedLength, nullptr, 0, "",
     "seconds with up to three decimals ({range})", nullptr},
    {"--amplitude", "DB", kSimpleAmplitudeField, FieldControl::Fader, kSimpleAmplitudeFader, 10,
     kSimpleMinAmplitude, kSimpleMaxAmplitude, "dB", 0, nullptr, 0, "",
     "decibels to a tenth, {levels}", nullptr},
};
