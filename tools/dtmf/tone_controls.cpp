#include "tools/dtmf/tone_controls.h"

#include "host/control_messages.h"
#include "host/cvnkrn32.h"
#include "plugin/preset_dialog.h"

#include <cstring>

const char kDtmfKeyList[] = "1234567890ABCD*#";
const char kMfKeyList[] = "1234567890ABC*#";

namespace {

// A seconds field is read from at most 19 characters.
constexpr int kSecondsTextBytes = 20;

int SpinnerOf(int editId) {
    switch (editId) {
    case kIdToneLength:
        return kIdToneSpinner;
    case kIdBreakLength:
        return kIdBreakSpinner;
    default:
        return kIdPauseSpinner;
    }
}

// Shows a text field as it is (a per-cent sign is no format here), never
// reading beyond the field even when it holds no NUL.
template <size_t N> void ShowTextField(HWND dialog, int id, const char (&field)[N]) {
    char text[N + 1];
    std::memcpy(text, field, N);
    text[N] = '\0';
    SetDlgItemTextA(dialog, id, text);
}

} // namespace

uint32_t SecondsFieldValue(const ToneParams& params, int editId) {
    switch (editId) {
    case kIdToneLength:
        return params.toneLength;
    case kIdBreakLength:
        return params.breakLength;
    default:
        return params.pauseLength;
    }
}

void SetSecondsFieldValue(ToneParams& params, int editId, uint32_t milliseconds) {
    switch (editId) {
    case kIdToneLength:
        params.toneLength = milliseconds;
        break;
    case kIdBreakLength:
        params.breakLength = milliseconds;
        break;
    default:
        params.pauseLength = milliseconds;
        break;
    }
}

int ShowToneControl(HWND dialog, const ToneParams& params, int id) {
    switch (id) {
    case kIdToneLength:
    case kIdBreakLength:
    case kIdPauseLength: {
        const uint32_t milliseconds = SecondsFieldValue(params, id);
        ShowMilliseconds(dialog, id, milliseconds);
        SendDlgItemMessageA(dialog, SpinnerOf(id), CVM_SETVALUE, 1,
                            static_cast<LPARAM>(static_cast<LONG>(milliseconds)));
        return 1;
    }
    case kIdAmplitudeFader:
        ShowAmplitude(dialog, kIdAmplitudeFader, kIdAmplitudeReadout, params.amplitude);
        return 1;
    case kIdStyleDtmf:
        CheckRadioButton(dialog, kIdStyleDtmf, kIdStyleMf, static_cast<int>(params.style));
        CvSetDlgItemText(dialog, kIdDialStringLabel, "&Dial string (%s):",
                         params.style == kToneStyleDtmf ? kDtmfKeyList : kMfKeyList);
        return 1;
    case kIdDialString:
        ShowTextField(dialog, kIdDialString, params.dialString);
        return 1;
    case kIdPauseCharacter:
        ShowTextField(dialog, kIdPauseCharacter, params.pauseCharacter);
        return 1;
    case kIdFadeEdges:
        CheckDlgButton(dialog, kIdFadeEdges, params.fadeEdges);
        return 1;
    case kIdInsertPosition:
        ShowInsertPosition(dialog, kIdInsertPosition, params.insertPosition);
        return 1;
    default:
        return 0;
    }
}

int ReadToneControl(HWND dialog, ToneParams& params, int id) {
    switch (id) {
    case kIdToneLength:
    case kIdBreakLength:
    case kIdPauseLength: {
        double seconds = 0.0;
        uint32_t milliseconds = 0;
        if (ReadEditNumber(dialog, id, kSecondsTextBytes, &seconds) &&
            TypedFieldValue(seconds * 1000.0, &milliseconds)) {
            SetSecondsFieldValue(params, id, milliseconds);
        }
        ShowToneControl(dialog, params, id); // the stored value in its normal form
        return 1;
    }
    case kIdAmplitudeFader:
        params.amplitude = ReadAmplitude(dialog, kIdAmplitudeFader);
        return 1;
    case kIdStyleDtmf:
        params.style = static_cast<uint32_t>(
            DlgWhichRadioButton(dialog, kIdStyleDtmf, kIdStyleMf, kIdStyleDtmf));
        return 1;
    case kIdDialString:
        GetDlgItemTextA(dialog, kIdDialString, params.dialString, kDialStringBytes);
        return 1;
    case kIdPauseCharacter:
        GetDlgItemTextA(dialog, kIdPauseCharacter, params.pauseCharacter, kPauseCharacterBytes);
        return 1;
    case kIdFadeEdges:
        params.fadeEdges = IsDlgButtonChecked(dialog, kIdFadeEdges);
        return 1;
    case kIdInsertPosition:
        params.insertPosition = ReadInsertPosition(dialog, kIdInsertPosition);
        return 1;
    default:
        return 0;
    }
}
