// Control functions of the stand-in host libraries for test hosts under wine:
// plain C functions (cdecl, undecorated names) exported by CVNKRN32.dll and
// CVNUSR32.dll beside the host functions. A test host declares them from here
// and finds them with GetProcAddress, or links the libraries' import
// libraries. No exception leaves them.
#pragma once

#include <windows.h>

#include "host/document_context.h"

#include <cstdint>

extern "C" {

// CVNKRN32.dll: documents and the call log.

// A new empty document; null when it cannot be made.
DocumentContext* CvnTestCreateDocument(uint32_t sampleRate, int32_t channels);
void CvnTestDestroyDocument(DocumentContext* document);
// Replaces the samples (interleaved, `count` values); 0 when it cannot.
int32_t CvnTestSetSamples(DocumentContext* document, const int16_t* samples, int32_t count);
int32_t CvnTestFrameCount(const DocumentContext* document);
// A committed sample (as the document holds it after the last flush).
int32_t CvnTestCommittedSample(const DocumentContext* document, int32_t frame, int32_t channel);
// Places the buffer window over byteCount bytes from firstByte (0: no window).
void CvnTestPlaceWindow(DocumentContext* document, int32_t firstByte, int32_t byteCount);
// Starts a fresh log of the plug-in's calls into both host libraries.
void CvnTestStartHostLog(void);
int32_t CvnTestHostCallCount(void);
// Copies the name of logged call `index` into buffer; its length, or -1 past the end.
int32_t CvnTestHostCallName(int32_t index, char* buffer, int32_t size);
// Number of messages shown by CvMsgBox so far.
int32_t CvnTestMessageBoxCount(void);
// Copies the text of message `index` into buffer; its length, or -1 past the end.
int32_t CvnTestMessageBoxText(int32_t index, char* buffer, int32_t size);
// From now on CvMsgBox also shows each message to the person at the screen, in
// a modal box over the active window (1), or only keeps it (0, the default).
void CvnTestShowMessageBoxes(int32_t on);

// CVNUSR32.dll: the progress display and the preset dialog.

// From now on the n-th ProgressUpdateEx call returns 0 (a cancel); 0: never.
void CvnTestCancelProgressAtUpdate(int32_t n);
// Where the preset store keeps its file.
void CvnTestSetPresetStoreDirectory(const char* directory);

// A user's action in the stand-in preset dialog, played by the next
// PresetDialogBox call after the record is shown.
enum CvnTestActionKind {
    CVN_TEST_LOAD_PRESET = 1, // built-in preset `value`
    CVN_TEST_TYPE_TEXT = 2,   // `text` typed into edit `control`
    CVN_TEST_PICK_COMBO = 3,  // entry `value` of combo box `control`
    CVN_TEST_CLICK = 4,       // button or radio button `control`
    CVN_TEST_PREVIEW = 5,     // the preview button
    CVN_TEST_ACCEPT = 6,      // OK
    CVN_TEST_CANCEL = 7,      // Cancel
    CVN_TEST_TICK = 8,        // `value` milliseconds pass with the dialog open (timers run)
    CVN_TEST_INTERACT = 9,    // the person at the screen uses the dialog until OK or Cancel,
                              // or for `value` milliseconds (0: no limit)
    CVN_TEST_INSPECT = 10,    // calls the inspector (CvnTestSetInspector) with the dialog
};
struct CvnTestDialogAction {
    int32_t kind; // CvnTestActionKind
    int32_t control;
    int32_t value;
    const char* text; // null: none
};
// Sets the script of the next PresetDialogBox call; 0 (and no script) when an
// action's kind is unknown.
int32_t CvnTestSetDialogScript(const CvnTestDialogAction* actions, int32_t count);
// The function that CVN_TEST_INSPECT actions call with the tool's dialog
// window and `context`; null: none.
typedef void (*CvnTestInspector)(HWND dialog, void* context);
void CvnTestSetInspector(CvnTestInspector inspector, void* context);
// What the last PresetDialogBox call saw: the dialog was created; it was
// accepted; the results of the host's messages in order (their count; at most
// `room` copied); why a script step could not be played (its length, "" when
// every step was played).
int32_t CvnTestLastDialogRan(void);
int32_t CvnTestLastDialogAccepted(void);
int32_t CvnTestLastDialogResults(int32_t* results, int32_t room);
int32_t CvnTestLastDialogError(char* buffer, int32_t size);
// What the host's column said of the last preview of that dialog (the frames
// rendered, and whether it plays), its length; "" when none ran.
int32_t CvnTestLastPreviewStatus(char* buffer, int32_t size);

} // extern "C"
