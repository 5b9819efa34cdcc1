// The script of user actions that the hosting program gives the preset
// dialog (preset_dialog_script.h), played as a user would: through the
// controls' own messages and notifications, and the host's messages
// 0x600..0x604 as the real preset dialog sends them.
#include "standin/dialog/preset_dialog_script.h"

#include "host/preset_messages.h"
#include "standin/controls/control_state.h"
#include "standin/controls/custom_controls.h"
#include "standin/dialog/dialog_keys.h"
#include "standin/dialog/dialog_session.h"

#if !defined(_WIN32)
#include "win32/native.h"
#endif

#include <utility>

namespace standin {

namespace {

// One script slot shared by SetDialogScript and TakeDialogScript. It is returned by reference, so
// both work on the same vector.
DialogScript& PendingScript() {
    static DialogScript script;
    return script;
}

// A null result has already been noted as an error, so callers simply skip their action.
HWND ControlOf(const DialogSession& session, const DialogAction& action) {
    HWND control = GetDlgItem(session.dialog, action.control);
    if (control == nullptr) {
        AddError("no control " + std::to_string(action.control) + " in the dialog");
    }
    return control;
}

bool IsRangeControl(HWND control) {
    return RangeStateOf(control) != nullptr;
}

// Expects `combo` to be resolved already. `index` counts from 0, and a refused index is noted and
// sends no notification.
void PickEntry(DialogSession& session, const DialogAction& action, HWND combo, LRESULT index) {
    if (SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR) {
        AddError("combo box " + std::to_string(action.control) + " has no entry " +
                 std::to_string(index));
        return;
    }
    // CB_SETCURSEL does not raise CBN_SELCHANGE by itself, so the notification is sent by hand.
    // Without it the dialog procedure would not react to the new choice.
    SendMessageA(session.dialog, WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(action.control), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

void SaveStored(DialogSession& session, const DialogAction& action) {
    // An empty string from SaveRead means there is nothing to report.
    const std::string error = SaveRead(session, action.text);
    if (!error.empty()) {
        AddError(error);
    }
}

#if !defined(_WIN32)
// A key pressed where the keys are, with its modifiers held: the frame's own
// keys first, then the dialog manager, which translates and dispatches it.
void PressKey(DialogSession& session, const DialogAction& action) {
    const struct {
        int32_t modifier;
        int virtualKey;
    } kModifiers[] = {{kKeyShift, VK_SHIFT}, {kKeyCtrl, VK_CONTROL}, {kKeyAlt, VK_MENU}};
    // Each modifier is written whether held or not, so a state left by an earlier SetKey cannot
    // leak into this key. -128 sets the high bit, which GetKeyState callers test for "down". With
    // `position` 3, Shift and Ctrl read as down and Alt as up.
    for (const auto& m : kModifiers) {
        Win32SetKeyState(m.virtualKey, (action.position & m.modifier) != 0 ? -128 : 0);
    }
    MSG message{};
    message.hwnd = GetFocus() != nullptr ? GetFocus() : session.frame;
    // With Alt held, Windows delivers a key as WM_SYSKEYDOWN with bit 29 of lParam set, and
    // mnemonic handling relies on that form.
    const bool alt = (action.position & kKeyAlt) != 0;
    message.message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    message.wParam = static_cast<WPARAM>(action.value);
    message.lParam = alt ? LPARAM(1) << 29 : 0;
    if (!AnswerDialogKey(session.frame, session.dialog, message)) {
        IsDialogMessageA(session.frame, &message);
    }
    // Messages the key has posted are handled here, while the modifiers still read as held.
    // Releasing them first would change what those handlers see.
    PumpMessages();
    // The modifiers go back to up, not to their former state, so a Shift, Ctrl or Alt set by
    // SetKey does not outlast a Key action.
    for (const auto& m : kModifiers) {
        Win32SetKeyState(m.virtualKey, 0);
    }
}
#endif

// Typed character by character, so that the edit's limit and case apply.
void TypeInto(DialogSession& session, const DialogAction& action) {
    if (HWND edit = ControlOf(session, action)) {
        // Cleared first, so the typed text replaces the old content. An empty `text` just leaves
        // the edit empty.
        SetWindowTextA(edit, "");
        for (char c : action.text) {
            // The cast to unsigned char keeps characters above 0x7F from being sign-extended: 0xE9
            // stays 0xE9 where char is signed. The final 1 is the repeat count.
            SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
        }
    }
}

void PickComboText(DialogSession& session, const DialogAction& action) {
    if (HWND combo = ControlOf(session, action)) {
        // Starting at -1 searches the whole list from its first entry. The match covers the full
        // string but ignores case, and the first of several equal entries wins.
        const LRESULT index = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(action.text.c_str()));
        if (index == CB_ERR) {
            AddError("combo box " + std::to_string(action.control) + " has no entry \"" +
                     action.text + "\"");
        } else {
            PickEntry(session, action, combo, index);
        }
    }
}

// A spinner's arrow or a fader's or trackbar's scroll (Scroll), or its thumb
// dragged to a position and let go (Drag).
void MoveRangeControl(DialogSession& session, const DialogAction& action) {
    if (HWND control = ControlOf(session, action)) {
        if (!IsRangeControl(control)) {
            AddError("control " + std::to_string(action.control) +
                     " is not a spinner, fader or trackbar");
        } else if (action.kind == DialogAction::Scroll) {
            SendMessageA(control, CVM_USER_SCROLL, static_cast<WPARAM>(action.value),
                         action.position);
        } else {
            // A real drag reports its track position before the final one, so handlers of either
            // code are exercised.
            SendMessageA(control, CVM_USER_SCROLL, SB_THUMBTRACK, action.position);
            SendMessageA(control, CVM_USER_SCROLL, SB_THUMBPOSITION, action.position);
        }
    }
}

void MoveEnvelopePoint(DialogSession& session, const DialogAction& action) {
    if (HWND envelope = ControlOf(session, action)) {
        if (EnvelopeStateOf(envelope) == nullptr) {
            AddError("control " + std::to_string(action.control) + " is not an envelope");
        } else {
            SendMessageA(envelope, CVM_USER_POINT, static_cast<WPARAM>(action.value),
                         action.position);
        }
    }
}

void PlayKeyboardAction(DialogSession& session, const DialogAction& action) {
#if defined(_WIN32)
    (void)session;
    AddError(action.kind == DialogAction::SetKey
                 ? "SetKey needs the native build's keyboard; the key state stays as it is"
                 : "Key needs the native build's keyboard");
#else
    if (action.kind == DialogAction::SetKey) {
        // The value is stored as given, so a key reads as down only if `position` has the high bit
        // of a SHORT set, as -128 does.
        Win32SetKeyState(action.value, static_cast<SHORT>(action.position));
    } else {
        PressKey(session, action);
    }
#endif
}

void PlayAction(DialogSession& session, const DialogAction& action) {
    switch (action.kind) {
    case DialogAction::LoadPreset:
        return LoadBuiltIn(session, action.value);
    case DialogAction::LoadStored:
        return LoadStored(session, action.text);
    case DialogAction::SaveStored:
        return SaveStored(session, action);
    case DialogAction::TypeText:
        return TypeInto(session, action);
    case DialogAction::PickCombo:
        if (HWND combo = ControlOf(session, action)) {
            PickEntry(session, action, combo, action.value);
        }
        return;
    case DialogAction::PickComboText:
        return PickComboText(session, action);
    case DialogAction::Click:
        if (HWND button = ControlOf(session, action)) {
            SendMessageA(button, BM_CLICK, 0, 0);
        }
        return;
    case DialogAction::Scroll:
    case DialogAction::Drag:
        return MoveRangeControl(session, action);
    case DialogAction::SetKey:
    case DialogAction::Key:
        return PlayKeyboardAction(session, action);
    case DialogAction::EnvelopePoint:
        return MoveEnvelopePoint(session, action);
    case DialogAction::Tick:
        // A negative time becomes 0. Cast directly, -1 would turn into 4294967295 milliseconds.
        return LetTimePass(static_cast<DWORD>(action.value < 0 ? 0 : action.value));
    case DialogAction::Inspect:
        // Calling an empty std::function would throw, so an Inspect without a callback does
        // nothing.
        if (action.inspect) {
            action.inspect(session.dialog);
        }
        return;
    case DialogAction::Preview:
        return Preview(session);
    case DialogAction::Interact:
        return Interact(session, action);
    case DialogAction::Accept:
        return Accept(session);
    case DialogAction::Cancel:
        return session.Close(false);
    }
}

} // namespace

// Replaces a script that has not been taken yet; the two are not joined.
void SetDialogScript(DialogScript script) {
    PendingScript() = std::move(script);
}

DialogScript TakeDialogScript() {
    DialogScript script = std::move(PendingScript());
    // A moved-from vector has no guaranteed content. Clearing it ensures that a script is played
    // once and that the next take without a new script gets an empty one.
    PendingScript().clear();
    return script;
}

void PlayScript(DialogSession& session, const DialogScript& script) {
    const DialogScript accept{DialogAction{DialogAction::Accept}};
    // Both operands are const lvalues of the same type, so the loop runs over the chosen script
    // itself, without a copy.
    for (const DialogAction& action : script.empty() ? accept : script) {
        // Checked before each action, because the previous one may have destroyed the dialog. The
        // handle is then nulled so that it is not used again, and unless the session is already
        // closed, the code after the loop also cancels it.
        if (!IsWindow(session.dialog)) {
            AddError("the tool's dialog went away");
            session.dialog = nullptr;
            break;
        }
        PlayAction(session, action);
        // Posted messages are handled before `closed` is tested and before the next action, so
        // each action starts from a settled dialog.
        PumpMessages();
        // Actions that follow the one that closed the session are not played.
        if (session.closed) {
            break;
        }
    }
    if (!session.closed) {
        AddError("the script ended without Accept or Cancel: cancelled");
        session.Close(false);
    }
}

} // namespace standin
