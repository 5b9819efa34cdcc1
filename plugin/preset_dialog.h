// Handing a tool's record to the host's preset dialog, and the conventions the
// three dialogs share.
#pragma once

#include <windows.h>

#include "host/document_context.h"
#include "host/preset_dialog_request.h"
#include "host/preset_messages.h"

#include <cstdint>
#include <initializer_list>

extern const char kStoreKey[]; // "cvnsyn"

// 0x8000019 when bit 0 of the document's flags is set, otherwise 25.
uint32_t DialogFlagsFor(const DocumentContext* document);

// Fills a zeroed request and runs PresetDialogBox(document->mainWindow, ...).
// Negative: cancelled; otherwise `record` holds the accepted parameters.
LONG RunPresetDialog(DocumentContext* document, uint32_t templateId, const char* title,
                     DLGPROC dialogProcedure, const char* fieldFormat, uint32_t toolId,
                     void* record, uint32_t recordSize, uint32_t dialogFlags);

// The request held in the open dialog's window data.
PresetDialogRequest* DialogRequest(HWND dialog);

// Answers one of the host's messages 0x600..0x604: the result goes to
// DWLP_MSGRESULT and the procedure returns TRUE.
INT_PTR AnswerHost(HWND dialog, LONG_PTR result);

// The insertion-position combo box: "Cursor" (2), "Start of file" (0),
// "End of file" (1), with "End of file" selected.
void FillInsertPositionCombo(HWND dialog, int comboId);
// Selects the first entry whose item data equals insertPosition; none: no change.
void ShowInsertPosition(HWND dialog, int comboId, uint32_t insertPosition);
// The item data of the selected entry (-1 with no selection).
uint32_t ReadInsertPosition(HWND dialog, int comboId);

// The amplitude read-out and fader (-960..0 tenths of a dB).
void SetupAmplitudeFader(HWND dialog, int faderId);
void ShowAmplitude(HWND dialog, int faderId, int readoutId, int32_t amplitude);
int32_t ReadAmplitude(HWND dialog, int faderId);

// Sets a custom control (spinner, trackbar) to a 32-bit field's value, which
// it receives in lParam as on the target.
void SetControlValue(HWND dialog, int controlId, uint32_t value);

// A frequency in hundredths of a hertz as whole hertz grouped by PrettyNumber,
// then the hundredths after the user's decimal mark ("#%.02lu" through
// InternationalizeFmt), into text (room for kFrequencyTextBytes).
constexpr int kFrequencyTextBytes = 64;
void FormatFrequency(char* text, uint32_t frequency);
// The frequency shown in its edit so, and its spinner set to it.
void ShowFrequency(HWND dialog, int editId, int spinnerId, uint32_t frequency);

// The templates of a length in seconds with three decimals, which
// InternationalizeFmt turns into the user's format: the Simple and FM dialogs
// pass "%ld#%.03ld", the DTMF/MF dialog "%u#%.03u".
extern const char kSecondsTemplateLong[];
extern const char kSecondsTemplateUnsigned[];

// Milliseconds shown as seconds with three decimals in each of the controls,
// the template passed through InternationalizeFmt once.
void ShowMilliseconds(HWND dialog, const char* secondsTemplate,
                      std::initializer_list<int> controlIds, uint32_t milliseconds);
// Parses the edit's text (at most bufferSize - 1 characters) with myatof; true
// and *value set when it is a number.
bool ReadEditNumber(HWND dialog, int editId, int bufferSize, double* value);

// A typed value, already scaled to the field's unit, as the 32-bit field
// stores it: truncated toward zero, except that a product that misses a whole
// number only by the rounding of the parse and the scaling is that number (a
// shown "1.001" s reads back as 1001 ms); a negative value keeps its 32-bit pattern
// (so validation takes it to the maximum); beyond 32 bits it saturates.
// False (field unchanged) for a value that is not a number.
bool TypedFieldValue(double scaled, uint32_t* field);

// The edit's number times `scale` into *field through TypedFieldValue; a text
// that is not a number leaves *field as it was.
void ReadTypedField(HWND dialog, int editId, int bufferSize, double scale, uint32_t* field);
