#include "tools/dtmf/tone_params.h"

namespace {

uint32_t ClampUnsigned(uint32_t value, uint32_t low, uint32_t high) {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

} // namespace

int ValidateToneParams(HWND window, ToneParams* params) {
    (void)window;
    params->style = ClampUnsigned(params->style, kToneStyleDtmf, kToneStyleMf);
    params->toneLength = ClampUnsigned(params->toneLength, 1, kMaxToneLengthMs);
    params->breakLength = ClampUnsigned(params->breakLength, 1, kMaxBreakLengthMs);
    params->pauseLength = ClampUnsigned(params->pauseLength, 1, kMaxPauseLengthMs);
    if (params->amplitude < kMinToneAmplitude) {
        params->amplitude = kMinToneAmplitude;
    } else if (params->amplitude > kMaxToneAmplitude) {
        params->amplitude = kMaxToneAmplitude;
    }
    if (params->insertPosition > kMaxInsertPosition) {
        params->insertPosition = kMaxInsertPosition;
    }
    return 1;
}

uint32_t DialStringLength(const ToneParams* params) {
    // A record from the preset store may fill all 81 bytes; the walk stops at
    // the field's end rather than running into the next field.
    uint32_t length = 0;
    while (length < kDialStringBytes && params->dialString[length] != '\0') {
        ++length;
    }
    return length;
}
