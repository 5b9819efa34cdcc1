/*
 * Passes a tool's record to the host's preset dialog and moves values between 32-bit fields and
 * the dialog's controls. Showing goes from field to text, with the user's decimal mark put in by
 * InternationalizeFmt; reading goes from text through myatof and a scale factor to
 * TypedFieldValue, which stores the result. The two directions have to agree, so that a shown
 * value read back unedited yields the same field. No state is kept here between calls: an open
 * dialog finds its request through its window data.
 */
#include "plugin/preset_dialog.h"

#include "host/control_messages.h"
#include "host/cvnkrn32.h"
#include "host/cvnusr32.h"
#include "plugin/entry.h"
#include "plugin/float_state.h"

#include <cfloat>
#include <cmath>
#include <cstring>

const char kStoreKey[] = "cvnsyn";

uint32_t DialogFlagsFor(const DocumentContext* document) {
    return (document->flags & kDocumentFlagPresetFlags) != 0 ? kDialogFlagsPresetBit : kDialogFlags;
}

LONG RunPresetDialog(DocumentContext* document, uint32_t templateId, const char* title,
                     DLGPROC dialogProcedure, const char* fieldFormat, uint32_t toolId,
                     void* record, uint32_t recordSize, uint32_t dialogFlags) {
    PresetDialogRequest request;
    // Fields not assigned below reach the host as zero.
    std::memset(&request, 0, sizeof request);
    request.size = sizeof request;
    request.dialogFlags = dialogFlags;
    request.instance = ModuleInstance;
    request.templateId = templateId;
    request.dialogProcedure = dialogProcedure;
    request.document = document;
    request.recordSize = recordSize;
    request.record = record;
    request.fieldFormat = fieldFormat;
    request.storeKey = kStoreKey;
    request.title = title;
    request.toolId = toolId;
    return CallHost(PresetDialogBox, document->mainWindow, &request);
}

PresetDialogRequest* DialogRequest(HWND dialog) {
    return reinterpret_cast<PresetDialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// A dialog procedure's own return value only says whether the message was handled, so the result
// travels in DWLP_MSGRESULT. Return straight after this call, since another message handled in
// between could overwrite the slot.
INT_PTR AnswerHost(HWND dialog, LONG_PTR result) {
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
    return TRUE;
}

void FillInsertPositionCombo(HWND dialog, int comboId) {
    static const struct {
        const char* text;
        uint32_t position;
    } kEntries[] = {{"Cursor", 2}, {"Start of file", 0}, {"End of file", 1}};
    for (const auto& entry : kEntries) {
        const LRESULT index = CallHost(SendDlgItemMessageA, dialog, comboId, CB_ADDSTRING, 0,
                                       reinterpret_cast<LPARAM>(entry.text));
        // Uses the index CB_ADDSTRING returned, so text and position stay paired wherever the
        // combo box places the entry.
        CallHost(SendDlgItemMessageA, dialog, comboId, CB_SETITEMDATA, static_cast<WPARAM>(index),
                 static_cast<LPARAM>(entry.position));
    }
    // Index 2 is "End of file" as long as the combo box keeps the order of kEntries; a sorting one
    // would select another entry.
    CallHost(SendDlgItemMessageA, dialog, comboId, CB_SETCURSEL, 2, 0);
}

void ShowInsertPosition(HWND dialog, int comboId, uint32_t insertPosition) {
    const LRESULT count = CallHost(SendDlgItemMessageA, dialog, comboId, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT data = CallHost(SendDlgItemMessageA, dialog, comboId, CB_GETITEMDATA, i, 0);
        if (static_cast<uint32_t>(data) == insertPosition) {
            CallHost(SendDlgItemMessageA, dialog, comboId, CB_SETCURSEL, i, 0);
            return;
        }
    }
}

uint32_t ReadInsertPosition(HWND dialog, int comboId) {
    const LRESULT selected = CallHost(SendDlgItemMessageA, dialog, comboId, CB_GETCURSEL, 0, 0);
    // With no selection the index is -1, for which CB_GETITEMDATA answers CB_ERR, and the cast
    // makes that 0xFFFFFFFF. InsertionStartFrame treats it as the cursor position.
    return static_cast<uint32_t>(CallHost(SendDlgItemMessageA, dialog, comboId, CB_GETITEMDATA,
                                          static_cast<WPARAM>(selected), 0));
}

void SetupAmplitudeFader(HWND dialog, int faderId) {
    // The same -960 is passed to CvFormatdBPercent in ShowAmplitude; keep the two equal so that
    // fader and read-out share their lower end.
    CallHost(SendDlgItemMessageA, dialog, faderId, CVM_SETMIN, 0, -960);
    CallHost(SendDlgItemMessageA, dialog, faderId, CVM_SETMAX, 0, 0);
}

void ShowAmplitude(HWND dialog, int faderId, int readoutId, int32_t amplitude) {
    char text[64];
    CallHost(CvFormatdBPercent, text, amplitude, 2, 1, -960);
    CallHost(SetDlgItemTextA, dialog, readoutId, text);
    CallHost(SendDlgItemMessageA, dialog, faderId, CVM_SETVALUE, 1, amplitude);
}

int32_t ReadAmplitude(HWND dialog, int faderId) {
    return static_cast<int32_t>(CallHost(SendDlgItemMessageA, dialog, faderId, CVM_GETVALUE, 0, 0));
}

void SetControlValue(HWND dialog, int controlId, uint32_t value) {
    // Going through LONG sign-extends the field in a 64-bit LPARAM: 0xFFFFFFFF arrives as -1, not
    // as 4294967295.
    CallHost(SendDlgItemMessageA, dialog, controlId, CVM_SETVALUE, 1,
             static_cast<LPARAM>(static_cast<LONG>(value)));
}

// Works in place, in three steps: 123456 becomes "1234", is grouped to, say, "1,234", and then
// gets the mark and "56". A remainder of 5 is padded to "05".
void FormatFrequency(char* text, uint32_t frequency) {
    // At most 8 digits and 2 separators, then the mark and 2 digits.
    wsprintfA(text, "%lu", frequency / 100u);
    CallHost(PrettyNumber, text);
    char format[16];
    CallHost(InternationalizeFmt, format, "#%.02lu", '#', ',');
    // The end of the text is measured after PrettyNumber, because the separators have lengthened
    // it.
    wsprintfA(text + lstrlenA(text), format, frequency % 100u);
}

void ShowFrequency(HWND dialog, int editId, int spinnerId, uint32_t frequency) {
    char text[kFrequencyTextBytes];
    FormatFrequency(text, frequency);
    CallHost(SetDlgItemTextA, dialog, editId, text);
    SetControlValue(dialog, spinnerId, frequency);
}

const char kSecondsTemplateLong[] = "%ld#%.03ld";
const char kSecondsTemplateUnsigned[] = "%u#%.03u";

void ShowMilliseconds(HWND dialog, const char* secondsTemplate,
                      std::initializer_list<int> controlIds, uint32_t milliseconds) {
    char format[32];
    CallHost(InternationalizeFmt, format, secondsTemplate, '#', ',');
    // Both conversions take a 32-bit word; any quotient of a 32-bit field by
    // 1000 fits a LONG.
    const LONG seconds = static_cast<LONG>(milliseconds / 1000u);
    // The template's three-digit precision pads this part: 61005 ms splits into 61 and 5, shown as
    // 61, the mark and 005.
    const LONG thousandths = static_cast<LONG>(milliseconds % 1000u);
    for (int id : controlIds) {
        CallHost(CvSetDlgItemText, dialog, id, format, seconds, thousandths);
    }
}

bool ReadEditNumber(HWND dialog, int editId, int bufferSize, double* value) {
    char text[128];
    // Caps the caller's size at the local buffer, so GetDlgItemTextA cannot write past text.
    if (bufferSize > static_cast<int>(sizeof text)) {
        bufferSize = sizeof text;
    }
    CallHost(GetDlgItemTextA, dialog, editId, text, bufferSize);
    return CallHost(myatof, text, value) == 0;
}

bool TypedFieldValue(double scaled, uint32_t* field) {
    // Only a NaN differs from itself. Without this test it would fail every comparison below and
    // be stored as 0x80000000.
    if (scaled != scaled) {
        return false;
    }
    // The parsed double and the product each round: "1.001" seconds comes to
    // 1000.9999999999999 ms, which would truncate to 1000, so that a value
    // the dialog shows would not read back as itself. A product within a few
    // units in the last place of a whole number stands for that number; any
    // other excess is truncated.
    const double whole = std::round(scaled);
    // The tolerance grows with the value. Near 1001 it is about 9e-13, so 1000.9999999999999
    // becomes 1001, while 1000.5 misses by 0.5 and is truncated to 1000. Around zero there is no
    // tolerance.
    if (std::fabs(scaled - whole) <= std::fabs(whole) * 4.0 * DBL_EPSILON) {
        scaled = whole;
    }
    // The ranges are tested before the casts because converting a double that does not fit the
    // integer type is undefined. The lower bound is -2147483649 since -2147483648.5 still
    // truncates to a value that fits. As an example, -1.5 becomes -1 and is stored as 0xFFFFFFFF.
    if (scaled >= 4294967296.0) {
        *field = 0xFFFFFFFFu;
    } else if (scaled >= 0.0) {
        *field = static_cast<uint32_t>(scaled);
    } else if (scaled > -2147483649.0) {
        *field = static_cast<uint32_t>(static_cast<int32_t>(scaled));
    } else {
        *field = 0x80000000u;
    }
    return true;
}

void ReadTypedField(HWND dialog, int editId, int bufferSize, double scale, uint32_t* field) {
    double value = 0.0;
    if (ReadEditNumber(dialog, editId, bufferSize, &value)) {
        // The result can be ignored: on false the field has not been written.
        TypedFieldValue(value * scale, field);
    }
}
