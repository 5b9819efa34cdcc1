// Control notifications: WM_COMMAND to the control's parent with the control
// id in the low word of wParam, the code in the high word, and the control.
#include "win32/window_core.h"

namespace win32 {

void NotifyParent(HWND control, WORD code) {
    Window* record = FindWindowRecord(control);
    if (record == nullptr || !IsChildWindow(*record)) {
        return;
    }
    const WORD id = static_cast<WORD>(record->idOrMenu);
    SendMessageA(record->parent, WM_COMMAND, MAKEWPARAM(id, code),
                 reinterpret_cast<LPARAM>(control));
}

} // namespace win32
