// The FM tool's fields: their places in kFmFieldFormat, their units and
// ranges, the controls that set them and the words cvnsyn uses for them (an
// operator's fields by their keys in --operator N:KEY=VALUE). Read by the
// patch's validation, the dialog and cvnsyn. Constants only.
#pragma once

#include "host/level_floor.h"
#include "tools/fm/fm_ids.h"
#include "tools/tool_fields.h"

#include <cstdint>

// Places in kFmFieldFormat: the patch's three words, then four operators of
// 21 fields each (kFmOperatorFields places after kFmFirstOperatorField).
inline constexpr uint32_t kFmInsertField = 0;
inline constexpr uint32_t kFmConfigurationField = 1;
inline constexpr uint32_t kFmLengthField = 2; // milliseconds
inline constexpr uint32_t kFmFirstOperatorField = 3;
inline constexpr uint32_t kFmOperatorCount = 4;
inline constexpr uint32_t kFmOperatorFieldCount = 21;
inline constexpr uint32_t kFmFieldCount =
    kFmFirstOperatorField + kFmOperatorCount * kFmOperatorFieldCount;
// An operator's places, counted from its first.
inline constexpr uint32_t kFmShapeField = 0;
inline constexpr uint32_t kFmAmplitudeField = 1; // tenths of a dB
inline constexpr uint32_t kFmFeedbackField = 2;  // tenths of a percent
inline constexpr uint32_t kFmPointCountField = 3;
inline constexpr uint32_t kFmFrequencyField = 4;  // hundredths of a hertz
inline constexpr uint32_t kFmFirstPointField = 5; // position and level of each point in turn

inline constexpr uint32_t kFmMinConfiguration = 1;
inline constexpr uint32_t kFmMaxConfiguration = 13;
inline constexpr uint32_t kFmMaxLengthMs = 60000;
inline constexpr uint32_t kFmMaxInsertPosition = 2;
inline constexpr int32_t kFmMinAmplitude = kSilentLevel;
inline constexpr int32_t kFmMaxAmplitude = 0;
inline constexpr uint32_t kFmMaxFeedback = 1000;
inline constexpr uint32_t kFmMinPoints = 2;
inline constexpr uint32_t kFmMaxPoints = 8;
inline constexpr int32_t kFmEndPosition = 500; // the end of the length, in 500ths
inline constexpr int32_t kFmMaxLevel = 100;    // percent
// The length is typed in seconds, the frequency in hertz.
inline constexpr int32_t kFmLengthScale = 1000;
inline constexpr int32_t kFmFrequencyScale = 100;
// What the dialog reads of a typed number: its buffer less the NUL.
inline constexpr uint32_t kFmTypedLength = kFmEditBufferBytes - 1;

// The frames of a patch's length at a rate: sampleRate x lengthMs x 0.001 in
// double precision (both exact), truncated toward zero.
constexpr int32_t FmFrameCount(uint32_t lengthMs, uint32_t sampleRate) {
    const double frames = static_cast<double>(sampleRate) * static_cast<double>(lengthMs) * 0.001;
    // Beyond 32 bits only at rates no document has; kept defined all the same.
    return frames < 2147483647.0 ? static_cast<int32_t>(frames) : INT32_MAX;
}
// Fewer frames than this are not worth an operation: nothing is done.
inline constexpr int32_t kFmMinFrames = 10;

// In the order of cvnsyn's options; --operator sets kFmOperatorKeys.
inline constexpr ToolField kFmFields[] = {
    {"--configuration", "1-13", kFmConfigurationField, FieldControl::Trackbar,
     kFmConfigurationTrackbar, 1, kFmMinConfiguration, kFmMaxConfiguration, "", 0, nullptr, 0, "",
     "the configuration, {range}, set on its trackbar", "N"},
    {"--length", "SECONDS", kFmLengthField, FieldControl::Number, kFmLengthEdit, kFmLengthScale, 1,
     kFmMaxLengthMs, "s", kFmTypedLength, nullptr, 0, "",
     "seconds with up to three decimals ({range}); at\n"
     "least {fm-frames} frames at the document's rate",
     nullptr},
    {"--operator", "N:KEY=VALUE[,KEY=VALUE]...", kFmFirstOperatorField, FieldControl::Operator, 0,
     1, 1, kFmOperatorCount, "", 0, nullptr, 0, "",
     "operator N ({range}, one the configuration uses),\n"
     "selected by its radio button, then, whatever the order\n"
     "of the keys:",
     "N:KEY=VALUE,..."},
};

// The current operator's fields, in the order the dialog takes them from
// --operator: its shape, its frequency (typed), its amplitude (the fader), its
// feedback (the trackbar) and its envelope (the editor's points, POS in 500ths
// of the length and LEVEL in percent). The frequency's maximum (0) is set by
// the document's rate and the shape (FmFrequencyLimit).
inline constexpr ToolField kFmOperatorKeys[] = {
    {"shape", "SHAPE", kFmShapeField, FieldControl::List, kFmShapeList, 1, 0, kShapeChoiceCount - 1,
     "", 0, kShapeChoices, kShapeChoiceCount, "", "{choices}", nullptr},
    {"frequency", "HZ", kFmFrequencyField, FieldControl::Number, kFmFrequencyEdit,
     kFmFrequencyScale, 0, 0, "Hz", kFmTypedLength, nullptr, 0, "",
     "hertz with up to two decimals, {minimum} to half the rate; a\n"
     "triangle up to a quarter, and one neither modulated\n"
     "nor fed back renders only up to an eighth ({triangle-frames} frames\n"
     "a cycle); 0 makes a level instead of a wave (a pitch\n"
     "envelope: 50 % no change)",
     nullptr},
    {"amplitude", "DB", kFmAmplitudeField, FieldControl::Fader, kFmAmplitudeFader, 10,
     kFmMinAmplitude, kFmMaxAmplitude, "dB", 0, nullptr, 0, "",
     "decibels to a tenth, {levels}; for a\n"
     "modulator, the depth of its modulation",
     nullptr},
    {"feedback", "PERCENT", kFmFeedbackField, FieldControl::Trackbar, kFmFeedbackTrackbar, 10, 0,
     kFmMaxFeedback, "%", 0, nullptr, 0, "", "percent to a tenth, {range}", nullptr},
    {"envelope", "POS:LEVEL/...", kFmFirstPointField, FieldControl::Envelope, kFmEnvelope, 1, 0,
     kFmEndPosition, "", 0, nullptr, 0, "",
     "{fm-min-points} to {fm-max-points} points: POS in 500ths of the length ({range}),\n"
     "LEVEL in percent (0 to {fm-max-level})",
     "POS:LEVEL/POS:LEVEL/..."},
};
