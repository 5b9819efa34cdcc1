/*
 * Moves single fields between an FM patch and the dialog's controls, and keeps the shared FmDialog
 * state in step. The per-operator controls show just one operator, so workingOperators holds all
 * four: showing such a field copies the patch's operators into it, and reading one writes them
 * back together with the value from the control. Showing the configuration is the exception to a
 * plain move, since it sends the dialog a button click that stores the current operator and
 * selects operator 1.
 */
#include "tools/fm/fm_controls.h"

#include "host/control_messages.h"
#include "host/cvnkrn32.h"
#include "plugin/entry.h"
#include "plugin/float_state.h"
#include "plugin/preset_dialog.h"

#include <cstring>

FmDialogState FmDialog;

namespace {

// Copies all four operators, so operators that are not on screen are refreshed too.
void FromPatch(const FmPatch* patch) {
    std::memcpy(FmDialog.workingOperators, patch->operators, sizeof FmDialog.workingOperators);
}

// Overwrites all four operators of the patch; a change made directly in a patch is lost here
// unless FromPatch, through a show, has picked it up first.
void IntoPatch(FmPatch* patch) {
    std::memcpy(patch->operators, FmDialog.workingOperators, sizeof patch->operators);
}

// The remainder keeps the index within 0..3 whatever currentOperator holds.
const Operator& Current(const FmPatch* patch) {
    return patch->operators[FmDialog.currentOperator % kFmOperatorCount];
}

Operator& Current(FmPatch* patch) {
    return patch->operators[FmDialog.currentOperator % kFmOperatorCount];
}

void ShowLength(HWND dialog, uint32_t lengthMs) {
    ShowMilliseconds(dialog, kSecondsTemplateLong, {kFmLengthEdit, kFmLengthReadout}, lengthMs);
    SetControlValue(dialog, kFmLengthSpinner, lengthMs);
}

void ShowFeedback(HWND dialog, uint32_t feedback) {
    char format[32];
    CallHost(InternationalizeFmt, format, "%u#%u %%", '#', ',');
    // The value is in tenths of a percent: 125 is split into 12 and 5.
    CallHost(CvSetDlgItemText, dialog, kFmFeedbackReadout, format, feedback / 10u, feedback % 10u);
    SetControlValue(dialog, kFmFeedbackTrackbar, feedback);
}

// The diagram, the trackbar and the radio buttons of the operators in use;
// then operator 1 is selected as by its button.
void ShowConfiguration(HWND dialog, uint32_t configuration) {
    // The picture number is the configuration plus 9, so 1 to 13 select 10 to 22.
    CallHost(SendDlgItemMessageA, dialog, kFmConfigurationPicture, CVM_STATIC_SETBITMAP,
             reinterpret_cast<WPARAM>(ModuleInstance), static_cast<LPARAM>(configuration + 9u));
    SetControlValue(dialog, kFmConfigurationTrackbar, configuration);
    CallHost(CheckRadioButton, dialog, kFmOperator1Radio, kFmOperator4Radio, kFmOperator1Radio);
    const uint32_t inUse = OperatorsInUse(configuration);
    for (uint32_t i = 0; i < kFmOperatorCount; ++i) {
        CallHost(EnableWindow, GetDlgItem(dialog, kFmOperator1Radio + static_cast<int>(i)),
                 i < inUse ? TRUE : FALSE);
    }
    // CheckRadioButton only moves the mark, so the click is sent as a message. It is handled
    // before SendMessageA returns: the per-operator controls are read into the dialog's own
    // record, not into the patch being shown, and then operator 1 is shown. Those controls must
    // therefore already hold values worth storing.
    CallHost(SendMessageA, dialog, WM_COMMAND, MAKEWPARAM(kFmOperator1Radio, BN_CLICKED),
             reinterpret_cast<LPARAM>(GetDlgItem(dialog, kFmOperator1Radio)));
}

uint32_t ControlPosition(HWND dialog, int id) {
    return static_cast<uint32_t>(CallHost(SendDlgItemMessageA, dialog, id, CVM_GETVALUE, 0, 0));
}

} // namespace

BOOL ShowFmControl(HWND dialog, const FmPatch* patch, int id) {
    switch (id) {
    case kFmFrequencyEdit:
    case kFmShapeList:
    case kFmAmplitudeFader:
    case kFmEnvelope:
    case kFmFeedbackTrackbar:
        // Without this copy, the next read would put the operators of an earlier patch into the
        // record.
        FromPatch(patch);
        break;
    default:
        break;
    }
    switch (id) {
    case kFmLengthEdit:
        ShowLength(dialog, patch->lengthMs);
        return TRUE;
    case kFmFrequencyEdit:
        ShowFrequency(dialog, kFmFrequencyEdit, kFmFrequencySpinner, Current(patch).frequency);
        return TRUE;
    case kFmShapeList:
        CallHost(SendDlgItemMessageA, dialog, kFmShapeList, CB_SETCURSEL, Current(patch).shape, 0);
        return TRUE;
    case kFmAmplitudeFader:
        ShowAmplitude(dialog, kFmAmplitudeFader, kFmAmplitudeReadout, Current(patch).amplitude);
        return TRUE;
    case kFmEnvelope:
        CallHost(SendDlgItemMessageA, dialog, kFmEnvelope, CVM_ENV_SETPOINTS,
                 Current(patch).pointCount, reinterpret_cast<LPARAM>(Current(patch).points));
        return TRUE;
    case kFmConfigurationTrackbar:
        ShowConfiguration(dialog, patch->configuration);
        return TRUE;
    case kFmFeedbackTrackbar:
        ShowFeedback(dialog, Current(patch).feedback);
        return TRUE;
    case kFmInsertList:
        ShowInsertPosition(dialog, kFmInsertList, patch->insertPosition);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL ReadFmControl(HWND dialog, FmPatch* patch, int id) {
    switch (id) {
    case kFmLengthEdit:
        ReadTypedField(dialog, kFmLengthEdit, kFmEditBufferBytes, kFmLengthScale, &patch->lengthMs);
        return TRUE;
    case kFmConfigurationTrackbar:
        patch->configuration = ControlPosition(dialog, kFmConfigurationTrackbar);
        return TRUE;
    case kFmInsertList:
        patch->insertPosition = ReadInsertPosition(dialog, kFmInsertList);
        return TRUE;
    case kFmEnvelope: {
        // The points go straight into the working copy, so a single IntoPatch afterwards delivers
        // them along with the other operators.
        Operator& working = FmDialog.workingOperators[FmDialog.currentOperator % kFmOperatorCount];
        working.pointCount = static_cast<uint32_t>(
            CallHost(SendDlgItemMessageA, dialog, kFmEnvelope, CVM_ENV_GETPOINTS,
                     kMaxEnvelopePoints, reinterpret_cast<LPARAM>(working.points)));
        IntoPatch(patch);
        return TRUE;
    }
    case kFmFrequencyEdit:
    case kFmShapeList:
    case kFmAmplitudeFader:
    case kFmFeedbackTrackbar:
        break;
    default:
        return FALSE;
    }
    // One field of the current operator, carried with the other operators.
    IntoPatch(patch);
    // Taken after IntoPatch, which would otherwise overwrite the field about to be read.
    Operator& op = Current(patch);
    switch (id) {
    case kFmFrequencyEdit:
        ReadTypedField(dialog, kFmFrequencyEdit, kFmEditBufferBytes, kFmFrequencyScale,
                       &op.frequency);
        break;
    case kFmShapeList:
        op.shape = static_cast<uint32_t>(
            CallHost(SendDlgItemMessageA, dialog, kFmShapeList, CB_GETCURSEL, 0, 0));
        break;
    case kFmAmplitudeFader:
        op.amplitude = ReadAmplitude(dialog, kFmAmplitudeFader);
        break;
    // Just the feedback trackbar arrives here; the first switch has dealt with every other id.
    default:
        op.feedback = ControlPosition(dialog, kFmFeedbackTrackbar);
        break;
    }
    // Brings the new field back into the working copy, so that the next read's IntoPatch does not
    // undo it.
    FromPatch(patch);
    return TRUE;
}
