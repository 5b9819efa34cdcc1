/*
 * Moves one field at a time between a ToneParams record and its dialog controls, with the control
 * id choosing the field. Showing leaves the record alone; reading stores what the control holds.
 * For the three seconds edits a read ends by showing the field again, which brings edit text and
 * spinner back in line with the record. ValidateToneParams is not called here, so the dialog code
 * applies it around these functions.
 */
#include "tools/dtmf/tone_controls.h"

#include "host/control_messages.h"
#include "host/cvnkrn32.h"
#include "plugin/float_state.h"
#include "plugin/preset_dialog.h"

#include <cstring>

namespace {

// Expects one of the three seconds edits; the default stands for the pause edit, so any other id
// would also get the pause spinner.
int SpinnerOf(int editId) {
    switch (editId) {
    case kToneLengthEdit:
        return kToneLengthSpinner;
    case kToneBreakEdit:
        return kToneBreakSpinner;
    default:
        return kTonePauseSpinner;
    }
}

// Shows a text field as it is (a per-cent sign is no format here), never
// reading beyond the field even when it holds no NUL.
template <size_t N> void ShowTextField(HWND dialog, int id, const char (&field)[N]) {
    // One byte more than the field: a dial string filling all 81 bytes still gets its NUL, at
    // index 81.
    char text[N + 1];
    std::memcpy(text, field, N);
    text[N] = '\0';
    CallHost(SetDlgItemTextA, dialog, id, text);
}

} // namespace

uint32_t SecondsFieldValue(const ToneParams* params, int editId) {
    switch (editId) {
    case kToneLengthEdit:
        return params->toneLength;
    case kToneBreakEdit:
        return params->breakLength;
    default:
        return params->pauseLength;
    }
}

// Stores the number unclamped. As in the getter, an id other than the tone or break edit means the
// pause field.
void SetSecondsFieldValue(ToneParams* params, int editId, uint32_t milliseconds) {
    switch (editId) {
    case kToneLengthEdit:
        params->toneLength = milliseconds;
        break;
    case kToneBreakEdit:
        params->breakLength = milliseconds;
        break;
    default:
        params->pauseLength = milliseconds;
        break;
    }
}

int ShowToneControl(HWND dialog, const ToneParams* params, int id) {
    switch (id) {
    case kToneLengthEdit:
    case kToneBreakEdit:
    case kTonePauseEdit: {
        const uint32_t milliseconds = SecondsFieldValue(params, id);
        ShowMilliseconds(dialog, kSecondsTemplateUnsigned, {id}, milliseconds);
        // The spinner counts in the record's milliseconds, while its edit shows seconds.
        SetControlValue(dialog, SpinnerOf(id), milliseconds);
        return 1;
    }
    case kToneAmplitudeFader:
        ShowAmplitude(dialog, kToneAmplitudeFader, kToneAmplitudeReadout, params->amplitude);
        return 1;
    case kToneDtmfRadio:
        // The style is itself a button id, 206 or 207, so it goes in as the button to check
        // without translation.
        CallHost(CheckRadioButton, dialog, kToneDtmfRadio, kToneMfRadio,
                 static_cast<int>(params->style));
        CallHost(CvSetDlgItemText, dialog, kToneDialStringLabel,
                 "&Dial string (%s):", params->style == kToneStyleDtmf ? kDtmfKeyList : kMfKeyList);
        return 1;
    case kToneDialStringEdit:
        ShowTextField(dialog, kToneDialStringEdit, params->dialString);
        return 1;
    case kTonePauseCharacterEdit:
        ShowTextField(dialog, kTonePauseCharacterEdit, params->pauseCharacter);
        return 1;
    case kToneFadeCheck:
        CallHost(CheckDlgButton, dialog, kToneFadeCheck, params->fadeEdges);
        return 1;
    case kToneInsertList:
        ShowInsertPosition(dialog, kToneInsertList, params->insertPosition);
        return 1;
    default:
        return 0;
    }
}

int ReadToneControl(HWND dialog, ToneParams* params, int id) {
    switch (id) {
    case kToneLengthEdit:
    case kToneBreakEdit:
    case kTonePauseEdit: {
        double seconds = 0.0;
        uint32_t milliseconds = 0;
        // Both steps must succeed before the record changes: typed 1.5 becomes 1500, while text
        // that fails either step leaves the old value, which the call below puts back in the edit.
        if (ReadEditNumber(dialog, id, kToneEditBufferBytes, &seconds) &&
            TypedFieldValue(seconds * kToneLengthScale, &milliseconds)) {
            SetSecondsFieldValue(params, id, milliseconds);
        }
        ShowToneControl(dialog, params, id); // the stored value in its normal form
        return 1;
    }
    case kToneAmplitudeFader:
        params->amplitude = ReadAmplitude(dialog, kToneAmplitudeFader);
        return 1;
    case kToneDtmfRadio:
        params->style = static_cast<uint32_t>(
            CallHost(DlgWhichRadioButton, dialog, kToneDtmfRadio, kToneMfRadio, kToneDtmfRadio));
        return 1;
    case kToneDialStringEdit:
        // The size counts the NUL, so at most 80 characters are copied and the field ends up
        // terminated.
        CallHost(GetDlgItemTextA, dialog, kToneDialStringEdit, params->dialString,
                 kDialStringBytes);
        return 1;
    case kTonePauseCharacterEdit:
        CallHost(GetDlgItemTextA, dialog, kTonePauseCharacterEdit, params->pauseCharacter,
                 kPauseCharacterBytes);
        return 1;
    case kToneFadeCheck:
        params->fadeEdges = CallHost(IsDlgButtonChecked, dialog, kToneFadeCheck);
        return 1;
    case kToneInsertList:
        params->insertPosition = ReadInsertPosition(dialog, kToneInsertList);
        return 1;
    default:
        return 0;
    }
}
