#include "tools/simple/simple_controls.h"

#include "host/control_messages.h"
#include "host/cvnkrn32.h"
#include "plugin/preset_dialog.h"

namespace {

// The 32-bit value a custom control receives in lParam, as on the target.
LPARAM ControlValue(uint32_t value) {
    return static_cast<LPARAM>(static_cast<LONG>(value));
}

void ShowLength(HWND dialog, uint32_t lengthMs) {
    char format[32];
    InternationalizeFmt(format, "%ld#%.03ld", '#', ',');
    CvSetDlgItemText(dialog, kSimpleLengthEdit, format, lengthMs / 1000u, lengthMs % 1000u);
    SendDlgItemMessageA(dialog, kSimpleLengthSpinner, CVM_SETVALUE, 1, ControlValue(lengthMs));
}

void ShowFrequency(HWND dialog, uint32_t frequency) {
    // Whole hertz grouped, then the hundredths after the user's decimal mark.
    char text[64];
    wsprintfA(text, "%lu", frequency / 100u);
    PrettyNumber(text);
    char format[16];
    InternationalizeFmt(format, "#%.02lu", '#', ',');
    wsprintfA(text + lstrlenA(text), format, frequency % 100u);
    SetDlgItemTextA(dialog, kSimpleFrequencyEdit, text);
    SendDlgItemMessageA(dialog, kSimpleFrequencySpinner, CVM_SETVALUE, 1, ControlValue(frequency));
}

void ReadTypedField(HWND dialog, int editId, double scale, uint32_t* field) {
    double value = 0.0;
    if (ReadEditNumber(dialog, editId, kSimpleEditBufferBytes, &value)) {
        TypedFieldValue(value * scale, field);
    }
}

} // namespace

int ShowSimpleControl(HWND dialog, const SimpleParams* record, int controlId) {
    switch (controlId) {
    case kSimpleLengthEdit:
        ShowLength(dialog, record->lengthMs);
        return 1;
    case kSimpleFrequencyEdit:
        ShowFrequency(dialog, record->frequency);
        return 1;
    case kSimpleShapeList:
        SendDlgItemMessageA(dialog, kSimpleShapeList, CB_SETCURSEL, record->shape, 0);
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
        ReadTypedField(dialog, kSimpleLengthEdit, 1000.0, &record->lengthMs);
        ShowLength(dialog, record->lengthMs);
        return 1;
    case kSimpleFrequencyEdit:
        ReadTypedField(dialog, kSimpleFrequencyEdit, 100.0, &record->frequency);
        ShowFrequency(dialog, record->frequency);
        return 1;
    case kSimpleShapeList:
        record->shape = static_cast<uint32_t>(
            SendDlgItemMessageA(dialog, kSimpleShapeList, CB_GETCURSEL, 0, 0));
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
