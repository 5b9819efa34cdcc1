// One step of a document's undo history: the operations the plug-in recorded
// for it, in order, and the insertion it stands for.
#pragma once

#include "standin/kernel/documents.h"

#include "host/host_records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

struct UndoOperation {
    EditRange range;
    int32_t position;
    bool callbackSet;
};

struct UndoStep {
    std::string caption;                   // set by CvSetUndoText; empty when cleared
    std::vector<UndoOperation> operations; // every AddUndoOperation of the step
    // The insertion (undo code 4) that undoing this step removes, in frames,
    // and the document as it was when the insertion was recorded.
    bool hasInsertion = false;
    int32_t insertStart = 0;
    int32_t insertCount = 0;
    int32_t framesBefore = 0;
    std::vector<Marker> markersBefore;
};

// The step being recorded (the last one); null when there is none.
const UndoStep* CurrentUndoStep(const Document* document);

} // namespace standin
