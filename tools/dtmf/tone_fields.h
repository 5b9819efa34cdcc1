// The DTMF/MF tool's fields: their places in kToneFieldFormat, their units and
// ranges, the controls that set them and the words cvnsyn uses for them; and
// the keys each style dials, as its dialog names them. Read by the record's
// validation, the dialog and cvnsyn. Constants only.
#pragma once

#include "host/level_floor.h"
#include "tools/dtmf/tone_ids.h"
#include "tools/tool_fields.h"

#include <cstdint>

// Places in kToneFieldFormat "%u%u%u%u%d%u%u%81s%2s".
inline constexpr uint32_t kToneStyleField = 0; // the id of the checked radio button
inline constexpr uint32_t kToneToneField = 1;  // milliseconds
inline constexpr uint32_t kToneBreakField = 2;
inline constexpr uint32_t kTonePauseField = 3;
inline constexpr uint32_t kToneAmplitudeField = 4; // tenths of a dB
inline constexpr uint32_t kToneFadeField = 5;
inline constexpr uint32_t kToneInsertField = 6;
inline constexpr uint32_t kToneDialField = 7;
inline constexpr uint32_t kTonePauseCharacterField = 8;
inline constexpr uint32_t kToneFieldCount = 9;

inline constexpr uint32_t kMaxToneLengthMs = 2000;
inline constexpr uint32_t kMaxBreakLengthMs = 2000;
inline constexpr uint32_t kMaxPauseLengthMs = 5000;
inline constexpr int32_t kMinToneAmplitude = kSilentLevel;
inline constexpr int32_t kMaxToneAmplitude = 0;
inline constexpr uint32_t kMaxInsertPosition = 2;
// The lengths are typed in seconds.
inline constexpr int32_t kToneLengthScale = 1000;
// What the dialog reads of a typed number: its buffer less the NUL.
inline constexpr uint32_t kToneTypedLength = kToneEditBufferBytes - 1;

// The keys of each style in the order its dialog names them; lower-case
// letters dial as their capitals.
inline constexpr char kDtmfKeyList[] = "1234567890ABCD*#";
inline constexpr char kMfKeyList[] = "1234567890ABC*#";

inline constexpr FieldChoice kToneStyleChoices[] = {{"dtmf", "", kToneDtmfRadio},
                                                    {"mf", "", kToneMfRadio}};

// In the order of cvnsyn's options; the dial string (no option) is its word
// after the options.
inline constexpr ToolField kToneFields[] = {
    {"--style", "STYLE", kToneStyleField, FieldControl::Radio, 0, 1, kToneDtmfRadio, kToneMfRadio,
     "", 0, kToneStyleChoices, 2, "", "dtmf ({dtmf-keys}) or mf ({mf-keys})", nullptr},
    {"--tone", "SECONDS", kToneToneField, FieldControl::Number, kToneLengthEdit, kToneLengthScale,
     1, kMaxToneLengthMs, "s", kToneTypedLength, nullptr, 0, "", "length of each tone ({range})",
     nullptr},
    {"--break", "SECONDS", kToneBreakField, FieldControl::Number, kToneBreakEdit, kToneLengthScale,
     1, kMaxBreakLengthMs, "s", kToneTypedLength, nullptr, 0, "",
     "silence after each tone ({range})", nullptr},
    {"--pause", "SECONDS", kTonePauseField, FieldControl::Number, kTonePauseEdit, kToneLengthScale,
     1, kMaxPauseLengthMs, "s", kToneTypedLength, nullptr, 0, "",
     "silence for each pause character ({range})", nullptr},
    {"--pause-character", "C", kTonePauseCharacterField, FieldControl::Text,
     kTonePauseCharacterEdit, 1, 0, 0, "", kPauseCharacterBytes - 1, nullptr, 0, "",
     "the pause character, or \"\" for none", nullptr},
    {"--fade", "", kToneFadeField, FieldControl::Check, kToneFadeCheck, 1, 0, 1, "", 0, nullptr, 0,
     "--no-fade", "fade the edges of each tone, or not", nullptr},
    {"--amplitude", "DB", kToneAmplitudeField, FieldControl::Fader, kToneAmplitudeFader, 10,
     kMinToneAmplitude, kMaxToneAmplitude, "dB", 0, nullptr, 0, "", "decibels to a tenth, {levels}",
     nullptr},
    {"", "DIAL-STRING", kToneDialField, FieldControl::Text, kToneDialStringEdit, 1, 0, 0, "",
     kDialStringBytes - 1, nullptr, 0, "",
     "the keys to dial, at most {length} characters (letters are\n"
     "taken in upper case); other characters are skipped,\n"
     "with a warning (blanks, -, ., ( and ) without one)",
     nullptr},
};
