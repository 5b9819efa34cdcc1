// CVNKRN32.dll, the host's kernel library: document editing, sample access,
// undo, the message box and number formatting. Statuses are signed 32-bit,
// negative for failure; positions are frames unless host units (frames x
// channels) are named. Standard Windows calling convention, except the two
// variadic functions.
#pragma once

#include <windows.h>

#include "host/document_context.h"
#include "host/host_records.h"

extern "C" {

// Inserts `count` host units of silence at `start` (host units). >= 0: done;
// -20: failed and the user has been told; other negative: no temporary space.
LONG WINAPI InsertSpaceInTmpFile(DocumentContext* document, LONG start, LONG count,
                                 HostProgressCallback callback);
// Removes the content of a preview document (first..last, mode 2).
constexpr LONG kCutModeWhole = 2;
LONG WINAPI CutFromTmpFile(DocumentContext* document, LONG first, LONG last, LONG mode,
                           LONG reserved);
// Moves markers and loops after an insertion; returns flags for resultFlags.
LONG WINAPI FixListsAndLoops(DocumentContext* document, EditRange* range, LONG mode);
// The host takes what was written through the buffer window.
LONG WINAPI FlushBuffer(DocumentContext* document);
LONG WINAPI GetSampleValue16(DocumentContext* document, LONG frame, LONG channel, LONG mode);
LONG WINAPI SetSampleValue16(DocumentContext* document, LONG frame, LONG channel, LONG value);

// 1: go on without undo; 2: abandon; anything else: record undo.
LONG WINAPI CheckUndoOK(DocumentContext* document, LONG frameCount);
LONG WINAPI AddUndoOperation(DocumentContext* document, EditRange* range, LONG position,
                             HostProgressCallback callback);
// 2: abandon; anything else: go on.
LONG WINAPI HandleUndoError(DocumentContext* document, LONG status);
LONG WINAPI CvSetUndoText(DocumentContext* document, LPCSTR caption);

LONG CDECL CvMsgBox(HWND owner, UINT style, LPCSTR format, ...);
LONG CDECL CvSetDlgItemText(HWND dialog, int id, LPCSTR format, ...);

// Copies `format` to `destination` with every `decimalMark` turned into the
// user's decimal separator (and `groupMark` into the thousands separator).
LONG WINAPI InternationalizeFmt(LPSTR destination, LPCSTR format, LONG decimalMark, LONG groupMark);
// Inserts thousands separators into a string of digits, in place.
LONG WINAPI PrettyNumber(LPSTR digits);
// 0: the text is a number and *value holds it; anything else: not a number.
LONG WINAPI myatof(LPCSTR text, double* value);
// 10^(level / 200) x 10^(decimals + 2), halves away from zero; 0 at -960.
DWORD WINAPI CvGetPercentFromdB(LONG level, LONG decimals, LONG mode, LONG reserved);
// The amplitude read-out: level in dB and in percent; "-Inf." at `floor`.
LONG WINAPI CvFormatdBPercent(LPSTR buffer, LONG level, LONG decimals, LONG mode, LONG floor);
// The id of the checked button of first..last, or `fallback` when none is.
LONG WINAPI DlgWhichRadioButton(HWND dialog, int first, int last, int fallback);

} // extern "C"
