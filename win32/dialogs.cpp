// Dialogs made from templates, and the dialog manager's window procedure.
//
// CreateDialogIndirectParamA creates the dialog window (the template's class,
// or the dialog class #32770, whose procedure is DefDlgProcA) hidden, sets the
// dialog procedure, sends WM_SETFONT when the template has a font, creates the
// controls in template order as children with their ids (failing the whole
// dialog when one cannot be created, unless DS_NOFAILCREATE), sends
// WM_INITDIALOG with the first tab-stop control and initParam (TRUE: that
// control gets the focus) and shows the dialog when the template says
// WS_VISIBLE. The template size is the client area's; a pop-up dialog's
// position is relative to the parent's client area unless DS_ABSALIGN. A
// pop-up is owned by the top-level window of the parent.
//
// DefDlgProcA clears DWLP_MSGRESULT, calls the dialog procedure and, when it
// returns FALSE, does the default processing. When it returns TRUE the result
// of the message is DWLP_MSGRESULT, except for the messages whose result the
// dialog procedure returns itself (WM_INITDIALOG, WM_CTLCOLOR*, ...).
#include "win32/dialog_template.h"
#include "win32/dialog_units.h"
#include "win32/native.h"
#include "win32/window_core.h"

#include <cstdint>
#include <unordered_map>

namespace {

constexpr UINT kWmVkeyToItem = 0x002E;
constexpr UINT kWmCharToItem = 0x002F;
constexpr UINT kWmQueryDragIcon = 0x0037;
constexpr UINT kWmCompareItem = 0x0039;
constexpr UINT kWmCtlColorFirst = 0x0132; // WM_CTLCOLORMSGBOX
constexpr UINT kWmCtlColorLast = 0x0138;  // WM_CTLCOLORSTATIC
constexpr ATOM kDialogClassAtom = 0x8002;
constexpr size_t kUnknownSize = SIZE_MAX / 2; // an in-memory template of unstated size

struct DialogState {
    HFONT font = nullptr;
    bool ended = false;
    INT_PTR result = 0;
};

std::unordered_map<HWND, DialogState>& Dialogs() {
    static std::unordered_map<HWND, DialogState> dialogs;
    return dialogs;
}

bool ReturnsProcedureResult(UINT message) {
    return message == WM_INITDIALOG || message == kWmVkeyToItem || message == kWmCharToItem ||
           message == kWmQueryDragIcon || message == kWmCompareItem ||
           (message >= kWmCtlColorFirst && message <= kWmCtlColorLast);
}

bool HasSlot(HWND window, int index) {
    const win32::Window* record = win32::FindWindowRecord(window);
    return record != nullptr && index >= 0 &&
           static_cast<size_t>(index) + sizeof(LONG_PTR) <= record->extra.size();
}

// The control's own styles count, not its parents': a dialog is still hidden
// at WM_INITDIALOG.
bool CanTakeFocus(HWND window) {
    const win32::Window* record = win32::FindWindowRecord(window);
    return record != nullptr && (record->style & WS_TABSTOP) != 0 &&
           (record->style & WS_DISABLED) == 0 && (record->style & WS_VISIBLE) != 0;
}

// The first tab-stop control that can take the focus.
HWND FirstTabStop(HWND dialog) {
    const win32::Window* record = win32::FindWindowRecord(dialog);
    if (record == nullptr) {
        return nullptr;
    }
    for (HWND child : record->children) {
        if (CanTakeFocus(child)) {
            return child;
        }
    }
    return nullptr;
}

// The next (or previous) tab-stop control after `from`, round the dialog.
HWND NextTabStop(HWND dialog, HWND from, bool previous) {
    const win32::Window* record = win32::FindWindowRecord(dialog);
    if (record == nullptr || record->children.empty()) {
        return nullptr;
    }
    const std::vector<HWND>& children = record->children;
    const size_t count = children.size();
    size_t start = 0;
    while (start < count && children[start] != from) {
        ++start;
    }
    if (start == count) {
        return previous ? nullptr : FirstTabStop(dialog);
    }
    for (size_t n = 1; n <= count; ++n) {
        const size_t i = previous ? (start + count - n) % count : (start + n) % count;
        if (CanTakeFocus(children[i])) {
            return children[i];
        }
    }
    return nullptr;
}

// The id of the default push button, IDOK when there is none.
int DefaultButtonId(HWND dialog) {
    const win32::Window* record = win32::FindWindowRecord(dialog);
    if (record != nullptr) {
        for (HWND child : record->children) {
            const win32::Window* control = win32::FindWindowRecord(child);
            if (control != nullptr && control->windowClass->procedure == win32::ButtonProcedure &&
                (control->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                return static_cast<int>(control->idOrMenu);
            }
        }
    }
    return IDOK;
}

LRESULT DefaultProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = Dialogs().find(dialog);
    switch (message) {
    case WM_CLOSE:
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case WM_SETFONT:
        if (it != Dialogs().end()) {
            it->second.font = reinterpret_cast<HFONT>(wParam);
        }
        return 0;
    case WM_GETFONT:
        return it != Dialogs().end() ? reinterpret_cast<LRESULT>(it->second.font) : 0;
    case WM_SETFOCUS:
        if (HWND control = FirstTabStop(dialog)) {
            SetFocus(control);
        }
        return 0;
    case WM_INITDIALOG:
        return FALSE;
    default:
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

std::string TitleText(const win32::ResourceKey& title) {
    return title.isOrdinal ? std::string() : title.text;
}

HWND CreateFromTemplate(HINSTANCE instance, const unsigned char* bytes, size_t size, HWND parent,
                        DLGPROC procedure, LPARAM initParam) {
    win32::DialogTemplate t;
    if (!win32::Guarded<bool>(false, [&] { return win32::ParseDialogTemplate(bytes, size, t); })) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    DWORD style = t.style;
    DWORD exStyle = t.exStyle;
    if ((style & DS_CONTROL) != 0) {
        // A dialog inside another one has no caption of its own.
        style &= ~static_cast<DWORD>(WS_CAPTION | WS_SYSMENU);
        exStyle |= WS_EX_CONTROLPARENT;
    }
    const RECT insets = win32::NonClientInsets(style);
    const LONG width = win32::DialogUnitsToPixelsX(t.cx) + insets.left + insets.right;
    const LONG height = win32::DialogUnitsToPixelsY(t.cy) + insets.top + insets.bottom;
    LONG x = win32::DialogUnitsToPixelsX(t.x);
    LONG y = win32::DialogUnitsToPixelsY(t.y);
    if ((style & WS_CHILD) == 0) {
        if ((style & DS_CENTER) != 0) {
            RECT area{0, 0, 1024, 768}; // the screen of this build, without a parent
            if (parent != nullptr) {
                GetWindowRect(parent, &area);
            }
            x = area.left + (area.right - area.left - width) / 2;
            y = area.top + (area.bottom - area.top - height) / 2;
        } else if ((style & DS_ABSALIGN) == 0 && parent != nullptr) {
            POINT origin{0, 0};
            ClientToScreen(parent, &origin);
            x += origin.x;
            y += origin.y;
        }
    }
    const std::string className = t.windowClass.text;
    LPCSTR classArgument = MAKEINTRESOURCEA(kDialogClassAtom);
    if (!t.windowClass.isOrdinal) {
        classArgument = className.c_str();
    } else if (t.windowClass.ordinal != 0) {
        classArgument = MAKEINTRESOURCEA(t.windowClass.ordinal);
    }
    HWND dialog = CreateWindowExA(exStyle, classArgument, t.caption.c_str(),
                                  style & ~static_cast<DWORD>(WS_VISIBLE), x, y, width, height,
                                  parent, nullptr, instance, nullptr);
    if (dialog == nullptr) {
        return nullptr;
    }
    win32::Window* record = win32::FindWindowRecord(dialog);
    if (!HasSlot(dialog, DWLP_USER) || !win32::Guarded<bool>(false, [&] {
            return Dialogs().emplace(dialog, DialogState{}), true;
        })) {
        DestroyWindow(dialog);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    record->dialog = true;
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));

    HFONT font = nullptr;
    if (t.hasFont) {
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    for (const win32::DialogItem& item : t.items) {
        if (!IsWindow(dialog)) {
            return nullptr;
        }
        const char* predefined = item.windowClass.isOrdinal
                                     ? win32::PredefinedControlClass(item.windowClass.ordinal)
                                     : nullptr;
        const std::string title = TitleText(item.title);
        LPCSTR itemClass = predefined;
        if (!item.windowClass.isOrdinal) {
            itemClass = item.windowClass.text.c_str();
        } else if (predefined == nullptr) {
            itemClass = MAKEINTRESOURCEA(item.windowClass.ordinal);
        }
        HWND control = CreateWindowExA(
            item.exStyle | WS_EX_NOPARENTNOTIFY, itemClass, title.c_str(), item.style | WS_CHILD,
            win32::DialogUnitsToPixelsX(item.x), win32::DialogUnitsToPixelsY(item.y),
            win32::DialogUnitsToPixelsX(item.cx), win32::DialogUnitsToPixelsY(item.cy), dialog,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance,
            const_cast<unsigned char*>(item.creationData));
        if (control == nullptr) {
            if ((t.style & DS_NOFAILCREATE) != 0) {
                continue;
            }
            DestroyWindow(dialog);
            return nullptr;
        }
        if (font != nullptr) {
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }
    if (!IsWindow(dialog)) {
        return nullptr;
    }
    HWND focus = FirstTabStop(dialog);
    const LRESULT setFocus =
        SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), initParam);
    if (!IsWindow(dialog)) {
        return nullptr;
    }
    if (setFocus && focus != nullptr && IsWindow(focus)) {
        SetFocus(focus);
    }
    if ((t.style & WS_VISIBLE) != 0) {
        ShowWindow(dialog, SW_SHOWNORMAL);
    }
    return IsWindow(dialog) ? dialog : nullptr;
}

} // namespace

extern "C" HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent,
                                          DLGPROC procedure, LPARAM initParam) {
    HRSRC resource = FindResourceA(instance, templateName, RT_DIALOG);
    if (resource == nullptr) {
        return nullptr;
    }
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(instance, resource)));
    return CreateFromTemplate(instance, bytes, SizeofResource(instance, resource), parent,
                              procedure, initParam);
}

extern "C" HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCVOID dialogTemplate,
                                                  HWND parent, DLGPROC procedure,
                                                  LPARAM initParam) {
    return CreateFromTemplate(instance, static_cast<const unsigned char*>(dialogTemplate),
                              kUnknownSize, parent, procedure, initParam);
}

extern "C" LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (win32::FindWindowRecord(dialog) == nullptr) {
        return 0;
    }
    DLGPROC procedure = nullptr;
    if (HasSlot(dialog, DWLP_USER)) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
    }
    const INT_PTR handled =
        procedure != nullptr ? procedure(dialog, message, wParam, lParam) : FALSE;
    if (message == WM_NCDESTROY) {
        Dialogs().erase(dialog);
    }
    if (win32::FindWindowRecord(dialog) == nullptr) {
        return handled;
    }
    if (!handled) {
        return DefaultProcessing(dialog, message, wParam, lParam);
    }
    if (ReturnsProcedureResult(message)) {
        return handled;
    }
    return GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
}

// Marks the dialog ended with `result` and hides it; DestroyWindow removes it.
extern "C" BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
    auto it = Dialogs().find(dialog);
    if (it == Dialogs().end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    it->second.ended = true;
    it->second.result = result;
    SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    return TRUE;
}

BOOL Win32DialogEnded(HWND dialog, INT_PTR* result) {
    auto it = Dialogs().find(dialog);
    if (it == Dialogs().end() || !it->second.ended) {
        return FALSE;
    }
    if (result != nullptr) {
        *result = it->second.result;
    }
    return TRUE;
}

extern "C" BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
    if (win32::WindowOrError(dialog) == nullptr || rect == nullptr) {
        return FALSE;
    }
    rect->left = win32::DialogUnitsToPixelsX(rect->left);
    rect->right = win32::DialogUnitsToPixelsX(rect->right);
    rect->top = win32::DialogUnitsToPixelsY(rect->top);
    rect->bottom = win32::DialogUnitsToPixelsY(rect->bottom);
    return TRUE;
}

// Keyboard navigation of a dialog: Tab and Shift+Tab move the focus between
// tab stops, Enter clicks the default button (WM_COMMAND with its id), Escape
// sends IDCANCEL; any other message for the dialog or its controls is
// translated and dispatched.
extern "C" BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG message) {
    if (message == nullptr || win32::FindWindowRecord(dialog) == nullptr ||
        !win32::IsSelfOrDescendant(dialog, message->hwnd)) {
        return FALSE;
    }
    if (message->message == WM_KEYDOWN) {
        switch (message->wParam) {
        case VK_TAB: {
            if (HWND next = NextTabStop(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0)) {
                SetFocus(next);
            }
            return TRUE;
        }
        case VK_RETURN: {
            const int id = DefaultButtonId(dialog);
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
            return TRUE;
        }
        case VK_ESCAPE:
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return TRUE;
        default:
            break;
        }
    }
    TranslateMessage(message);
    DispatchMessageA(message);
    return TRUE;
}
