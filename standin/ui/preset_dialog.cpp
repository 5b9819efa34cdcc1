// PresetDialogBox: the stand-in host's preset dialog. It builds the frame, a
// preview document in the request's format, and the tool's dialog from the
// template in the tool's module, with control 70 (the anchor of the FM
// dialog's configuration group) in the frame just below the dialog; it
// shows the record (0x601) and then plays the script of user actions that the
// hosting program set, sending the host messages 0x600..0x604 as the real
// preset dialog does. Every message result is kept in LastDialogOutcome().
#include "standin/ui/preset_dialog_script.h"

#include "host/control_messages.h"
#include "host/cvnusr32.h"
#include "host/preset_messages.h"
#include "standin/kernel/documents.h"
#include "standin/ui/control_state.h"
#include "standin/ui/custom_controls.h"
#include "standin/ui/preset_store.h"

#if !defined(_WIN32)
#include "win32/native.h"
#endif

#include <cstring>
#include <exception>
#include <utility>

namespace standin {

namespace {

constexpr int kAnchorId = 70;
// Timers are let through in steps of this many milliseconds, as a message
// loop that pumps often sees them.
constexpr DWORD kTickStepMs = 10;
// At most this many messages per pump, against a message that re-posts itself.
constexpr int kMaxPumpedMessages = 100000;

// The script waits here from SetDialogScript until the next RunPresetDialog moves it out, so one
// script serves one run.
DialogScript& PendingScript() {
    static DialogScript script;
    return script;
}

// One outcome is shared by every run: RunPresetDialog resets it at the start, and AddError,
// HostMessage and Close fill it in as the run goes on.
DialogOutcome& Outcome() {
    static DialogOutcome outcome;
    return outcome;
}

// The dialog being created: its request, for the messages that come before
// WM_INITDIALOG (WM_SETFONT and the like), and the frame that takes the anchor.
struct Creation {
    PresetDialogRequest* request = nullptr;
    HWND frame = nullptr;
    // Stays null until PlaceAnchor has run; CreateWindows reads it afterwards to learn whether the
    // anchor was made.
    HWND anchor = nullptr;
};
// Filled only around the CreateDialogParamA call in CreateWindows. HostDialogThunk has no other
// way to reach the request while the dialog's DWLP_USER slot is still empty.
Creation creating;

// Control 70 goes into the frame just below the dialog, once the dialog has
// its size and before the tool's WM_INITDIALOG looks for it.
void PlaceAnchor(HWND dialog) {
    RECT placed;
    // The rectangle comes in screen coordinates, while a child window is placed in its parent's
    // client coordinates, hence the conversion. A dialog whose bottom edge lies at 300 in the
    // frame gets the anchor at 304, as wide as the dialog and 2 pixels high.
    GetWindowRect(dialog, &placed);
    POINT corner = {placed.left, placed.bottom};
    ScreenToClient(creating.frame, &corner);
    creating.anchor = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, corner.x,
                                      corner.y + 4, placed.right - placed.left, 2, creating.frame,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAnchorId)),
                                      HostInstance(), nullptr);
}

// Stands between Windows and the tool's dialog procedure. It finds the request, in DWLP_USER once
// WM_INITDIALOG has stored it there and in `creating` before that, and passes the message on
// unchanged. The DWLP_USER slot therefore belongs to this function: anything else stored there
// would be read back as a request.
INT_PTR CALLBACK HostDialogThunk(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        // The anchor has to exist before the message is passed on below, because the tool looks
        // for it while handling WM_INITDIALOG.
        if (creating.frame != nullptr && creating.anchor == nullptr) {
            PlaceAnchor(dialog);
        }
    }
    PresetDialogRequest* request =
        reinterpret_cast<PresetDialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (request == nullptr) {
        request = creating.request;
    }
    // FALSE tells the dialog manager that the message was not handled, so its default handling
    // applies.
    if (request == nullptr || request->dialogProcedure == nullptr) {
        return FALSE;
    }
    return request->dialogProcedure(dialog, message, wParam, lParam);
}

// Errors add up instead of replacing each other: "a" followed by "b" reads "a; b".
void AddError(const std::string& error) {
    std::string& text = Outcome().error;
    if (!text.empty()) {
        text += "; ";
    }
    text += error;
}

// Empties the thread's queue without waiting for new messages. The null window filter takes in the
// messages of the frame, the dialog and all their controls, due timers included.
void PumpMessages() {
    MSG message;
    for (int i = 0; i < kMaxPumpedMessages && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
         ++i) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void LetTimePass(DWORD milliseconds) {
#if defined(_WIN32)
    const DWORD start = GetTickCount();
    PumpMessages();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x00000010
    // it gives 32.
    while (GetTickCount() - start < milliseconds) {
        Sleep(kTickStepMs);
        PumpMessages();
    }
#else
    // Time is simulated here, so nothing sleeps. The last step is cut to what is left: 25 ms pass
    // as 10, 10 and 5, with the messages pumped after each step.
    for (DWORD passed = 0; passed < milliseconds; passed += kTickStepMs) {
        const DWORD step =
            milliseconds - passed < kTickStepMs ? milliseconds - passed : kTickStepMs;
        Win32AdvanceTickCount(step);
        PumpMessages();
    }
#endif
}

// One run of the dialog: the windows, the preview document and the record.
struct Session {
    PresetDialogRequest* request = nullptr;
    HWND frame = nullptr;
    HWND dialog = nullptr;
    // Owned by the session; the request only borrows its context through previewDocument.
    Document* preview = nullptr;
    bool closed = false;
    // What PresetDialogBox returns: 0 once accepted, -1 in every other case.
    LONG result = -1;

    // Cleans up on every way out of RunPresetDialog, exceptions included. The windows go first, so
    // that the preview document still exists while the tool handles their destruction. IsWindow
    // skips a window that is already gone, and the request's pointer is cleared only if it still
    // points to this session's document.
    ~Session() {
        if (dialog != nullptr && IsWindow(dialog)) {
            DestroyWindow(dialog);
        }
        if (frame != nullptr && IsWindow(frame)) {
            DestroyWindow(frame);
        }
        if (preview != nullptr) {
            if (request->previewDocument == &preview->context) {
                request->previewDocument = nullptr;
            }
            DestroyDocument(preview);
        }
    }

    // A scratch record: a copy of the request's, which the host fills instead.
    std::vector<unsigned char> Scratch() const {
        // CheckRequest has already turned away a null or empty record, so the whole range can be
        // read.
        const unsigned char* record = static_cast<const unsigned char*>(request->record);
        return std::vector<unsigned char>(record, record + request->recordSize);
    }

    // A dialog procedure hands back its result through DWLP_MSGRESULT, which is why the return
    // value of SendMessageA is not used. The slot is zeroed first so that an earlier message's
    // result can't be taken for this one's. Results are kept in the order of sending.
    LONG_PTR HostMessage(UINT message, WPARAM wParam, void* record) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        SendMessageA(dialog, message, wParam, reinterpret_cast<LPARAM>(record));
        const LONG_PTR result = GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
        Outcome().results.push_back(result);
        return result;
    }

    // Only marks the end of the run: the loop in RunPresetDialog stops on `closed`, and the
    // windows go with the session.
    void Close(bool accepted) {
        closed = true;
        Outcome().accepted = accepted;
        result = accepted ? 0 : -1;
    }
};

HWND ControlOf(const Session& session, const DialogAction& action) {
    // Searches the dialog's own children, so the anchor, a child of the frame, is not found this
    // way. On null the callers skip their action and the script goes on.
    HWND control = GetDlgItem(session.dialog, action.control);
    if (control == nullptr) {
        AddError("no control " + std::to_string(action.control) + " in the dialog");
    }
    return control;
}

bool IsRangeControl(HWND control) {
    return RangeStateOf(control) != nullptr;
}

// CB_SETCURSEL doesn't notify the parent, so the CBN_SELCHANGE that a user's choice would cause is
// sent by hand. When the index is refused, the tool hears nothing.
void PickEntry(Session& session, const DialogAction& action, HWND combo, LRESULT index) {
    if (SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR) {
        AddError("combo box " + std::to_string(action.control) + " has no entry " +
                 std::to_string(index));
        return;
    }
    SendMessageA(session.dialog, WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(action.control), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

void LoadStored(Session& session, const DialogAction& action) {
    PresetDialogRequest& request = *session.request;
    // Loading into a copy leaves the request's record and the shown controls untouched when the
    // preset can't be loaded.
    std::vector<unsigned char> loaded = session.Scratch();
    const std::string error = LoadStoredPreset(PresetGroupOf(request), action.text, loaded.data());
    if (!error.empty()) {
        AddError(error);
        return;
    }
    std::memcpy(request.record, loaded.data(), loaded.size());
    // Cuts a name that is too long and always ends it with a zero byte. The sizeof is right only
    // while presetName is an array, not a pointer.
    lstrcpynA(request.presetName, action.text.c_str(), sizeof request.presetName);
    session.HostMessage(kMsgShow, 0, request.record);
}

void SaveStored(Session& session, const DialogAction& action) {
    // The controls are read into a copy, so saving doesn't change the request's record. Bytes that
    // the tool leaves alone keep the record's values.
    std::vector<unsigned char> read = session.Scratch();
    session.HostMessage(kMsgLoadOrRead, kReadAllControls, read.data());
    const std::string error =
        SaveStoredPreset(PresetGroupOf(*session.request), action.text, read.data());
    if (!error.empty()) {
        AddError(error);
    }
}

// Carries out one step of the script. A step that fails adds an error and the script continues;
// only Accept and Cancel close the session.
void PlayAction(Session& session, const DialogAction& action) {
    PresetDialogRequest& request = *session.request;
    switch (action.kind) {
    case DialogAction::LoadPreset:
        // The cast through uint32_t keeps a negative value to 32 bits: -1 arrives as 0xFFFFFFFF in
        // a 64-bit build too, not sign-extended.
        session.HostMessage(kMsgLoadOrRead,
                            static_cast<WPARAM>(static_cast<uint32_t>(action.value)),
                            request.record);
        session.HostMessage(kMsgShow, 0, request.record);
        break;
    case DialogAction::LoadStored:
        LoadStored(session, action);
        break;
    case DialogAction::SaveStored:
        SaveStored(session, action);
        break;
    case DialogAction::TypeText:
        if (HWND edit = ControlOf(session, action)) {
            // Typed character by character, so the edit's limit and case apply.
            SetWindowTextA(edit, "");
            for (char c : action.text) {
                // Without the unsigned cast, a character above 127 could arrive sign-extended:
                // 0xE4 has to stay 228. The 1 is the repeat count.
                SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
            }
        }
        break;
    case DialogAction::PickCombo:
        if (HWND combo = ControlOf(session, action)) {
            PickEntry(session, action, combo, action.value);
        }
        break;
    case DialogAction::PickComboText:
        if (HWND combo = ControlOf(session, action)) {
            // The -1 makes the search cover the whole list from its first entry.
            const LRESULT index = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(action.text.c_str()));
            if (index == CB_ERR) {
                AddError("combo box " + std::to_string(action.control) + " has no entry \"" +
                         action.text + "\"");
            } else {
                PickEntry(session, action, combo, index);
            }
        }
        break;
    case DialogAction::Click:
        if (HWND button = ControlOf(session, action)) {
            SendMessageA(button, BM_CLICK, 0, 0);
        }
        break;
    case DialogAction::Scroll:
    case DialogAction::Drag:
        if (HWND control = ControlOf(session, action)) {
            if (!IsRangeControl(control)) {
                AddError("control " + std::to_string(action.control) +
                         " is not a spinner, fader or trackbar");
            } else if (action.kind == DialogAction::Scroll) {
                // For Scroll, `value` is the scroll code and `position` the thumb position, which
                // the control uses only for the two thumb codes.
                SendMessageA(control, CVM_USER_SCROLL, static_cast<WPARAM>(action.value),
                             action.position);
            } else {
                // A drag is a tracking report followed by the final position. The control clamps
                // and stores the full position before it notifies the dialog, whose message
                // carries only 16 bits: with a range that reaches 70000, a drag there arrives as
                // 4464 while the control's state holds 70000.
                SendMessageA(control, CVM_USER_SCROLL, SB_THUMBTRACK, action.position);
                SendMessageA(control, CVM_USER_SCROLL, SB_THUMBPOSITION, action.position);
            }
        }
        break;
    case DialogAction::SetKey:
#if defined(_WIN32)
        AddError("SetKey needs the native build's keyboard; the key state stays as it is");
#else
        Win32SetKeyState(action.value, static_cast<SHORT>(action.position));
#endif
        break;
    case DialogAction::EnvelopePoint:
        if (HWND envelope = ControlOf(session, action)) {
            if (EnvelopeStateOf(envelope) == nullptr) {
                AddError("control " + std::to_string(action.control) + " is not an envelope");
            } else {
                // Here `value` is the point's position and `position` its level. The envelope
                // packs them into one message: 300 and -20 become the low word 300 and the high
                // word 0xFFEC.
                SendMessageA(envelope, CVM_USER_POINT, static_cast<WPARAM>(action.value),
                             action.position);
            }
        }
        break;
    case DialogAction::Tick:
        // A negative time counts as none; cast directly, -1 would mean a wait of some 49 days.
        LetTimePass(static_cast<DWORD>(action.value < 0 ? 0 : action.value));
        break;
    case DialogAction::Inspect:
        if (action.inspect) {
            action.inspect(session.dialog);
        }
        break;
    case DialogAction::Preview: {
        // The preview renders a copy of what the controls hold; the record
        // itself stays as it is.
        std::vector<unsigned char> copy = session.Scratch();
        session.HostMessage(kMsgLoadOrRead, kReadAllControls, copy.data());
        session.HostMessage(kMsgPreview, 0, copy.data());
        break;
    }
    case DialogAction::Accept:
        // The controls are read into the request's own record, which is how the caller gets the
        // edited values, and the same bytes are then validated. The validation result is recorded
        // like the others and doesn't keep the dialog open.
        session.HostMessage(kMsgLoadOrRead, kReadAllControls, request.record);
        session.HostMessage(kMsgValidate, 0, request.record);
        session.Close(true);
        break;
    case DialogAction::Cancel:
        // No message is sent, and the record keeps whatever an earlier LoadPreset or LoadStored
        // put into it.
        session.Close(false);
        break;
    }
}

// The dialog grows to show every control the tool placed below its template
// (the FM dialog's configuration group goes under control 70), and the frame
// to hold the dialog.
void FitAroundDialog(const Session& session) {
    RECT client;
    GetClientRect(session.dialog, &client);
    // Starting from the present client height means that the dialog can grow but not shrink.
    LONG bottom = client.bottom;
    for (HWND child = GetWindow(session.dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT placed;
        GetWindowRect(child, &placed);
        POINT corner = {placed.right, placed.bottom};
        ScreenToClient(session.dialog, &corner);
        // Keeps 4 pixels below the lowest child, hidden ones included. With a client height of 200
        // and a child ending at 260, `bottom` becomes 264 and the dialog grows by 64.
        bottom = corner.y + 4 > bottom ? corner.y + 4 : bottom;
    }
    RECT outer;
    GetWindowRect(session.dialog, &outer);
    const LONG width = outer.right - outer.left;
    const LONG height = outer.bottom - outer.top + (bottom - client.bottom);
    SetWindowPos(session.dialog, nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(session.frame, nullptr, 0, 0, width + 16, height + 48,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The frame, the tool's dialog in it, and control 70 below the dialog.
bool CreateWindows(Session& session, HWND parent) {
    PresetDialogRequest& request = *session.request;
    session.frame =
        CreateWindowExA(0, kPresetFrameClass, request.title != nullptr ? request.title : "",
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, 480,
                        480, parent, nullptr, HostInstance(), nullptr);
    if (session.frame == nullptr) {
        AddError("the preset dialog's frame could not be created");
        return false;
    }
    // Has to be set before the call below, since the dialog's first messages arrive while
    // CreateDialogParamA is still running.
    creating = {&request, session.frame, nullptr};
    session.dialog =
        CreateDialogParamA(request.instance, MAKEINTRESOURCEA(request.templateId), session.frame,
                           HostDialogThunk, reinterpret_cast<LPARAM>(&request));
    // Read before the reset on the next line, which would lose it.
    const bool anchored = creating.anchor != nullptr;
    creating = Creation();
    if (session.dialog == nullptr) {
        AddError("the tool's dialog (template " + std::to_string(request.templateId) +
                 ") could not be created");
        return false;
    }
    // A missing anchor is recorded as an error, but the dialog still runs.
    if (!anchored) {
        AddError("the preset dialog's control 70 could not be created");
    }
    // Has to follow the creation, because the tool places its controls during WM_INITDIALOG; done
    // before ShowWindow, the frame first appears in its final size.
    FitAroundDialog(session);
    ShowWindow(session.frame, SW_SHOW);
    return true;
}

// Returns an empty string when the request can be used. The checks cover what the run reads
// without looking again: the record, the document and the dialog procedure.
std::string CheckRequest(const PresetDialogRequest* request) {
    if (request == nullptr) {
        return "no request";
    }
    if (request->record == nullptr || request->recordSize == 0) {
        return "the request has no record";
    }
    if (request->document == nullptr) {
        return "the request has no document";
    }
    if (request->dialogProcedure == nullptr) {
        return "the request has no dialog procedure";
    }
    return "";
}

LONG RunPresetDialog(HWND parent, PresetDialogRequest* request) {
    Outcome() = DialogOutcome();
    // Taken before the checks, so a refused call uses up its script as well. The clear() is needed
    // because a moved-from container may still hold something.
    DialogScript script = std::move(PendingScript());
    PendingScript().clear();
    const std::string error = CheckRequest(request);
    if (!error.empty()) {
        AddError(error);
        return -1;
    }
    if (!RegisterHostControls()) {
        AddError("the host's window classes could not be registered");
        return -1;
    }
    // Without a script the dialog is accepted at once: shown, read, validated and closed with 0.
    if (script.empty()) {
        script.push_back(DialogAction{DialogAction::Accept});
    }

    Session session;
    session.request = request;
    session.preview = CreateDocument(request->document->sampleRate, request->document->channels);
    // Set before the windows are created, so that the tool finds the preview document from
    // WM_INITDIALOG on.
    request->previewDocument = &session.preview->context;
    if (!CreateWindows(session, parent)) {
        return -1;
    }
    Outcome().ran = true;
    // The first message of each run, so its result is the first entry in the outcome's results.
    session.HostMessage(kMsgShow, 0, request->record);
    PumpMessages();
    for (const DialogAction& action : script) {
        // An action may have destroyed the dialog, so the handle is checked before each one. The
        // run then also counts as cancelled, and the outcome holds both this error and the one
        // after the loop.
        if (!IsWindow(session.dialog)) {
            AddError("the tool's dialog went away");
            session.dialog = nullptr;
            break;
        }
        PlayAction(session, action);
        // Lets the tool handle what the action posted before the next action starts, and after the
        // closing one too.
        PumpMessages();
        if (session.closed) {
            break;
        }
    }
    if (!session.closed) {
        AddError("the script ended without Accept or Cancel: cancelled");
        session.Close(false);
    }
    return session.result;
}

} // namespace

// Replaces a script that is still waiting instead of adding to it.
void SetDialogScript(DialogScript script) {
    PendingScript() = std::move(script);
}

// The reference is to the live outcome, which the next run resets; copy it to keep it.
const DialogOutcome& LastDialogOutcome() {
    return Outcome();
}

} // namespace standin

// Exceptions end here and don't reach the caller through the C interface. The session has been
// unwound by the time a handler runs, so the windows and the preview document are already gone.
extern "C" LONG WINAPI PresetDialogBox(HWND parent, PresetDialogRequest* request) {
    try {
        return standin::RunPresetDialog(parent, request);
    } catch (const std::exception& failure) {
        standin::AddError(std::string("the preset dialog failed: ") + failure.what());
    } catch (...) {
        standin::AddError("the preset dialog failed");
    }
    // An exception can still come after Accept has set this, for instance while the last messages
    // are pumped, and the outcome has to agree with the -1 returned.
    standin::Outcome().accepted = false;
    return -1;
}
