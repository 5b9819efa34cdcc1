/*
 * Runs the FM dialog: it answers the user's actions on the controls and the host's requests to
 * load, read, show, validate and preview a patch. User actions change the record found through
 * DialogRequest, while the host's requests bring their own patch in lParam. Fields travel through
 * ShowFmControl and ReadFmControl, which share FmDialog with this code, so a direct change to an
 * operator is normally followed by a show that refreshes the working copy. A show has to precede
 * the first read, because it fills the controls and workingOperators.
 */
#include "tools/fm/fm_dialog.h"

#include "host/control_messages.h"
#include "host/cvnkrn32.h"
#include "host/cvnusr32.h"
#include "plugin/entry.h"
#include "plugin/float_state.h"
#include "plugin/preset_dialog.h"
#include "tools/render_limits.h"
#include "tools/fm/fm_controls.h"
#include "tools/fm/fm_presets.h"
#include "tools/fm/fm_tool.h"
#include "tools/tool_fields.h"

namespace {

constexpr UINT kFrequencyLabelString = 104; // "&Frequency (0.00 to %s Hz):"
constexpr UINT_PTR kStatusTimerId = 100;
constexpr UINT kStatusTimerMs = 750;
constexpr LONG kStatusFont = 102;
constexpr LONG kAxisFont = 100;
// The spinners' couplings with their edits (the host's kinds: times, frequencies).
constexpr LPARAM kBuddyTimes = 8;
constexpr LPARAM kBuddyFrequencies = 12;

// Orders of the whole patch: the host's read-all and show.
constexpr int kReadOrder[] = {
    kFmConfigurationTrackbar, kFmLengthEdit, kFmAmplitudeFader, kFmFeedbackTrackbar,
    kFmFrequencyEdit,         kFmShapeList,  kFmEnvelope,       kFmInsertList};
// The per-operator controls come before the configuration, because showing the configuration
// simulates a click on operator 1, which first reads those controls back. In the other order it
// would store what the controls held for the previous patch.
constexpr int kShowOrder[] = {kFmEnvelope,      kFmAmplitudeFader, kFmFeedbackTrackbar,
                              kFmFrequencyEdit, kFmShapeList,      kFmConfigurationTrackbar,
                              kFmLengthEdit,    kFmInsertList};
// Switching operators: the controls of the one that was current are stored
// first, then the new one's are shown.
constexpr int kOperatorReadOrder[] = {kFmEnvelope, kFmAmplitudeFader, kFmFeedbackTrackbar,
                                      kFmFrequencyEdit, kFmShapeList};
constexpr int kOperatorShowOrder[] = {kFmAmplitudeFader, kFmFeedbackTrackbar, kFmFrequencyEdit,
                                      kFmShapeList, kFmEnvelope};

// Looked up anew on each call; this is the record being edited, which need not be the patch that a
// host message carries.
FmPatch* EditedPatch(HWND dialog) {
    return static_cast<FmPatch*>(DialogRequest(dialog)->record);
}

Operator& EditedOperator(HWND dialog) {
    return EditedPatch(dialog)->operators[FmDialog.currentOperator % kFmOperatorCount];
}

void SetRange(HWND dialog, int id, LONG minimum, LONG maximum) {
    CallHost(SendDlgItemMessageA, dialog, id, CVM_SETMIN, 0, minimum);
    CallHost(SendDlgItemMessageA, dialog, id, CVM_SETMAX, 0, maximum);
}

// The spinner's range is in the units of the stored field, since SpinField hands it that field's
// value and stores what comes back.
void SetupSpinner(HWND dialog, int spinnerId, int editId, LONG minimum, LONG maximum,
                  LPARAM buddyKind) {
    SetRange(dialog, spinnerId, minimum, maximum);
    CallHost(SendDlgItemMessageA, dialog, spinnerId, CVM_SETBUDDY,
             reinterpret_cast<WPARAM>(GetDlgItem(dialog, editId)), buddyKind);
}

void SetupEnvelope(HWND dialog) {
    CallHost(SendDlgItemMessageA, dialog, kFmEnvelope, CVM_ENV_SETLEVELMIN, 0, 0);
    CallHost(SendDlgItemMessageA, dialog, kFmEnvelope, CVM_ENV_SETLEVELMAX, 0, kFmMaxLevel);
    CallHost(SendDlgItemMessageA, dialog, kFmEnvelope, CVM_ENV_SETPOSMIN, 0, 0);
    CallHost(SendDlgItemMessageA, dialog, kFmEnvelope, CVM_ENV_SETPOSMAX, 0, kFmEndPosition);
    CallHost(SendDlgItemMessageA, dialog, kFmEnvelope, CVM_ENV_SETMAXPOINTS, 0, kMaxEnvelopePoints);
    CallHost(SendDlgItemMessageA, dialog, kFmEnvelope, CVM_ENV_NOTIFYWINDOW, 0,
             reinterpret_cast<LPARAM>(dialog));
}

INT_PTR InitDialog(HWND dialog) {
    // FmDialog is a global that outlives the window, so a value left by an earlier dialog is
    // cleared here.
    FmDialog.previewRunning = 0;
    const uint32_t sampleRate = DialogRequest(dialog)->document->sampleRate;
    // The label names the cap in whole hertz.
    const uint32_t halfRate = sampleRate / 2u;
    SetRange(dialog, kFmConfigurationTrackbar, kFmMinConfiguration, kFmMaxConfiguration);
    SetupAmplitudeFader(dialog, kFmAmplitudeFader);
    SetRange(dialog, kFmFeedbackTrackbar, 0, kFmMaxFeedback);
    CallHost(SendDlgItemMessageA, dialog, kFmShapeList, CB_RESETCONTENT, 0, 0);
    // A shape is stored as its index in this list, so the order of kShapeChoices defines what the
    // stored numbers mean.
    for (const FieldChoice& shape : kShapeChoices) {
        CallHost(SendDlgItemMessageA, dialog, kFmShapeList, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(shape.entry));
    }
    SetupSpinner(dialog, kFmLengthSpinner, kFmLengthEdit, 1, kFmMaxLengthMs, kBuddyTimes);
    SetupSpinner(dialog, kFmFrequencySpinner, kFmFrequencyEdit, 0,
                 static_cast<LONG>(HalfRateFrequencyCap(sampleRate)), kBuddyFrequencies);

    char label[64];
    LoadStringA(ModuleInstance, kFrequencyLabelString, label, sizeof label);
    char number[32];
    wsprintfA(number, "%ld", static_cast<LONG>(halfRate));
    CallHost(PrettyNumber, number);
    // The loaded string is itself the format, and the number fills its %s.
    CallHost(CvSetDlgItemText, dialog, kFmFrequencyLabel, label, number);

    SetupEnvelope(dialog);
    CallHost(SendDlgItemMessageA, dialog, kFmStatusReadout, WM_SETFONT,
             reinterpret_cast<WPARAM>(CallHost(CvGetUIFont, kStatusFont)), 0);
    // The result is kept so that WM_DESTROY knows whether there is a timer to kill.
    FmDialog.statusTimer = SetTimer(dialog, kStatusTimerId, kStatusTimerMs, nullptr);
    FillInsertPositionCombo(dialog, kFmInsertList);
    PlaceConfigurationControls(dialog);
    const HFONT axisFont = CallHost(CvGetUIFont, kAxisFont);
    CallHost(SendDlgItemMessageA, dialog, kFmLengthReadout, WM_SETFONT,
             reinterpret_cast<WPARAM>(axisFont), 0);
    // The axis labels must keep consecutive ids, as the loop visits the whole span.
    for (int id = kFmFirstAxisLabel; id <= kFmLastAxisLabel; ++id) {
        CallHost(SendDlgItemMessageA, dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(axisFont),
                 0);
    }
    return TRUE;
}

// Reset: a two-point envelope across the length, at 0 % with Shift held and
// at 100 % otherwise.
void ResetEnvelope(HWND dialog) {
    Operator& op = EditedOperator(dialog);
    // GetKeyState returns a negative value while the key is down.
    const int32_t level = GetKeyState(VK_SHIFT) < 0 ? 0 : kFmMaxLevel;
    op.pointCount = 2;
    op.points[0] = {0, level};
    op.points[1] = {kFmEndPosition, level};
    // Showing the envelope also copies the record into workingOperators; without it, the next
    // per-operator read would bring the old points back.
    ShowFmControl(dialog, EditedPatch(dialog), kFmEnvelope);
}

void SelectOperator(HWND dialog, int buttonId) {
    FmPatch* patch = EditedPatch(dialog);
    // These reads still use the old currentOperator, so the values land in the operator they were
    // entered for. Changing the index before this loop would write them over the newly chosen
    // operator.
    for (int id : kOperatorReadOrder) {
        ReadFmControl(dialog, patch, id);
    }
    // The four radio ids are consecutive: the first gives 0 and the fourth gives 3.
    FmDialog.currentOperator = static_cast<uint32_t>(buttonId - kFmOperator1Radio);
    for (int id : kOperatorShowOrder) {
        ShowFmControl(dialog, patch, id);
    }
}

INT_PTR Command(HWND dialog, WPARAM wParam) {
    const int id = LOWORD(wParam);
    if (id == kFmShapeList) {
        if (HIWORD(wParam) != CBN_SELCHANGE) {
            return FALSE;
        }
        // The choice goes directly into the record. The list keeps it as well, and both the
        // read-all and an operator switch take it from there again.
        EditedOperator(dialog).shape = static_cast<uint32_t>(
            CallHost(SendDlgItemMessageA, dialog, kFmShapeList, CB_GETCURSEL, 0, 0));
        return TRUE;
    }
    if (id == kFmResetButton) {
        ResetEnvelope(dialog);
        return TRUE;
    }
    // Reached by real clicks and by the one ShowConfiguration sends, so both follow the same
    // store-then-show path.
    if (id >= kFmOperator1Radio && id <= kFmOperator4Radio) {
        SelectOperator(dialog, id);
        return TRUE;
    }
    return FALSE;
}

// Clears the status line once the mouse has left the envelope editor.
INT_PTR Timer(HWND dialog, WPARAM timerId) {
    if (timerId != kStatusTimerId || FmDialog.previewRunning != 0) {
        return FALSE;
    }
    const HWND envelope = GetDlgItem(dialog, kFmEnvelope);
    if (envelope != nullptr) {
        POINT mouse;
        RECT area;
        GetCursorPos(&mouse);
        GetWindowRect(envelope, &area);
        // Cursor position and window rectangle are both in screen coordinates, so they compare
        // without conversion.
        if (!PtInRect(&area, mouse)) {
            CallHost(SetDlgItemTextA, dialog, kFmStatusReadout, "");
        }
    }
    return TRUE;
}

void HorizontalScroll(HWND dialog, WPARAM wParam, HWND control) {
    FmPatch* patch = EditedPatch(dialog);
    switch (GetDlgCtrlID(control)) {
    case kFmConfigurationTrackbar: {
        const uint32_t value = static_cast<uint32_t>(
            CallHost(Trackbar_DefScrollProc, WM_HSCROLL, wParam, control, 1, 0));
        // Showing a configuration also switches to operator 1, so a notification that leaves the
        // value unchanged must not trigger it; the user would lose the selected operator.
        if (value != patch->configuration) {
            patch->configuration = value;
            ShowFmControl(dialog, patch, kFmConfigurationTrackbar);
        }
        break;
    }
    case kFmFeedbackTrackbar: {
        // The fader's procedure serves this trackbar.
        const uint32_t value =
            static_cast<uint32_t>(CallHost(Fader_DefScrollProc, WM_HSCROLL, wParam, control, 1, 0));
        // Feedback belongs to the current operator; storing it and then showing it also updates
        // the working copy.
        if (value != EditedOperator(dialog).feedback) {
            EditedOperator(dialog).feedback = value;
            ShowFmControl(dialog, patch, kFmFeedbackTrackbar);
        }
        break;
    }
    default:
        break;
    }
}

// A spinner's notification: typed text is taken over first when the user
// starts or keeps pressing; then the spinner's step moves the field.
void SpinField(HWND dialog, WPARAM wParam, HWND control, int editId, LONG largeStep,
               uint32_t* field) {
    FmPatch* patch = EditedPatch(dialog);
    const WORD code = LOWORD(wParam);
    // The edit may hold text the record has not received. With 1000 stored and 2500 typed, a step
    // of 1 should lead to 2501, not 1001. The read writes into the same record that field points
    // into, so *field is already current when the spinner's procedure gets it.
    if (code == CV_SB_SPINSTART || code == CV_SB_SPINREPEAT) {
        ReadFmControl(dialog, patch, editId);
        ShowFmControl(dialog, patch, editId);
    }
    const LONG value = CallHost(Spinner_DefScrollProc, WM_VSCROLL, wParam, control, 1, largeStep,
                                static_cast<LONG>(*field));
    // The edit is rewritten only when the value moved, which leaves its text alone for
    // notifications without a step.
    if (static_cast<uint32_t>(value) != *field) {
        *field = static_cast<uint32_t>(value);
        ShowFmControl(dialog, patch, editId);
    }
}

void VerticalScroll(HWND dialog, WPARAM wParam, HWND control) {
    switch (GetDlgCtrlID(control)) {
    case kFmLengthSpinner:
        // Length belongs to the whole patch and frequency to the current operator, so the second
        // pointer depends on which operator is selected at this moment.
        SpinField(dialog, wParam, control, kFmLengthEdit, 1000, &EditedPatch(dialog)->lengthMs);
        break;
    case kFmFrequencySpinner:
        SpinField(dialog, wParam, control, kFmFrequencyEdit, 10000,
                  &EditedOperator(dialog).frequency);
        break;
    case kFmAmplitudeFader: {
        const LONG value = CallHost(Fader_DefScrollProc, WM_VSCROLL, wParam, control, 1, 10);
        // Amplitude is compared as a signed number, unlike the unsigned trackbar values, since
        // levels below 0 dB are negative.
        if (value != EditedOperator(dialog).amplitude) {
            EditedOperator(dialog).amplitude = value;
            ShowFmControl(dialog, EditedPatch(dialog), kFmAmplitudeFader);
        }
        break;
    }
    default:
        break;
    }
}

LONG_PTR LoadOrRead(HWND dialog, WPARAM wParam, FmPatch* patch) {
    // The low word is read as signed so that 0xFFFF becomes -1, the request to read every control;
    // other values are preset rows.
    const int16_t n = static_cast<int16_t>(LOWORD(wParam));
    if (n == -1) {
        for (int id : kReadOrder) {
            ReadFmControl(dialog, patch, id);
        }
        return ValidateFmPatch(dialog, patch);
    }
    // Back to unsigned, so one comparison also rejects the remaining negative numbers: -2 becomes
    // 65534 and returns 0.
    const uint16_t row = static_cast<uint16_t>(n);
    if (row >= kFmPresetCount) {
        return 0;
    }
    const FmPreset& preset = FmToolPresets[row];
    // A row without a name leaves the request's presetName as it was. Loading fills just the
    // patch; the controls change when a show request arrives.
    if (preset.name != nullptr) {
        lstrcpyA(DialogRequest(dialog)->presetName, preset.name);
    }
    *patch = preset.patch;
    return 1;
}

LONG_PTR ValidateAndShow(HWND dialog, FmPatch* patch) {
    const int valid = ValidateFmPatch(dialog, patch);
    // When validation returns 0, the controls and the selected operator stay as they were.
    if (valid != 0) {
        // Set before the loop, so the per-operator controls are filled from operator 1. The click
        // sent while showing the configuration then reads them back into that same operator, and
        // the edited record receives all four operators of this patch through workingOperators.
        FmDialog.currentOperator = 0;
        for (int id : kShowOrder) {
            ShowFmControl(dialog, patch, id);
        }
    }
    return valid;
}

// Validates, then renders a copy of the patch into the host's preview
// document; the status line is left alone meanwhile (previewRunning, which
// the frame sets while the preview's progress display is prepared).
LONG_PTR Preview(HWND dialog, FmPatch* patch) {
    return RunToolPreview(&FmToolFrame, dialog, patch, nullptr);
}

void ShowEnvelopeStatus(HWND dialog, LPARAM point) {
    if (FmDialog.previewRunning != 0) {
        return;
    }
    char text[kFmStatusBytes];
    // The message packs two signed 16-bit numbers into one value; the casts keep their sign, so
    // 0xFFFF arrives as -1.
    FormatEnvelopeStatus(dialog, text, static_cast<int16_t>(LOWORD(point)),
                         static_cast<int16_t>(HIWORD(point)));
    CallHost(SetDlgItemTextA, dialog, kFmStatusReadout, text);
}

// The dialog procedure's work, in the plug-in's floating-point state.
INT_PTR AnswerMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // A patch pointer only for the four kMsg messages. For others lParam is a control's handle or
    // packed numbers, so hostPatch must not be dereferenced outside those cases.
    FmPatch* hostPatch = reinterpret_cast<FmPatch*>(lParam);
    switch (message) {
    case WM_INITDIALOG:
        return InitDialog(dialog);
    case WM_DESTROY:
        if (FmDialog.statusTimer != 0) {
            KillTimer(dialog, kStatusTimerId);
        }
        // Zero marks that no timer runs, which a later WM_DESTROY would respect.
        FmDialog.statusTimer = 0;
        return FALSE;
    case WM_COMMAND:
        return Command(dialog, wParam);
    case WM_TIMER:
        return Timer(dialog, wParam);
    case WM_HSCROLL:
        HorizontalScroll(dialog, wParam, reinterpret_cast<HWND>(lParam));
        return FALSE;
    case WM_VSCROLL:
        VerticalScroll(dialog, wParam, reinterpret_cast<HWND>(lParam));
        return TRUE;
    case kMsgLoadOrRead:
        return AnswerHost(dialog, LoadOrRead(dialog, wParam, hostPatch));
    case kMsgShow:
        return AnswerHost(dialog, ValidateAndShow(dialog, hostPatch));
    case kMsgValidate:
        return AnswerHost(dialog, ValidateFmPatch(dialog, hostPatch));
    case kMsgPreview:
        return AnswerHost(dialog, Preview(dialog, hostPatch));
    case CVM_ENV_POINTINFO:
        ShowEnvelopeStatus(dialog, lParam);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR CALLBACK FmDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // This procedure is entered again while a message is still being handled, as when showing a
    // configuration sends WM_COMMAND to the dialog, so the calls to WithPlugInFloatState nest.
    return WithPlugInFloatState([&] { return AnswerMessage(dialog, message, wParam, lParam); });
}
