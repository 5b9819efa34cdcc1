// The BUTTON control: push buttons, check boxes (two- and three-state) and
// radio buttons, plain or automatic. BM_CLICK is a user's click: nothing on a
// disabled button; an automatic box toggles, an automatic radio button checks
// itself and unchecks the automatic radio buttons of its group (from the
// nearest WS_GROUP sibling at or before it up to the next WS_GROUP sibling);
// then the parent gets WM_COMMAND with BN_CLICKED.
#include "win32/window_core.h"

#include <unordered_map>

namespace {

// One entry per live button, added at WM_NCCREATE and removed at WM_NCDESTROY. The handlers look
// it up with find, so a message outside that span answers 0 and leaves no stray entry.
struct ButtonState {
    UINT check = BST_UNCHECKED;
    HFONT font = nullptr;
};

std::unordered_map<HWND, ButtonState>& States() {
    static std::unordered_map<HWND, ButtonState> states;
    return states;
}

DWORD Type(const win32::Window& window) {
    return window.style & BS_TYPEMASK;
}

// The highest check state of a checkable button type; 0 for the others.
UINT MaximumCheck(DWORD type) {
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return BST_CHECKED;
    case BS_3STATE:
    case BS_AUTO3STATE:
        return BST_INDETERMINATE;
    default:
        return 0;
    }
}

// Compares the class's procedure as well as the type, because the same low style bits mean other
// things in other control classes.
bool IsAutoRadio(HWND window) {
    const win32::Window* record = win32::FindWindowRecord(window);
    return record != nullptr && record->windowClass->procedure == win32::ButtonProcedure &&
           Type(*record) == BS_AUTORADIOBUTTON;
}

// Works on its own copy of the sibling list, since the messages sent below run window procedures
// that may change the real one. With siblings A (WS_GROUP), B, C and D (WS_GROUP), a click on C
// walks back to A, unchecks A and B and stops at D.
void UncheckGroupOf(const win32::Window& button) {
    const std::vector<HWND> siblings = win32::Siblings(button);
    size_t self = 0;
    while (self < siblings.size() && siblings[self] != button.handle) {
        ++self;
    }
    if (self == siblings.size()) {
        return;
    }
    size_t first = self;
    // The test begins at the button itself, so one with WS_GROUP starts its own group. If no
    // sibling has the style, the walk ends at index 0.
    while (first > 0) {
        const win32::Window* record = win32::FindWindowRecord(siblings[first]);
        if (record != nullptr && (record->style & WS_GROUP) != 0) {
            break;
        }
        --first;
    }
    for (size_t i = first; i < siblings.size(); ++i) {
        const win32::Window* record = win32::FindWindowRecord(siblings[i]);
        // Only a WS_GROUP after the button ends the group; the one at `first` opens it.
        if (i > self && record != nullptr && (record->style & WS_GROUP) != 0) {
            break;
        }
        if (i != self && IsAutoRadio(siblings[i])) {
            SendMessageA(siblings[i], BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

LRESULT Click(HWND window) {
    win32::Window* record = win32::FindWindowRecord(window);
    if (record == nullptr || (record->style & WS_DISABLED) != 0) {
        return 0;
    }
    // Kept in a local because the record may be gone once a message has been sent.
    const DWORD type = Type(*record);
    if (type == BS_GROUPBOX) {
        return 0;
    }
    const UINT check = static_cast<UINT>(SendMessageA(window, BM_GETCHECK, 0, 0));
    if (type == BS_AUTOCHECKBOX) {
        SendMessageA(window, BM_SETCHECK, check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    } else if (type == BS_AUTO3STATE) {
        // Cycles unchecked 0, checked 1, indeterminate 2 and back to 0.
        SendMessageA(window, BM_SETCHECK, (check + 1) % 3, 0);
    } else if (type == BS_AUTORADIOBUTTON) {
        SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0);
        // BM_SETCHECK may run code that destroys the button, so the record is looked up again
        // before use.
        if ((record = win32::FindWindowRecord(window)) != nullptr) {
            UncheckGroupOf(*record);
        }
    }
    // Comes after the state change, so a parent that sends BM_GETCHECK from its handler sees the
    // new state.
    win32::NotifyParent(window, BN_CLICKED);
    return 0;
}

} // namespace

namespace win32 {

LRESULT CALLBACK ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* record = FindWindowRecord(window);
    if (record == nullptr) {
        return 0;
    }
    switch (message) {
    case WM_NCCREATE:
        if (!Guarded<bool>(false, [&] { return States().emplace(window, ButtonState{}), true; })) {
            return FALSE;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_NCDESTROY:
        States().erase(window);
        return 0;
    case BM_GETCHECK: {
        auto it = States().find(window);
        return it != States().end() && MaximumCheck(Type(*record)) != 0 ? it->second.check : 0;
    }
    case BM_SETCHECK: {
        auto it = States().find(window);
        const UINT maximum = MaximumCheck(Type(*record));
        if (it != States().end() && maximum != 0) {
            // The limit is tested on the full WPARAM before the cast, so a large value is clamped,
            // not truncated: 2 sent to a two-state box stores 1.
            it->second.check = wParam > maximum ? maximum : static_cast<UINT>(wParam);
        }
        return 0;
    }
    case BM_CLICK:
        return Click(window);
    case WM_SETFONT: {
        auto it = States().find(window);
        if (it != States().end()) {
            it->second.font = reinterpret_cast<HFONT>(wParam);
        }
        return 0;
    }
    case WM_GETFONT: {
        auto it = States().find(window);
        return it != States().end() ? reinterpret_cast<LRESULT>(it->second.font) : 0;
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace win32
