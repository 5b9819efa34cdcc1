/*
 * Runs the tone dialog, from setting up its controls to answering the host's load, show, validate
 * and preview messages. Control notifications edit the record found through DialogRequest, while
 * host messages bring their record in lParam. Both paths move fields with ShowToneControl and
 * ReadToneControl, and results for the host go back through AnswerHost. Loading a preset changes
 * the record without touching the controls, which follow when the show message is handled.
 */
#include "tools/dtmf/tone_dialog.h"

#include "host/control_messages.h"
#include "host/cvnkrn32.h"
#include "host/cvnusr32.h"
#include "plugin/float_state.h"
#include "plugin/frame.h"
#include "plugin/preset_dialog.h"
#include "tools/dtmf/tone_controls.h"
#include "tools/dtmf/tone_ids.h"
#include "tools/dtmf/tone_params.h"
#include "tools/dtmf/tone_presets.h"
#include "tools/dtmf/tone_tool.h"

#include <cstring>

namespace {

// The host's record for 0x600..0x604 messages, and the one that control
// notifications edit.
ToneParams* RecordAt(LPARAM lParam) {
    return reinterpret_cast<ToneParams*>(lParam);
}
// Looked up afresh for each notification, so no record pointer is kept between messages.
ToneParams* EditedRecord(HWND dialog) {
    return static_cast<ToneParams*>(DialogRequest(dialog)->record);
}

// Showing and reading orders of the host's "show all" and "read all".
constexpr int kShowOrder[] = {kToneInsertList,     kToneDialStringEdit, kTonePauseCharacterEdit,
                              kToneAmplitudeFader, kToneBreakEdit,      kTonePauseEdit,
                              kToneLengthEdit,     kToneDtmfRadio,      kToneFadeCheck};
// Each control id appears once, with the DTMF button standing for the radio pair. A field missing
// from this list would keep its old value on a "read all".
constexpr int kReadOrder[] = {kToneInsertList,     kToneDialStringEdit, kTonePauseCharacterEdit,
                              kToneLengthEdit,     kToneBreakEdit,      kTonePauseEdit,
                              kToneAmplitudeFader, kToneDtmfRadio,      kToneFadeCheck};

// Each seconds edit with its spinner and the spinner's upper bound (ms).
struct SecondsField {
    int editId;
    int spinnerId;
    LONG maximum;
};
// The maxima are the constants ValidateToneParams clamps to (2000, 2000 and 5000), so spinners and
// validation keep the same upper bounds.
constexpr SecondsField kSecondsFields[] = {
    {kToneLengthEdit, kToneLengthSpinner, static_cast<LONG>(kMaxToneLengthMs)},
    {kToneBreakEdit, kToneBreakSpinner, static_cast<LONG>(kMaxBreakLengthMs)},
    {kTonePauseEdit, kTonePauseSpinner, static_cast<LONG>(kMaxPauseLengthMs)},
};
constexpr LPARAM kTimeSpinnerCoupling = 8;

// Sets ranges, text limits and list entries, but no field values; those are written by Show.
INT_PTR InitDialog(HWND dialog) {
    SetupAmplitudeFader(dialog, kToneAmplitudeFader);
    for (const SecondsField& field : kSecondsFields) {
        // The minimum of 1 ms matches the lower bound in ValidateToneParams.
        CallHost(SendDlgItemMessageA, dialog, field.spinnerId, CVM_SETMIN, 0, 1);
        CallHost(SendDlgItemMessageA, dialog, field.spinnerId, CVM_SETMAX, 0, field.maximum);
        CallHost(SendDlgItemMessageA, dialog, field.spinnerId, CVM_SETBUDDY,
                 reinterpret_cast<WPARAM>(GetDlgItem(dialog, field.editId)), kTimeSpinnerCoupling);
    }
    // EM_LIMITTEXT restricts typing, not text set by the program, so reading still relies on the
    // size passed to GetDlgItemTextA.
    CallHost(SendDlgItemMessageA, dialog, kToneDialStringEdit, EM_LIMITTEXT, kDialStringBytes - 1,
             0);
    CallHost(SendDlgItemMessageA, dialog, kTonePauseCharacterEdit, EM_LIMITTEXT,
             kPauseCharacterBytes - 1, 0);
    FillInsertPositionCombo(dialog, kToneInsertList);
    return TRUE;
}

// Spinners and the fader; every case answers FALSE.
void VerticalScroll(HWND dialog, WPARAM wParam, HWND control) {
    const int id = GetDlgCtrlID(control);
    ToneParams* params = EditedRecord(dialog);
    for (const SecondsField& field : kSecondsFields) {
        if (id != field.spinnerId) {
            continue;
        }
        const WORD code = LOWORD(wParam);
        // Without this a spin would start from the stored value: with 1.0 stored and 1.5 typed,
        // the read first stores 1500, and the step then starts there instead of at 1000. For this
        // reason the current value is fetched only afterwards.
        if (code == CV_SB_SPINSTART || code == CV_SB_SPINREPEAT) {
            ReadToneControl(dialog, params, field.editId); // take over typed text first
        }
        const uint32_t current = SecondsFieldValue(params, field.editId);
        const LONG spun = CallHost(Spinner_DefScrollProc, WM_VSCROLL, wParam, control, 1, 100,
                                   static_cast<LONG>(current));
        // An unchanged position leaves the edit alone, so a scroll message that moves nothing does
        // not rewrite its text.
        if (static_cast<uint32_t>(spun) != current) {
            SetSecondsFieldValue(params, field.editId, static_cast<uint32_t>(spun));
            ShowToneControl(dialog, params, field.editId);
        }
        return;
    }
    if (id == kToneAmplitudeFader) {
        const LONG level = CallHost(Fader_DefScrollProc, WM_VSCROLL, wParam, control, 1, 10);
        if (level != params->amplitude) {
            params->amplitude = level;
            // Showing the fader's field also refreshes the amplitude readout beside it.
            ShowToneControl(dialog, params, kToneAmplitudeFader);
        }
    }
}

// 0x600: a built-in preset (n = 0..4, the low word as a signed 16-bit
// number), or every control (0xFFFF). Anything else: 0, nothing changed.
LONG_PTR LoadOrRead(HWND dialog, WPARAM wParam, ToneParams* params) {
    const WORD which = LOWORD(wParam);
    // Must come before the signed conversion below, where 0xFFFF would turn into -1 and be refused
    // as a preset number.
    if (which == kReadAllControls) {
        for (int id : kReadOrder) {
            ReadToneControl(dialog, params, id);
        }
        // Clamps after the last read, so the record handed back is in range whatever was typed.
        return ValidateToneParams(dialog, params);
    }
    // The high word is ignored, and a low word of 0x8000 or more turns negative and fails the
    // range test.
    const int n = static_cast<int16_t>(which);
    if (n < 0 || n >= kTonePresetCount) {
        return 0;
    }
    const TonePreset& preset = ToneToolPresets[n];
    // A preset without a name leaves the request's current name in place.
    if (preset.name != nullptr) {
        lstrcpyA(DialogRequest(dialog)->presetName, preset.name);
    }
    // Replaces the whole record, both text fields included.
    std::memcpy(params, &preset.params, sizeof *params);
    return 1;
}

LONG_PTR Show(HWND dialog, ToneParams* params) {
    // Validation comes first and alters the record itself, so the controls show clamped values: a
    // tone length of 3000 is stored and shown as 2000 ms.
    const int valid = ValidateToneParams(dialog, params);
    for (int id : kShowOrder) {
        ShowToneControl(dialog, params, id);
    }
    return valid;
}

// The whole driver, undo step included, on the emptied preview document.
LONG_PTR Preview(HWND dialog, ToneParams* params) {
    return RunToolPreview(&ToneToolFrame, dialog, params, nullptr);
}

// The dialog procedure's work, in the plug-in's floating-point state.
INT_PTR AnswerMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return InitDialog(dialog);
    case WM_COMMAND: {
        // The notification code in the high word is not looked at; any WM_COMMAND from either
        // style button stores the style again.
        const WORD id = LOWORD(wParam);
        if (id != kToneDtmfRadio && id != kToneMfRadio) {
            return FALSE;
        }
        ToneParams* params = EditedRecord(dialog);
        ReadToneControl(dialog, params, kToneDtmfRadio);
        // Needed for the dial string label, which lists the keys of the style just read.
        ShowToneControl(dialog, params, kToneDtmfRadio);
        return TRUE;
    }
    case WM_VSCROLL:
        VerticalScroll(dialog, wParam, reinterpret_cast<HWND>(lParam));
        return FALSE;
    case kMsgLoadOrRead:
        // A refused preset number is still answered, with result 0, rather than passed on as an
        // unhandled message.
        return AnswerHost(dialog, LoadOrRead(dialog, wParam, RecordAt(lParam)));
    case kMsgShow:
        return AnswerHost(dialog, Show(dialog, RecordAt(lParam)));
    case kMsgValidate:
        return AnswerHost(dialog, ValidateToneParams(dialog, RecordAt(lParam)));
    case kMsgPreview:
        return AnswerHost(dialog, Preview(dialog, RecordAt(lParam)));
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR CALLBACK ToneDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Wrapping the whole dispatch puts notifications and host messages alike in this state,
    // including the seconds-to-milliseconds arithmetic in ReadToneControl.
    return WithPlugInFloatState([&] { return AnswerMessage(dialog, message, wParam, lParam); });
}
