/*
 * Keeps the dialog's controls and the parameter record in step and answers the host's preset
 * messages. Those messages bring a record in lParam to be loaded, read, validated, shown or
 * previewed, and their results go back through AnswerHost. The user's scrolling and shape choice
 * instead change the record held by DialogRequest at once, while typed text waits for a spinner
 * press or for the host's request to read all controls.
 */
#include "tools/simple/simple_dialog.h"

#include "host/control_messages.h"
#include "host/cvnkrn32.h"
#include "host/cvnusr32.h"
#include "plugin/entry.h"
#include "plugin/float_state.h"
#include "plugin/preset_dialog.h"
#include "tools/render_limits.h"
#include "tools/simple/simple_controls.h"
#include "tools/simple/simple_presets.h"
#include "tools/simple/simple_tool.h"
#include "tools/tool_fields.h"

namespace {

constexpr UINT kFrequencyLabelString = 103; // "&Frequency (0.01 to %s Hz):"
// The spinners' couplings with their edits (the host's kinds: times, frequencies).
constexpr LPARAM kBuddyTimes = 8;
constexpr LPARAM kBuddyFrequencies = 12;

// Reading and showing orders of the whole record.
constexpr int kReadOrder[] = {kSimpleLengthEdit, kSimpleAmplitudeFader, kSimpleFrequencyEdit,
                              kSimpleShapeList, kSimpleInsertList};
constexpr int kShowOrder[] = {kSimpleAmplitudeFader, kSimpleFrequencyEdit, kSimpleShapeList,
                              kSimpleLengthEdit, kSimpleInsertList};

SimpleParams* EditedRecord(HWND dialog) {
    return static_cast<SimpleParams*>(DialogRequest(dialog)->record);
}

// The minimum is fixed at 1 because both fields served here, length and frequency, start at 1 in
// their stored units.
void SetupSpinner(HWND dialog, int spinnerId, int editId, LONG maximum, LPARAM buddyKind) {
    CallHost(SendDlgItemMessageA, dialog, spinnerId, CVM_SETMIN, 0, 1);
    CallHost(SendDlgItemMessageA, dialog, spinnerId, CVM_SETMAX, 0, maximum);
    CallHost(SendDlgItemMessageA, dialog, spinnerId, CVM_SETBUDDY,
             reinterpret_cast<WPARAM>(GetDlgItem(dialog, editId)), buddyKind);
}

// Uses DialogRequest already, so the request and its document must be reachable when WM_INITDIALOG
// arrives. The rate is read once: at 44,100 Hz the label says 22050 and the spinner stops at
// 2205000.
INT_PTR InitDialog(HWND dialog) {
    const uint32_t sampleRate = DialogRequest(dialog)->document->sampleRate;
    // The label names the cap in whole hertz.
    const uint32_t halfRate = sampleRate / 2u;
    SetupAmplitudeFader(dialog, kSimpleAmplitudeFader);
    CallHost(SendDlgItemMessageA, dialog, kSimpleShapeList, CB_RESETCONTENT, 0, 0);
    // The entries' order gives the shape numbers, since the record stores the selected index.
    for (const FieldChoice& shape : kShapeChoices) {
        CallHost(SendDlgItemMessageA, dialog, kSimpleShapeList, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(shape.entry));
    }
    SetupSpinner(dialog, kSimpleLengthSpinner, kSimpleLengthEdit,
                 static_cast<LONG>(kSimpleMaxLengthMs), kBuddyTimes);
    // This limit ignores the shape; the triangle's lower cap is applied by validation.
    SetupSpinner(dialog, kSimpleFrequencySpinner, kSimpleFrequencyEdit,
                 static_cast<LONG>(HalfRateFrequencyCap(sampleRate)), kBuddyFrequencies);

    // The text is itself the format for the number. The English one takes 28 bytes with its NUL;
    // LoadStringA cuts a longer one to the buffer.
    char label[32];
    LoadStringA(ModuleInstance, kFrequencyLabelString, label, sizeof label);
    char number[32];
    wsprintfA(number, "%ld", static_cast<LONG>(halfRate));
    CallHost(PrettyNumber, number);
    CallHost(CvSetDlgItemText, dialog, kSimpleFrequencyLabel, label, number);

    FillInsertPositionCombo(dialog, kSimpleInsertList);
    return TRUE;
}

// A spinner's notification: a typed value is taken over first when the user
// starts or keeps pressing; then the spinner's step moves the field.
void SpinField(HWND dialog, WPARAM wParam, HWND control, int editId, uint32_t* field) {
    SimpleParams* record = EditedRecord(dialog);
    const WORD code = LOWORD(wParam);
    // The read writes through the record and the step below starts from *field, so field must
    // point into that same record.
    if (code == CV_SB_SPINSTART || code == CV_SB_SPINREPEAT) {
        ReadSimpleControl(dialog, record, editId);
    }
    const LONG value = CallHost(Spinner_DefScrollProc, WM_VSCROLL, wParam, control, 1, 1000,
                                static_cast<LONG>(*field));
    if (static_cast<uint32_t>(value) != *field) {
        *field = static_cast<uint32_t>(value);
        ShowSimpleControl(dialog, record, editId);
    }
}

void Scroll(HWND dialog, WPARAM wParam, HWND control) {
    SimpleParams* record = EditedRecord(dialog);
    switch (GetDlgCtrlID(control)) {
    case kSimpleLengthSpinner:
        SpinField(dialog, wParam, control, kSimpleLengthEdit, &record->lengthMs);
        break;
    case kSimpleFrequencySpinner:
        SpinField(dialog, wParam, control, kSimpleFrequencyEdit, &record->frequency);
        break;
    case kSimpleAmplitudeFader: {
        // No current value is passed, unlike for the spinners, so nothing has to be read from the
        // fader first.
        const LONG value = CallHost(Fader_DefScrollProc, WM_VSCROLL, wParam, control, 1, 10);
        if (value != record->amplitude) {
            record->amplitude = value;
            ShowSimpleControl(dialog, record, kSimpleAmplitudeFader);
        }
        break;
    }
    default:
        break;
    }
}

LONG_PTR LoadOrRead(HWND dialog, WPARAM wParam, SimpleParams* record) {
    const WORD n = LOWORD(wParam);
    // Preset rows are tested first, so kReadAllControls must stay outside 0..3.
    if (n < kSimplePresetCount) {
        const SimplePreset& preset = SimpleToolPresets[n];
        // Row 0 has no name and leaves presetName as it was. lstrcpyA checks no length, so a new
        // preset's name must fit that buffer.
        if (preset.name != nullptr) {
            lstrcpyA(DialogRequest(dialog)->presetName, preset.name);
        }
        *record = preset.params;
        return 1;
    }
    if (n == kReadAllControls) {
        // Validation waits until every field is read, because the frequency's cap depends on the
        // shape, which is read after it. At 44,100 Hz a typed 15,000 Hz stays for a sine but
        // becomes 11,025 Hz for a triangle.
        for (int id : kReadOrder) {
            ReadSimpleControl(dialog, record, id);
        }
        return ValidateSimpleParams(dialog, record);
    }
    return 0;
}

LONG_PTR ValidateAndShow(HWND dialog, SimpleParams* record) {
    // Clamping comes first so that the controls show the values the record really holds.
    const int valid = ValidateSimpleParams(dialog, record);
    if (valid != 0) {
        for (int id : kShowOrder) {
            ShowSimpleControl(dialog, record, id);
        }
    }
    return valid;
}

// Validated, then rendered into the emptied preview document from frame 0 at
// its rate: no undo, no list fixing.
LONG_PTR Preview(HWND dialog, SimpleParams* record) {
    // Filled by the frame's PrepareRender and read by its Render, so it has to live until
    // RunToolPreview returns.
    SimpleRenderState op;
    return RunToolPreview(&SimpleToolFrame, dialog, record, &op);
}

// The dialog procedure's work, in the plug-in's floating-point state.
INT_PTR AnswerMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the kMsg messages carry a record here; for WM_VSCROLL lParam is the control's handle,
    // so the pointer must not be followed outside those cases.
    SimpleParams* hostRecord = reinterpret_cast<SimpleParams*>(lParam);
    switch (message) {
    case WM_INITDIALOG:
        return InitDialog(dialog);
    case WM_COMMAND:
        if (LOWORD(wParam) == kSimpleShapeList && HIWORD(wParam) == CBN_SELCHANGE) {
            EditedRecord(dialog)->shape = static_cast<uint32_t>(
                CallHost(SendDlgItemMessageA, dialog, kSimpleShapeList, CB_GETCURSEL, 0, 0));
            return TRUE;
        }
        return FALSE;
    case WM_VSCROLL:
        Scroll(dialog, wParam, reinterpret_cast<HWND>(lParam));
        return FALSE;
    case kMsgLoadOrRead:
        return AnswerHost(dialog, LoadOrRead(dialog, wParam, hostRecord));
    case kMsgShow:
        return AnswerHost(dialog, ValidateAndShow(dialog, hostRecord));
    case kMsgValidate:
        return AnswerHost(dialog, ValidateSimpleParams(dialog, hostRecord));
    case kMsgPreview:
        return AnswerHost(dialog, Preview(dialog, hostRecord));
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR CALLBACK SimpleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return WithPlugInFloatState([&] { return AnswerMessage(dialog, message, wParam, lParam); });
}
