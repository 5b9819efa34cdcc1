// The generate-and-insert operation of every tool, written once: the dialog,
// the insertion start and length, the undo step, the silent space, the render,
// the marker and loop fixing and the finish; and the preview that a dialog
// runs into the host's preview document. What differs between the tools is a
// constant ToolFrame row of data and callbacks; the host calls come from here
// in one order for all of them.
#pragma once

#include <windows.h>

#include "host/document_context.h"

#include <cstdint>

// How an operation ends when its undo step is abandoned (nothing inserted).
struct AbandonRule {
    bool clearsResultFlags; // resultFlags = 0; otherwise left as it was
    bool flushes;           // FlushBuffer before returning
    LONG status;            // what the process function returns
    // A failed insertion's status that ends the operation as an abandoned
    // undo step does, because the tool's finish cannot tell the two apart
    // (the tone driver returns -21 for both); 0: none.
    int32_t insertStatusAlike;
};

// resultFlags after an operation that got past the undo step:
//   kReplace  the FixListsAndLoops flags | 0xF
//   kMerge    resultFlags | the FixListsAndLoops flags | 0xF (the flags are
//             merged as soon as FixListsAndLoops returns)
enum class ResultFlagsRule { kReplace, kMerge };

constexpr int32_t kNoMinimumFrames = INT32_MIN;
// Largest record a preview copies (FmPatch: 348 bytes).
constexpr uint32_t kMaxToolRecordBytes = 512;

// A tool's row of the frame. The callbacks receive the tool's own record (and
// the caller's render state, for what a render needs beside the record).
struct ToolFrame {
    // The dialog request (RunPresetDialog).
    uint32_t templateId;
    const char* title; // the dialog, the undo step and the render's progress display
    uint32_t toolId;
    uint32_t recordSize;
    const char* fieldFormat;
    DLGPROC dialogProcedure;
    const void* defaultRecord;     // row 0 of the tool's presets, recordSize bytes
    uint32_t insertPositionOffset; // byte offset of the record's insertPosition word

    // After an accepted dialog; false ends the operation with -1, nothing
    // changed. Null: always go on.
    bool (*acceptRecord)(DocumentContext* document, void* record);
    // The record's length in frames at a sample rate.
    int32_t (*frameCount)(const void* record, uint32_t sampleRate);
    // An operation of fewer frames ends with -1, nothing changed (not in a
    // preview). kNoMinimumFrames: no such check.
    int32_t minFrames;
    // Then, before any undo step or insertion: false when the generators would
    // refuse the record at the document's rate, after it has told the user
    // (ReportUnrenderableTriangle); the operation ends with -1, nothing
    // changed. Null: every record renders.
    bool (*confirmRenderable)(const DocumentContext* document, const void* record);
    // Once start and length are known: the operation calls it before
    // ProgressPrepare, the preview right after. Null: nothing.
    void (*prepareRender)(void* record, int32_t start, int32_t frames, void* renderState);
    // Renders frames start .. start + frames - 1; 0 when it ran to its end.
    int32_t (*render)(DocumentContext* document, const void* record, int32_t start, int32_t frames,
                      void* renderState);
    bool setsProgressPosition; // ProgressPosition = -1000 right before the render
    bool opensRenderProgress;  // ProgressInitEx(title, frames) before the render;
                               // otherwise the render opens its own display
    AbandonRule abandon;
    ResultFlagsRule resultFlags;

    // The dialog's validation (0: the preview fails at once).
    int (*validate)(HWND dialog, void* record);
    // The preview runs the whole insertion on the preview document (undo
    // step and list fixing included) and flushes it whatever the outcome;
    // otherwise it records no undo, fixes nothing and flushes only a render.
    bool previewIsWholeOperation;
    // Set to 1 from ProgressPrepare to ProgressUnprepare of a preview (the
    // dialog leaves its status line alone meanwhile). Null: none.
    int32_t* previewRunning;
};

// What the steps between ProgressPrepare and ProgressUnprepare came to.
struct FrameOutcome {
    bool abandoned;       // the undo step was abandoned: nothing inserted
    int32_t insertStatus; // InsertSilence's status (0 when abandoned)
    int32_t renderResult; // the render's result (-1 when it did not run)
    int32_t fixFlags;     // FixListsAndLoops' flags (0 when skipped)
};
inline bool Inserted(const FrameOutcome* outcome) {
    return !outcome->abandoned && outcome->insertStatus >= 0;
}

// The process function of a tool: copies the default record into `record`
// (recordSize bytes of the caller's), runs the dialog and, when it is
// accepted, the insertion at the record's position. 0 when it ran, -1 when
// cancelled or refused, or the row's abandon status.
LONG RunToolOperation(const ToolFrame* tool, DocumentContext* document, void* record,
                      void* renderState);

// The dialog's preview of `record` (message 0x604) into the request's preview
// document, emptied first; the record itself is left as validation made it.
// A record that confirmRenderable refuses at the preview's rate is told as an
// operation tells it, and the preview document stays as it was. 1 when the
// space was inserted and the render ran to its end, else 0.
int RunToolPreview(const ToolFrame* tool, HWND dialog, void* record, void* renderState);

// The undo step (outside a preview, or in a whole-operation preview), the
// silent space, the render with its progress display, and (where the undo
// step is recorded) the list fixing and ProgressEnd. Inside ProgressPrepare
// and ProgressUnprepare, which the caller brackets it with.
FrameOutcome InsertAndRender(const ToolFrame* tool, DocumentContext* document, const void* record,
                             int32_t startFrame, int32_t frameCount, int32_t isPreview,
                             void* renderState);
