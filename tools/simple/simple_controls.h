// The moves of single fields between a Simple record and the controls of
// dialog template 101 (ids in simple_ids.h).
#pragma once

#include <windows.h>

#include "tools/simple/simple_ids.h"
#include "tools/simple/simple_params.h"

// Writes the field of `controlId` (100, 105, 107, 108 or 110) into its
// controls: 1, or 0 doing nothing for any other id.
int ShowSimpleControl(HWND dialog, const SimpleParams* record, int controlId);

// Reads the field of `controlId` from its controls into the record: 1, or 0
// doing nothing for any other id. A read edit shows the stored value again at
// once, in canonical form, whether or not its text was a number.
int ReadSimpleControl(HWND dialog, SimpleParams* record, int controlId);
