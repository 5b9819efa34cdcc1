// The UI library's control functions for test hosts (exports/standin_control.h).
#include "exports/standin_control.h"

#include "standin/ui/preset_dialog_script.h"
#include "standin/ui/progress_display.h"

extern "C" void CvnTestCancelProgressAtUpdate(int32_t n) {
    standin::CancelProgressAtUpdate(n);
}

extern "C" void CvnTestSetPresetStoreDirectory(const char* directory) {
    try {
        standin::SetPresetStoreDirectory(directory != nullptr ? directory : "");
    } catch (...) {
    }
}
