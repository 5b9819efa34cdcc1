// The single-line EDIT control. Its text is the window text. Text set with
// WM_SETTEXT is taken whole (the limit does not cut it, as in Windows), in the
// case of ES_UPPERCASE or ES_LOWERCASE, and puts the caret at the start; typed characters (WM_CHAR)
// replace the selection, respect the limit (default 30000 characters; beyond it the parent gets
// EN_MAXTEXT and nothing changes), ES_UPPERCASE, ES_LOWERCASE, ES_NUMBER and ES_READONLY, and
// Backspace deletes. Every change of the text notifies the parent with EN_CHANGE.
#include "win32/ansi_text.h"
#include "win32/window_core.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace {

constexpr size_t kDefaultLimit = 30000;      // characters
constexpr size_t kLargestLimit = 0x7FFFFFFE; // EM_LIMITTEXT 0

// The text itself lives in the window record and can change without this state, so the offsets may
// lie past its end until ClampSelection runs.
struct EditState {
    size_t limit = kDefaultLimit;
    // Both are byte offsets with start not above end; equal values mean a bare caret.
    size_t selectionStart = 0; // the caret is at selectionEnd
    size_t selectionEnd = 0;
    HFONT font = nullptr;
};

// An entry lives from WM_NCCREATE to WM_NCDESTROY. References to map elements survive insertions,
// so creating another edit control does not disturb a state already in use.
std::unordered_map<HWND, EditState>& States() {
    static std::unordered_map<HWND, EditState> states;
    return states;
}

// With length 5, a selection of 2 to 9 becomes 2 to 5.
void ClampSelection(EditState& state, size_t length) {
    if (state.selectionStart > length) {
        state.selectionStart = length;
    }
    if (state.selectionEnd > length) {
        state.selectionEnd = length;
    }
    if (state.selectionStart > state.selectionEnd) {
        std::swap(state.selectionStart, state.selectionEnd);
    }
}

// ES_UPPERCASE wins when both styles are set.
unsigned char CaseOf(DWORD style, unsigned char c) {
    if ((style & ES_UPPERCASE) != 0) {
        return win32::AnsiUpper(c);
    }
    if ((style & ES_LOWERCASE) != 0) {
        return win32::AnsiLower(c);
    }
    return c;
}

// Refused keys leave text and selection alone. Notifications go out last, so a parent that queries
// the control from its handler sees the finished text and caret.
LRESULT Type(win32::Window& window, EditState& state, unsigned char character) {
    if ((window.style & ES_READONLY) != 0) {
        return 0;
    }
    std::string& text = window.text;
    ClampSelection(state, text.size());
    // Cannot wrap below zero, because clamping has just put the ends in order.
    const size_t selected = state.selectionEnd - state.selectionStart;
    // Backspace is 0x08, so it must be handled before the test that drops control characters.
    if (character == VK_BACK) {
        if (selected == 0 && state.selectionStart == 0) {
            return 0;
        }
        // With "abcd" and the caret at 2, this erases one character at 1 and leaves "acd"; with 1
        // to 3 selected it erases two and leaves "ad".
        const size_t from = selected != 0 ? state.selectionStart : state.selectionStart - 1;
        text.erase(from, selected != 0 ? selected : 1);
        state.selectionStart = state.selectionEnd = from;
        win32::NotifyParent(window.handle, EN_CHANGE);
        return 0;
    }
    if (character < 0x20) {
        return 0; // Enter, Tab, Escape and other controls belong to the dialog
    }
    if ((window.style & ES_NUMBER) != 0 && (character < '0' || character > '9')) {
        return 0;
    }
    character = CaseOf(window.style, character);
    // Measures the text as it would be after the replacement. With limit 5 and "abcde", typing
    // over two selected characters gives 4 and passes; with no selection it gives 6 and is
    // refused.
    if (text.size() - selected + 1 > state.limit) {
        win32::NotifyParent(window.handle, EN_MAXTEXT);
        return 0;
    }
    text.replace(state.selectionStart, selected, 1, static_cast<char>(character));
    state.selectionStart = state.selectionEnd = state.selectionStart + 1;
    win32::NotifyParent(window.handle, EN_CHANGE);
    return 0;
}

// EM_SETSEL: start -1 removes the selection; end -1 (or past the text) is the end.
void Select(EditState& state, size_t length, WPARAM start, LPARAM end) {
    const auto position = [length](intptr_t value) {
        return value < 0 || static_cast<size_t>(value) > length ? length
                                                                : static_cast<size_t>(value);
    };
    // Tested before conversion, since position would turn -1 into the end of the text. The
    // selection collapses to the caret.
    if (static_cast<intptr_t>(start) == -1) {
        state.selectionStart = state.selectionEnd;
        return;
    }
    state.selectionStart = position(static_cast<intptr_t>(start));
    // For 5 characters, 0 and -1 select 0 to 5, while 4 and 1 give 4 to 1, which the swap turns
    // into 1 to 4.
    state.selectionEnd = position(end);
    if (state.selectionStart > state.selectionEnd) {
        std::swap(state.selectionStart, state.selectionEnd);
    }
}

} // namespace

namespace win32 {

LRESULT CALLBACK EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* record = FindWindowRecord(window);
    if (record == nullptr) {
        return 0;
    }
    if (message == WM_NCCREATE) {
        // The comma expression yields true once the entry is stored; a false result refuses the
        // window.
        if (!Guarded<bool>(false, [&] { return States().emplace(window, EditState{}), true; })) {
            return FALSE;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    auto it = States().find(window);
    if (it == States().end()) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    EditState& state = it->second;
    switch (message) {
    case WM_NCDESTROY:
        // This ends the life of state, so nothing may use it afterwards.
        States().erase(it);
        return 0;
    case WM_SETTEXT: {
        const LRESULT result = Guarded<LRESULT>(FALSE, [&] {
            const char* given = reinterpret_cast<const char*>(lParam);
            // A private copy, because the case change writes in place; null counts as empty text.
            // It lives only until the lambda returns.
            std::string text = given != nullptr ? given : "";
            for (char& c : text) {
                c = static_cast<char>(CaseOf(record->style, static_cast<unsigned char>(c)));
            }
            return DefWindowProcA(window, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
        });
        // On failure the selection stays and no EN_CHANGE is sent.
        if (result) {
            state.selectionStart = state.selectionEnd = 0;
            NotifyParent(window, EN_CHANGE);
        }
        return result;
    }
    case WM_SETFOCUS:
        NotifyParent(window, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyParent(window, EN_KILLFOCUS);
        return 0;
    case WM_CHAR:
        return Guarded<LRESULT>(
            0, [&] { return Type(*record, state, static_cast<unsigned char>(wParam)); });
    case EM_SETSEL:
        Select(state, record->text.size(), wParam, lParam);
        return 0;
    case EM_GETSEL: {
        ClampSelection(state, record->text.size());
        if (wParam != 0) {
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(state.selectionStart);
        }
        if (lParam != 0) {
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(state.selectionEnd);
        }
        // Each half keeps 16 bits, so offset 70000 comes back as 4464; the pointers receive 32
        // bits.
        return MAKELONG(state.selectionStart, state.selectionEnd);
    }
    case EM_LIMITTEXT:
        // Text already longer than the new limit is kept; only typing checks it.
        state.limit = wParam == 0 ? kLargestLimit : static_cast<size_t>(wParam);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(state.limit);
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state.font);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace win32
