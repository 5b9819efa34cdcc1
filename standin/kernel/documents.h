// The stand-in host's documents: rate, channels, samples, cursor, flags and
// markers, each with the DocumentContext that the plug-in is handed, and a
// buffer window over the samples that the host places. The samples live on
// storage (SampleStore: extents of the temporary file and of sources read in
// place); the window is the host's cache of bounded size: what the plug-in
// writes through it reaches the samples only at FlushBuffer, or when the host
// moves the window.
//
// Units: frames (one instant of every channel), host units (frames x
// channels, as dataLength counts) and bytes of the interleaved 16-bit data
// (as windowStart and windowEnd count).
#pragma once

#include "host/document_context.h"
#include "standin/kernel/sample_store.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace standin {

struct Marker {
    int32_t frame;
    std::string name;
    uint32_t id = 0; // its identity in the file it came from (a cue point's id); 0: none
};

struct UndoStep; // standin/kernel/undo_step.h

// How the host places its window.
struct WindowPolicy {
    int32_t bytes = 1 << 20;  // window size in bytes; 0: no window, every sample by call
    bool followAccess = true; // a per-sample call outside the window moves it there
                              // (flushing first); false: the window stays put
};

struct Document {
    DocumentContext context{}; // handed to the plug-in
    SampleStore samples;       // interleaved, channel 0 first; the committed data
    std::vector<Marker> markers;
    WindowPolicy policy;
    int32_t windowFirstByte = 0;      // placement of the window within the samples
    std::vector<int16_t> windowCache; // the window's memory (context.window points here)
    std::string undoCaption;          // caption of the last undo step
    std::vector<UndoStep*> undoSteps;
    bool refusedPastLimit = false; // an insertion was refused: past INT32_MAX samples
};

// A document of that rate with 1 or 2 channels, empty; null for other
// channel counts. The host owns it until DestroyDocument.
Document* CreateDocument(uint32_t sampleRate, int32_t channels);
void DestroyDocument(Document* document);
// The document whose context this is; null for a context the host did not make.
Document* FindDocument(const DocumentContext* context);

int32_t FrameCount(const Document* document);
// Replaces the samples (interleaved) and updates dataLength and previewLength;
// drops the window (unflushed writes in it are discarded). Markers stay.
void SetSamples(Document* document, std::vector<int16_t> samples);
// The same after the host changed document->samples itself (e.g. appended a
// source): drops the window and updates the lengths.
void SamplesReplaced(Document* document);
// A committed sample, as the document holds it after the last flush; 0 out of range.
int16_t CommittedSample(const Document* document, int32_t frame, int32_t channel);
// The sample as the plug-in's per-sample read sees it: from the window's cache
// when the window holds it, else committed. Not logged, never moves the window.
int16_t VisibleSample(const Document* document, int32_t frame, int32_t channel);

// Places the window over byteCount bytes from firstByte (clamped to the data;
// firstByte is taken down to an even byte and byteCount to an even count, so
// the window holds whole samples). Flushes the old window first.
// byteCount 0, or a placement beyond the data, removes the window
// (window null, windowStart 0, windowEnd -1).
void PlaceWindow(Document* document, int32_t firstByte, int32_t byteCount);
// Writes the window back to the samples if it is dirty, and clears windowDirty.
void FlushWindow(Document* document);
// Number of samples the window holds (0: no window).
int32_t WindowSampleCount(const Document* document);

// Failures that tests and hosts inject into the kernel's calls; all off by default.
struct KernelFaults {
    int32_t checkUndoResult = 0;       // CheckUndoOK's answer (0: record undo)
    int32_t undoStatus = 0;            // negative: the AddUndoOperation holding the callback fails
    int32_t handleUndoErrorResult = 0; // HandleUndoError's answer
    int32_t insertStatus = 0;    // negative: InsertSpaceInTmpFile fails with it, inserting nothing
    int64_t tempSpaceBytes = -1; // limit on the samples' total size; -1: none
                                 // (beyond it InsertSpaceInTmpFile returns -1)
};
KernelFaults& Faults();
void ResetFaults();

// Host units per step of a long call (InsertSpaceInTmpFile and the long
// AddUndoOperation): the callback hears stage 0 with the number of steps, then
// stage 1 once per step.
constexpr int32_t kProgressStepUnits = 64 * 1024;

// Undoes the last recorded step (an insertion: its frames and the marker moves
// go). False when there is none, or when the document no longer has the
// length that the step left it with (then nothing changes).
bool UndoLastStep(Document* document);
size_t UndoStepCount(const Document* document);
// Drops the undo history (a host that offers no undo, such as a batch of
// renders into one document, keeps none; the caption stays).
void ForgetUndoSteps(Document* document);

// Number formatting as the user has it.
void SetDecimalSeparator(char separator);   // '.' by default
void SetThousandsSeparator(char separator); // ',' by default
char DecimalSeparator();
char ThousandsSeparator();

// Messages shown by CvMsgBox, in order; printed on stderr when asked.
const std::vector<std::string>& MessageBoxTexts();
void ClearMessageBoxTexts();
void PrintMessageBoxes(bool on);
// Whether CvMsgBox shows each message in a modal box too (the Windows build,
// for a person at the screen; natively there is no screen and it only keeps it).
void ShowMessageBoxes(bool on);

} // namespace standin
