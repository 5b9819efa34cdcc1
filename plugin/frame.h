// The generate-and-insert frame that every tool runs: where the new audio
// starts, the undo step, the silent space, and the shared progress state.
#pragma once

#include <windows.h>

#include "host/document_context.h"
#include "host/host_records.h"

#include <cstdint>

// The one progress record of the plug-in, used by every operation and preview.
extern ProgressRecord SharedProgress;
// The record that InsertProgressCallback drives: set only while a host call
// that holds the callback runs, null otherwise.
extern ProgressRecord* CallbackProgress;
// Running progress position shared with the generators: -1000 before a Simple
// or FM render, +1000 before each report.
extern int32_t ProgressPosition;

constexpr int32_t kUndoCodeInsert = 4;
// resultFlags bits 0..3, set by every operation that got past the undo step.
constexpr uint32_t kResultFlagsDone = 0xF;

// Frames to host units (frames x channels), 32-bit as on the target.
inline int32_t HostUnits(int32_t frames, int32_t channels) {
    return static_cast<int32_t>(static_cast<uint32_t>(frames) * static_cast<uint32_t>(channels));
}

// First frame of the new audio: 0 (start), dataLength / channels (end), or the
// cursor clamped at 0 (any other position).
int32_t InsertionStartFrame(const DocumentContext* document, uint32_t insertPosition);

// Records the undo step of an insertion. 1: go on; 0: abandon.
int32_t RecordInsertUndo(ProgressRecord* progress, const char* undoCaption,
                         DocumentContext* document, int32_t startFrame, int32_t frameCount,
                         int32_t code);

// Inserts countUnits host units of silence at startUnits; returns the host's
// status (negative: failed, the user has been told where needed).
int32_t InsertSilence(ProgressRecord* progress, DocumentContext* document, int32_t startUnits,
                      int32_t countUnits, int32_t isPreview);

extern "C" LONG WINAPI InsertProgressCallback(LONG stage, LONG value);

// "You don't have enough temporary disk space to complete the operation."
void ReportNoTempSpace(DocumentContext* document);

// Runs FixListsAndLoops over {0, start, frames} unless bit 7 of flags is set;
// returns its flags (0 when skipped).
int32_t FixInsertedRange(DocumentContext* document, int32_t startFrame, int32_t frameCount);
