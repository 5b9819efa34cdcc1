// Runs the tone renderer inside the generate-and-insert frame (the tool's row,
// tone_tool.h): the undo step, the silent space, the render with its progress
// display "DTMF/MF Tones", the marker fixing.
#pragma once

#include "host/document_context.h"
#include "tools/dtmf/tone_params.h"

#include <cstdint>

// RecordInsertUndo abandoned the operation: nothing was inserted or written.
constexpr int32_t kToneUndoAbandoned = -21;

// Writes the validated record's dial string at startFrame of `document`, with
// the key table of its style. 0: finished; -1: cancelled (the rest of the
// space stays silent); -21: undo abandoned; other negative: the space
// insertion's status (InsertSilence has told the user).
int32_t GenerateToneSequence(DocumentContext* document, const ToneParams* params,
                             int32_t startFrame, int32_t isPreview);
