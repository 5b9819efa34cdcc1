// One step of a document's undo history: the operations the plug-in recorded
// for it, in order, and the insertion it stands for.
#pragma once

#include "standin/kernel/documents.h"

#include "host/host_records.h"

#include <cstddef>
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
    // and the document as it was when the insertion was recorded: its length,
    // how many markers it had, and the moves FixListsAndLoops made of them
    // since (each {0, start, length}: every marker at or after start moved by
    // length). Undoing moves those markers back and drops the later ones, so
    // a step costs the same whatever the number of markers.
    bool hasInsertion = false;
    int32_t insertStart = 0;
    int32_t insertCount = 0;
    int32_t framesBefore = 0;
    size_t markerCountBefore = 0;
    std::vector<EditRange> markerMoves;
};

// Notes a move of the markers on the step being recorded, when it holds an
// insertion (undoing it moves them back).
void NoteMarkerMove(Document* document, const EditRange& move);

// The step being recorded (the last one); null when there is none.
const UndoStep* CurrentUndoStep(const Document* document);

} // namespace standin
