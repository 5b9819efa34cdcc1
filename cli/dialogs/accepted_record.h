// The record the user's values came to in a tool's dialog, read when the
// user presses OK: as the controls read it (what a saved preset keeps) and
// as the dialog's validation then stores it (what the tool renders).
#pragma once

#include "standin/dialog/preset_dialog_script.h"
#include "standin/presets/preset_store.h"

#include <vector>

namespace cli {

struct AcceptedRecord {
    bool read = false;
    standin::PresetGroup group;
    std::vector<unsigned char> controls;
    std::vector<unsigned char> validated;
};

// The action, just before OK, that reads the dialog's record into
// `*accepted`; a record it cannot read leaves `read` false.
standin::DialogAction ReadAcceptedRecord(AcceptedRecord* accepted);

} // namespace cli
