// The COMBOBOX control as the dialogs use it: a list of texts with item data,
// unsorted unless CBS_SORT (then CB_ADDSTRING inserts in case-insensitive
// order; CB_INSERTSTRING never sorts), and one selected entry or none. The
// window text follows the selected entry's text ("" with none). A drop-down
// list takes WM_SETTEXT only as the choice of the entry with that text. The
// arrow keys, Home and End choose entries as a user does, notifying the
// parent with CBN_SELCHANGE; CB_SETCURSEL does not notify.
#include "win32/ansi_text.h"
#include "win32/window_core.h"

#include <cstring>
#include <unordered_map>

namespace {

struct Item {
    std::string text;
    LRESULT data = 0;
};

// `selection` is either CB_ERR (-1) or a valid index into `items`. ShowSelection indexes with it
// unchecked, so code that adds or removes items must correct it before showing the text.
struct ComboState {
    std::vector<Item> items;
    LRESULT selection = CB_ERR;
    HFONT font = nullptr;
};

std::unordered_map<HWND, ComboState>& States() {
    static std::unordered_map<HWND, ComboState> states;
    return states;
}

// The two low style bits form a number, not flags: CBS_DROPDOWNLIST is 3 and shares its bits with
// the other kinds, so only equality tells them apart.
bool IsDropDownList(const win32::Window& window) {
    return (window.style & 3) == CBS_DROPDOWNLIST;
}

// WPARAM is unsigned, so -1 becomes a huge value and this one comparison rejects negative indexes
// too. In an empty list no index is valid.
bool ValidIndex(const ComboState& state, WPARAM index) {
    return index < state.items.size();
}

// The window text of a list shows the selection.
void ShowSelection(HWND window, const ComboState& state) {
    const char* text = state.selection == CB_ERR ? "" : state.items[state.selection].text.c_str();
    // Goes straight to the default procedure. A WM_SETTEXT sent to the control would return to
    // Handle, which searches for the text and would pick the first of several equal entries
    // instead of the selected one.
    DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

const char* Text(LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    return text != nullptr ? text : "";
}

// Searches from the entry after `start` (-1: from the first) round to it.
LRESULT Find(const ComboState& state, WPARAM start, const char* text, bool exact) {
    const size_t count = state.items.size();
    // With 3 entries, start 1 gives the order 2, 0, 1, and start 2 gives first = 3, which the
    // modulo below turns into 0. The start entry comes last, so a sole match is found again on a
    // repeated search.
    const size_t first = static_cast<intptr_t>(start) < 0 || start >= count ? 0 : start + 1;
    const size_t length = std::strlen(text);
    for (size_t n = 0; n < count; ++n) {
        const size_t i = (first + n) % count;
        const std::string& item = state.items[i].text;
        // The inexact form compares only the first `length` bytes, so an empty text matches the
        // first entry visited. The exact form matches an empty text only with an empty entry.
        const bool match = exact ? win32::AnsiEqualNoCase(item.c_str(), text)
                                 : item.size() >= length &&
                                       win32::AnsiEqualNoCase(item.substr(0, length).c_str(), text);
        if (match) {
            return static_cast<LRESULT>(i);
        }
    }
    return CB_ERR;
}

// The caller passes an index no greater than the item count. An insertion at or before the
// selected entry moves that entry up by one, so selection 2 becomes 3 after inserting at 2. The
// same entry stays selected, hence the window text needs no update.
LRESULT Insert(ComboState& state, size_t index, const char* text) {
    state.items.insert(state.items.begin() + static_cast<std::ptrdiff_t>(index), Item{text, 0});
    if (state.selection != CB_ERR && static_cast<size_t>(state.selection) >= index) {
        ++state.selection;
    }
    return static_cast<LRESULT>(index);
}

LRESULT Handle(HWND window, win32::Window& record, ComboState& state, UINT message, WPARAM wParam,
               LPARAM lParam) {
    switch (message) {
    case CB_ADDSTRING: {
        const char* text = Text(lParam);
        size_t index = state.items.size();
        if ((record.style & CBS_SORT) != 0) {
            index = 0;
            // Equal texts are stepped over, so they keep the order in which they were added: "b"
            // added to "a", "B" goes to index 2. The scan is linear because CB_INSERTSTRING may
            // have left the list out of order.
            while (index < state.items.size() &&
                   win32::AnsiCompareNoCase(state.items[index].text.c_str(), text) <= 0) {
                ++index;
            }
        }
        return Insert(state, index, text);
    }
    case CB_INSERTSTRING: {
        // Read as signed so that -1 can mean append. An index equal to the count appends as well.
        const intptr_t index = static_cast<intptr_t>(wParam);
        if (index > static_cast<intptr_t>(state.items.size()) || index < -1) {
            return CB_ERR;
        }
        return Insert(state, index == -1 ? state.items.size() : static_cast<size_t>(index),
                      Text(lParam));
    }
    case CB_DELETESTRING: {
        if (!ValidIndex(state, wParam)) {
            return CB_ERR;
        }
        state.items.erase(state.items.begin() + static_cast<std::ptrdiff_t>(wParam));
        // With selection 2, deleting entry 0 gives 1 and deleting entry 2 gives none. CB_ERR is
        // below every valid index, so an absent selection passes both tests unchanged.
        if (state.selection == static_cast<LRESULT>(wParam)) {
            state.selection = CB_ERR;
        } else if (state.selection > static_cast<LRESULT>(wParam)) {
            --state.selection;
        }
        ShowSelection(window, state);
        return static_cast<LRESULT>(state.items.size());
    }
    case CB_RESETCONTENT:
        state.items.clear();
        state.selection = CB_ERR;
        ShowSelection(window, state);
        return CB_OKAY;
    case CB_GETCOUNT:
        return static_cast<LRESULT>(state.items.size());
    case CB_GETCURSEL:
        return state.selection;
    case CB_SETCURSEL:
        // -1 clears; an index out of range clears too and fails.
        state.selection = ValidIndex(state, wParam) ? static_cast<LRESULT>(wParam) : CB_ERR;
        ShowSelection(window, state);
        return state.selection;
    case CB_GETITEMDATA:
        return ValidIndex(state, wParam) ? state.items[wParam].data : CB_ERR;
    case CB_SETITEMDATA:
        if (!ValidIndex(state, wParam)) {
            return CB_ERR;
        }
        state.items[wParam].data = lParam;
        return TRUE;
    case CB_GETLBTEXT: {
        if (!ValidIndex(state, wParam) || lParam == 0) {
            return CB_ERR;
        }
        const std::string& text = state.items[wParam].text;
        // The message carries no buffer size: the caller must provide room for CB_GETLBTEXTLEN
        // bytes plus the terminator, which is copied here but left out of the returned length.
        std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }
    case CB_GETLBTEXTLEN:
        return ValidIndex(state, wParam) ? static_cast<LRESULT>(state.items[wParam].text.size())
                                         : CB_ERR;
    case CB_FINDSTRINGEXACT:
        return Find(state, wParam, Text(lParam), true);
    case CB_FINDSTRING:
        return Find(state, wParam, Text(lParam), false);
    case CB_SELECTSTRING: {
        // Matches by prefix; when nothing matches, the selection and the window text stay as they
        // were.
        const LRESULT found = Find(state, wParam, Text(lParam), false);
        if (found != CB_ERR) {
            state.selection = found;
            ShowSelection(window, state);
        }
        return found;
    }
    case WM_SETTEXT: {
        if (!IsDropDownList(record)) {
            return DefWindowProcA(window, message, wParam, lParam);
        }
        // Starts at the first entry, so the first of several equal texts wins. An empty text does
        // not clear the selection; it fails unless some entry is empty.
        const LRESULT found = Find(state, static_cast<WPARAM>(-1), Text(lParam), true);
        if (found == CB_ERR) {
            return CB_ERR;
        }
        state.selection = found;
        ShowSelection(window, state);
        return TRUE;
    }
    case WM_KEYDOWN: {
        // An empty list has to leave here, because Home or an arrow key would otherwise select
        // index 0 of nothing.
        if (state.items.empty() || (record.style & WS_DISABLED) != 0) {
            return 0;
        }
        const LRESULT last = static_cast<LRESULT>(state.items.size()) - 1;
        LRESULT next = state.selection;
        switch (wParam) {
        case VK_UP:
        case VK_LEFT:
            // Without a selection every arrow key chooses entry 0. At either end the index stays
            // put, so the comparison below finds no change and the parent is not notified.
            next = state.selection == CB_ERR ? 0 : (state.selection > 0 ? state.selection - 1 : 0);
            break;
        case VK_DOWN:
        case VK_RIGHT:
            next = state.selection == CB_ERR
                       ? 0
                       : (state.selection < last ? state.selection + 1 : last);
            break;
        case VK_HOME:
            next = 0;
            break;
        case VK_END:
            next = last;
            break;
        default:
            return 0;
        }
        if (next != state.selection) {
            state.selection = next;
            ShowSelection(window, state);
            // Sent after the selection and text are updated, so the parent's handler reads the new
            // choice. The state is not touched afterwards, since that handler may destroy the
            // window and its entry.
            win32::NotifyParent(window, CBN_SELCHANGE);
        }
        return 0;
    }
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state.font);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

namespace win32 {

LRESULT CALLBACK ComboBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* record = FindWindowRecord(window);
    if (record == nullptr) {
        return 0;
    }
    // Handled before the lookup below, as the entry does not exist until this message adds it.
    if (message == WM_NCCREATE) {
        // A list starts empty; the creation name is the edit text of the others.
        if (!Guarded<bool>(false, [&] { return States().emplace(window, ComboState{}), true; })) {
            return FALSE;
        }
        return IsDropDownList(*record) ? TRUE : DefWindowProcA(window, message, wParam, lParam);
    }
    auto it = States().find(window);
    if (it == States().end()) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // Erased here and not in Handle, which works through a reference to this very entry.
    if (message == WM_NCDESTROY) {
        States().erase(it);
        return 0;
    }
    // Handle may allocate while copying texts, and CB_ERRSPACE is the combo box's answer for lack
    // of memory. Its state reference survives the creation of other combo boxes, because
    // unordered_map does not move elements when it grows.
    return Guarded<LRESULT>(
        CB_ERRSPACE, [&] { return Handle(window, *record, it->second, message, wParam, lParam); });
}

} // namespace win32
