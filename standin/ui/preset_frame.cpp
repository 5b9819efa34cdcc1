// The preset dialog's frame: the top-level window that holds the tool's
// dialog and the host's own controls. The script closes it, never the user,
// so WM_CLOSE is ignored.
#include "standin/ui/control_state.h"

namespace standin {

LRESULT CALLBACK PresetFrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace standin
