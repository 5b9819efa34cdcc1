/*
 * Brings a Simple tool record into range in place, replacing bad values rather than rejecting
 * them; the dialog's check takes the sample rate from its document.
 */
#include "tools/simple/simple_params.h"

#include "generators/operator.h"
#include "plugin/preset_dialog.h"
#include "tools/render_limits.h"

// The triangle gets half the other shapes' cap, rounded down: 22050 would become 11025.
uint32_t SimpleFrequencyCap(uint32_t sampleRate, uint32_t shape) {
    uint32_t cap = HalfRateFrequencyCap(sampleRate);
    if (shape == kShapeTriangle) {
        cap >>= 1;
    }
    return cap;
}

void ClampSimpleParams(SimpleParams* record, uint32_t sampleRate) {
    if (record->lengthMs == 0) {
        record->lengthMs = 1;
    } else if (record->lengthMs > kSimpleMaxLengthMs) {
        record->lengthMs = kSimpleMaxLengthMs;
    }
    if (record->insertPosition > kSimpleMaxInsertPosition) {
        record->insertPosition = kSimpleMaxInsertPosition;
    }
    if (record->amplitude < kSimpleMinAmplitude) {
        record->amplitude = kSimpleMinAmplitude;
    } else if (record->amplitude > kSimpleMaxAmplitude) {
        record->amplitude = kSimpleMaxAmplitude;
    }
    if (record->shape >= kShapeCount) {
        record->shape = kShapeSine;
    }
    // Must follow the shape correction, because the cap depends on the shape: an out-of-range
    // shape is capped as a sine.
    const uint32_t cap = SimpleFrequencyCap(sampleRate, record->shape);
    if (record->frequency == 0) {
        record->frequency = 1;
    } else if (record->frequency > cap) {
        record->frequency = cap;
    }
}

// Returns 1 whatever the input, as the record is already corrected; the dialog's request and
// document must be set.
int ValidateSimpleParams(HWND dialog, SimpleParams* record) {
    ClampSimpleParams(record, DialogRequest(dialog)->document->sampleRate);
    return 1;
}
