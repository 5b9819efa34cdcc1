// The DTMF/MF tool's parameter record and its validation. The host's preset
// store keeps the record byte for byte under the field format
// "%u%u%u%u%d%u%u%81s%2s", so the layout is fixed: 111 bytes, no padding.
#pragma once

#include <windows.h>

#include "tools/dtmf/tone_fields.h"
#include "tools/dtmf/tone_ids.h"

#include <cstddef>
#include <cstdint>

// The style is the control id of the dialog's checked radio button.
enum ToneStyle : uint32_t {
    kToneStyleDtmf = kToneDtmfRadio,
    kToneStyleMf = kToneMfRadio,
};

#pragma pack(push, 1)
struct ToneParams {
    uint32_t style;                            // ToneStyle
    uint32_t toneLength;                       // milliseconds, 1..2000
    uint32_t breakLength;                      // silence after each tone, milliseconds, 1..2000
    uint32_t pauseLength;                      // silence per pause character, milliseconds, 1..5000
    int32_t amplitude;                         // tenths of a dB, -960 (-Inf.)..0
    uint32_t fadeEdges;                        // nonzero: fade every tone in and out
    uint32_t insertPosition;                   // InsertPosition: 0 start, 1 end, 2 cursor
    char dialString[kDialStringBytes];         // NUL-terminated
    char pauseCharacter[kPauseCharacterBytes]; // one character, or empty
};
#pragma pack(pop)

static_assert(sizeof(ToneParams) == 111);
static_assert(offsetof(ToneParams, style) == 0);
static_assert(offsetof(ToneParams, toneLength) == 4);
static_assert(offsetof(ToneParams, breakLength) == 8);
static_assert(offsetof(ToneParams, pauseLength) == 12);
static_assert(offsetof(ToneParams, amplitude) == 16);
static_assert(offsetof(ToneParams, fadeEdges) == 20);
static_assert(offsetof(ToneParams, insertPosition) == 24);
static_assert(offsetof(ToneParams, dialString) == 28);
static_assert(offsetof(ToneParams, pauseCharacter) == 109);

// The fields' places and ranges: tools/dtmf/tone_fields.h.

// Clamps every field into range, each by itself (unsigned comparisons except
// for the amplitude, so a negative length becomes the maximum); the texts and
// fadeEdges are left alone. `window` is not used. Always returns 1.
int ValidateToneParams(HWND window, ToneParams* params);

// Characters of the dial string before its NUL, never beyond the field.
uint32_t DialStringLength(const ToneParams* params);
