// The preset dialog's own keys (standin/dialog/dialog_keys.h).
#include "standin/dialog/dialog_keys.h"

#include <vector>

namespace standin {

namespace {

// The lParam bit of a key message that says Alt is held (its context code).
constexpr LPARAM kAltHeldBit = LPARAM(1) << 29;

enum class ControlKind { kOther, kLabel, kPushButton, kToggle, kEdit };

bool ClassIs(HWND control, const char* name) {
    char found[32] = "";
    return GetClassNameA(control, found, sizeof found) > 0 && lstrcmpiA(found, name) == 0;
}

ControlKind KindOf(HWND control) {
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    if (ClassIs(control, "Static")) {
        return (style & SS_NOPREFIX) != 0 ? ControlKind::kOther : ControlKind::kLabel;
    }
    if (ClassIs(control, "Edit")) {
        return ControlKind::kEdit;
    }
    if (!ClassIs(control, "Button")) {
        return ControlKind::kOther;
    }
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        return ControlKind::kPushButton;
    case BS_GROUPBOX:
        return ControlKind::kLabel;
    default: // check boxes and radio buttons
        return ControlKind::kToggle;
    }
}

bool Usable(HWND control) {
    return IsWindowVisible(control) && IsWindowEnabled(control);
}

// A control the keys can go to; a radio button or check box without a tab
// stop too when `togglesToo` (a label's mnemonic reaches the buttons of its
// group).
bool TakesKeys(HWND control, bool togglesToo) {
    if (!Usable(control)) {
        return false;
    }
    return (GetWindowLongA(control, GWL_STYLE) & WS_TABSTOP) != 0 ||
           (togglesToo && KindOf(control) == ControlKind::kToggle);
}

// The column's controls and the tool's, in window order: the tool's dialog
// stands for its controls where it lies among the frame's.
std::vector<HWND> Controls(HWND frame, HWND dialog) {
    std::vector<HWND> all;
    for (HWND child = GetWindow(frame, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (child != dialog) {
            all.push_back(child);
            continue;
        }
        for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
             control = GetWindow(control, GW_HWNDNEXT)) {
            all.push_back(control);
        }
    }
    return all;
}

// The index of the control that is `window` or holds it (as a combo box holds
// its edit); all.size() when none does.
size_t IndexHolding(const std::vector<HWND>& all, HWND window) {
    for (size_t i = 0; i < all.size(); ++i) {
        if (window != nullptr && (all[i] == window || IsChild(all[i], window))) {
            return i;
        }
    }
    return all.size();
}

// The character after the text's single '&' ("&&" is an ampersand), upper
// case; 0 when there is none.
char MnemonicOf(HWND control) {
    char text[256] = "";
    GetWindowTextA(control, text, sizeof text);
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c != '&') {
            continue;
        }
        if (c[1] == '&') {
            ++c;
            continue;
        }
        const char after = c[1];
        return after >= 'a' && after <= 'z' ? static_cast<char>(after - 'a' + 'A') : after;
    }
    return 0;
}

bool HasMnemonic(HWND control, char key) {
    const ControlKind kind = KindOf(control);
    return kind != ControlKind::kOther && kind != ControlKind::kEdit && Usable(control) &&
           MnemonicOf(control) == key;
}

// After a label: the next control in window order that takes the keys.
HWND ControlAfter(const std::vector<HWND>& all, size_t label) {
    for (size_t i = label + 1; i < all.size(); ++i) {
        if (TakesKeys(all[i], true)) {
            return all[i];
        }
    }
    return nullptr;
}

void AnswerMnemonic(HWND frame, HWND dialog, char key) {
    const std::vector<HWND> all = Controls(frame, dialog);
    const size_t count = all.size();
    const size_t focus = IndexHolding(all, GetFocus());
    std::vector<size_t> matches;
    for (size_t n = 1; n <= count; ++n) {
        const size_t i = focus == count ? n - 1 : (focus + n) % count;
        if (HasMnemonic(all[i], key)) {
            matches.push_back(i);
        }
    }
    if (matches.empty()) {
        return;
    }
    HWND control = all[matches.front()];
    const ControlKind kind = KindOf(control);
    if (kind == ControlKind::kLabel) {
        if (HWND next = ControlAfter(all, matches.front())) {
            GiveKeys(next);
        }
        return;
    }
    if (matches.size() > 1) {
        GiveKeys(control); // several share the letter: nothing is pressed
        return;
    }
    if (kind == ControlKind::kToggle) {
        GiveKeys(control);
    }
    SendMessageA(control, BM_CLICK, 0, 0);
}

} // namespace

void GiveKeys(HWND control) {
    if (control == nullptr) {
        return;
    }
    SetFocus(control);
    if (KindOf(control) == ControlKind::kEdit) {
        SendMessageA(control, EM_SETSEL, 0, -1);
    }
#if defined(_WIN32)
    else if (ClassIs(control, "ComboBox")) {
        SendMessageA(control, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    }
#endif
}

HWND NextKeyControl(HWND frame, HWND dialog, HWND from, bool previous) {
    const std::vector<HWND> all = Controls(frame, dialog);
    const size_t count = all.size();
    if (count == 0) {
        return nullptr;
    }
    const size_t start = IndexHolding(all, from);
    for (size_t n = 1; n <= count; ++n) {
        size_t i;
        if (start == count) {
            i = previous ? count - n : n - 1;
        } else {
            i = previous ? (start + count - n) % count : (start + n) % count;
        }
        if (TakesKeys(all[i], false)) {
            return all[i];
        }
    }
    return nullptr;
}

bool AnswerDialogKey(HWND frame, HWND dialog, const MSG& message) {
    const WPARAM key = message.wParam;
    const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (message.message == WM_SYSKEYDOWN && letterOrDigit &&
        ((message.lParam & kAltHeldBit) != 0 || GetKeyState(VK_MENU) < 0)) {
        AnswerMnemonic(frame, dialog, static_cast<char>(key));
        return true;
    }
    if (message.message == WM_KEYDOWN && key == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
        GetKeyState(VK_MENU) >= 0) {
        GiveKeys(NextKeyControl(frame, dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0));
        return true;
    }
    if (message.message == WM_KEYDOWN && key == 'A' && GetKeyState(VK_CONTROL) < 0 &&
        GetKeyState(VK_MENU) >= 0) {
        HWND focus = GetFocus();
        if (focus != nullptr && KindOf(focus) == ControlKind::kEdit) {
            SendMessageA(focus, EM_SETSEL, 0, -1);
            return true;
        }
    }
    return false;
}

} // namespace standin
