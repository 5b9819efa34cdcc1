/*
 * Moves one field at a time between a SimpleParams record and the dialog's controls, the field
 * being picked by the id of its main control. Showing writes the stored value out, together with
 * the spinner or readout that belongs to it; reading goes the other way and, for the two typed
 * fields, ends by showing what was stored. Neither function calls the record's validation, which
 * the dialog runs separately.
 */
#include "tools/simple/simple_controls.h"

#include "host/control_messages.h"
#include "host/cvnkrn32.h"
#include "plugin/float_state.h"
#include "plugin/preset_dialog.h"

namespace {

void ShowLength(HWND dialog, uint32_t lengthMs) {
    ShowMilliseconds(dialog, kSecondsTemplateLong, {kSimpleLengthEdit}, lengthMs);
    SetControlValue(dialog, kSimpleLengthSpinner, lengthMs);
}

} // namespace

int ShowSimpleControl(HWND dialog, const SimpleParams* record, int controlId) {
    switch (controlId) {
    case kSimpleLengthEdit:
        ShowLength(dialog, record->lengthMs);
        return 1;
    case kSimpleFrequencyEdit:
        ShowFrequency(dialog, kSimpleFrequencyEdit, kSimpleFrequencySpinner, record->frequency);
        return 1;
    case kSimpleShapeList:
        // The stored shape is the list index, so the list must have been filled in kShapeChoices
        // order.
        CallHost(SendDlgItemMessageA, dialog, kSimpleShapeList, CB_SETCURSEL, record->shape, 0);
        return 1;
    case kSimpleAmplitudeFader:
        ShowAmplitude(dialog, kSimpleAmplitudeFader, kSimpleAmplitudeReadout, record->amplitude);
        return 1;
    case kSimpleInsertList:
        ShowInsertPosition(dialog, kSimpleInsertList, record->insertPosition);
        return 1;
    default:
        return 0;
    }
}

int ReadSimpleControl(HWND dialog, SimpleParams* record, int controlId) {
    switch (controlId) {
    case kSimpleLengthEdit:
        // Seconds times 1000: a typed 2.5 is stored as 2500.
        ReadTypedField(dialog, kSimpleLengthEdit, kSimpleEditBufferBytes, kSimpleLengthScale,
                       &record->lengthMs);
        ShowLength(dialog, record->lengthMs);
        return 1;
    case kSimpleFrequencyEdit:
        ReadTypedField(dialog, kSimpleFrequencyEdit, kSimpleEditBufferBytes, kSimpleFrequencyScale,
                       &record->frequency);
        ShowFrequency(dialog, kSimpleFrequencyEdit, kSimpleFrequencySpinner, record->frequency);
        return 1;
    case kSimpleShapeList:
        // With nothing selected CB_GETCURSEL gives CB_ERR (-1), stored here as 0xFFFFFFFF;
        // validation turns such a shape into the sine.
        record->shape = static_cast<uint32_t>(
            CallHost(SendDlgItemMessageA, dialog, kSimpleShapeList, CB_GETCURSEL, 0, 0));
        return 1;
    case kSimpleAmplitudeFader:
        record->amplitude = ReadAmplitude(dialog, kSimpleAmplitudeFader);
        return 1;
    case kSimpleInsertList:
        record->insertPosition = ReadInsertPosition(dialog, kSimpleInsertList);
        return 1;
    default:
        return 0;
    }
}
