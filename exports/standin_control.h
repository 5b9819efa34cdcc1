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

// CVNUSR32.dll: the progress display and the preset dialog.

// From now on the n-th ProgressUpdateEx call returns 0 (a cancel); 0: never.
void CvnTestCancelProgressAtUpdate(int32_t n);
// Where the preset store keeps its file.
void CvnTestSetPresetStoreDirectory(const char* directory);

} // extern "C"
