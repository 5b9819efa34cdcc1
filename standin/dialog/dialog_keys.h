// The keys of the preset dialog that a Windows dialog answers and that the
// frame, a plain window holding the tool's dialog as a child, answers itself:
// Alt+letter (the mnemonics, the letters after '&' in the labels and buttons),
// Ctrl+A in an edit field, and the focus moves that Tab and the mnemonics ask
// for (WM_NEXTDLGCTL). The controls are those of the frame's column and of the
// tool's dialog, in that window order. Internal to the stand-in UI library.
#pragma once

#include <windows.h>

namespace standin {

// Answers a key that the dialog manager leaves alone, before it sees it:
//   Alt+letter or digit (WM_SYSKEYDOWN): the visible, enabled controls whose
//     text holds '&' before that character (any case), searched from the one
//     after the focus round to it. When only one has it, a label gives the
//     keys to the next control after it that takes them, and a button is
//     pressed (a push button clicked, a check box or radio button clicked
//     with the keys on it); when several have it, the keys go to the next of
//     them and nothing is pressed. Unmatched, the key is swallowed too.
//   Tab and Shift+Tab: the keys go to the next (previous) control that takes
//     them, round from the last to the first.
//   Ctrl+A (WM_KEYDOWN 'A' with Ctrl down) in an edit field: selects its text.
// True when the message was answered (it is then neither translated nor
// dispatched).
bool AnswerDialogKey(HWND frame, HWND dialog, const MSG& message);

// Gives the keys to `control`; an edit field's text is selected, as a dialog
// does when the keys move to one.
void GiveKeys(HWND control);

// The control after (or before) `from` that takes the keys: visible, enabled,
// a tab stop. Null when there is none.
HWND NextKeyControl(HWND frame, HWND dialog, HWND from, bool previous);

} // namespace standin
