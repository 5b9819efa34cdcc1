// PresetDialogBox: the stand-in host's preset dialog. It builds the frame with
// the host's column (standin/dialog/preset_frame.h), a preview document in the
// request's format, and the tool's dialog from the template in the tool's
// module, as a child of the frame, with control 70 (the anchor of the FM
// dialog's configuration group) just below the template area; it shows the
// record (0x601) and then plays the script of user actions that the hosting
// program set, sending the host messages 0x600..0x604 as the real preset
// dialog does, or hands the dialog to the person at the screen (Interact).
// Every message result of the script's actions is kept in LastDialogOutcome().
#include "standin/dialog/preset_dialog_script.h"

#include "host/cvnusr32.h"
#include "host/preset_messages.h"
#include "standin/controls/custom_controls.h"
#include "standin/dialog/dialog_keys.h"
#include "standin/dialog/dialog_session.h"
#include "standin/dialog/preset_frame.h"
#include "standin/dialog/preview_characters.h"
#include "standin/dialog/preview_playback.h"
#include "standin/kernel/documents.h"
#include "standin/presets/preset_store.h"
#include "standin/presets/record_fields.h"

#if !defined(_WIN32)
#include "win32/native.h"
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

namespace standin {

namespace {

// Rows asked for names before giving up on a dialog that never answers 0.
constexpr int kMaxPresetRows = 1000;
// Item data of the preset list: built-in rows as they are, saved presets from here.
constexpr LRESULT kStoredPresetData = 0x10000;
// Timers are let through in steps of this many milliseconds, as a message
// loop that pumps often sees them.
constexpr DWORD kTickStepMs = 10;
// At most this many messages per pump, against a message that re-posts itself.
constexpr int kMaxPumpedMessages = 100000;

} // namespace

DialogOutcome& Outcome() {
    static DialogOutcome outcome;
    return outcome;
}

namespace {

// The dialog being created: its request, for the messages that come before
// WM_INITDIALOG (WM_SETFONT and the like), and the frame that takes the anchor.
struct Creation {
    PresetDialogRequest* request = nullptr;
    HWND frame = nullptr;
    HWND frameAnchor = nullptr;
    HWND anchor = nullptr;
};
Creation creating;

// Posted to the tool's dialog when one of its edit fields loses the keys: the
// host then shows the values that the dialog will use (ShowUsedValues).
constexpr UINT kShowUsedValues = WM_APP + 0x26;
void ShowUsedValuesOfOpenDialog();
DialogSession* openSession = nullptr; // the dialog's, while it is open

bool IsEditField(HWND control) {
    char name[16] = "";
    return control != nullptr && GetClassNameA(control, name, sizeof name) > 0 &&
           lstrcmpiA(name, "Edit") == 0;
}

INT_PTR CALLBACK HostDialogThunk(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kShowUsedValues) {
        ShowUsedValuesOfOpenDialog();
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS &&
        IsEditField(reinterpret_cast<HWND>(lParam))) {
        PostMessageA(dialog, kShowUsedValues, 0, 0);
    }
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        // Control 70, before the tool's WM_INITDIALOG looks for it: in the
        // dialog, where it stays, and in the frame at the same place until the
        // tool has placed what hangs below it.
        if (creating.frame != nullptr && creating.anchor == nullptr) {
            creating.frameAnchor = CreateAnchor(creating.frame, dialog);
            creating.anchor = CreateAnchor(dialog, dialog);
        }
    }
    PresetDialogRequest* request =
        reinterpret_cast<PresetDialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (request == nullptr) {
        request = creating.request;
    }
    if (request == nullptr || request->dialogProcedure == nullptr) {
        return FALSE;
    }
    return request->dialogProcedure(dialog, message, wParam, lParam);
}

} // namespace

void AddError(const std::string& error) {
    std::string& text = Outcome().error;
    if (!text.empty()) {
        text += "; ";
    }
    text += error;
}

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
    while (GetTickCount() - start < milliseconds) {
        Sleep(kTickStepMs);
        PumpMessages();
    }
#else
    for (DWORD passed = 0; passed < milliseconds; passed += kTickStepMs) {
        const DWORD step =
            milliseconds - passed < kTickStepMs ? milliseconds - passed : kTickStepMs;
        Win32AdvanceTickCount(step);
        PumpMessages();
    }
#endif
}

DialogSession::~DialogSession() {
    openSession = nullptr;
    StopPreview(); // OK, Cancel or closing ends what plays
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

namespace {

// The radio buttons of the tool's dialog that are checked.
std::vector<HWND> CheckedRadios(HWND dialog) {
    std::vector<HWND> checked;
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        char name[16] = "";
        const LONG type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
        if (GetClassNameA(control, name, sizeof name) > 0 && lstrcmpiA(name, "Button") == 0 &&
            (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) &&
            SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            checked.push_back(control);
        }
    }
    return checked;
}

// What the person typed is shown as the dialog will use it: every control is
// read into a copy of the record (0x600 0xFFFF, which validates it) and the
// copy is shown (0x601), so that a value out of range shows the value it was
// clamped to and the controls that follow a field (the FM envelope's time axis)
// follow it. A radio button that the show moved (the FM dialog's current
// operator) is selected again. The answers are not among the outcome's results.
void ShowUsedValues(DialogSession& session) {
    if (session.closed || session.dialog == nullptr || !IsWindow(session.dialog)) {
        return;
    }
    const std::vector<HWND> checked = CheckedRadios(session.dialog);
    const LONG_PTR answer = GetWindowLongPtrA(session.dialog, DWLP_MSGRESULT);
    // An edit field that has the keys with all its text selected keeps it so.
    HWND focus = GetFocus();
    DWORD from = 0;
    DWORD to = 0;
    const bool wholeSelected =
        IsEditField(focus) && (SendMessageA(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                                            reinterpret_cast<LPARAM>(&to)),
                               from == 0 && to == static_cast<DWORD>(GetWindowTextLengthA(focus)));
    std::vector<unsigned char> copy = session.Scratch();
    SendMessageA(session.dialog, kMsgLoadOrRead, kReadAllControls,
                 reinterpret_cast<LPARAM>(copy.data()));
    SendMessageA(session.dialog, kMsgShow, 0, reinterpret_cast<LPARAM>(copy.data()));
    for (HWND radio : checked) {
        if (SendMessageA(radio, BM_GETCHECK, 0, 0) == BST_CHECKED || !IsWindowEnabled(radio)) {
            continue;
        }
        for (HWND now : CheckedRadios(session.dialog)) {
            SendMessageA(now, BM_SETCHECK, 0, 0);
        }
        SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);
        SendMessageA(session.dialog, WM_COMMAND,
                     MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(radio)), BN_CLICKED),
                     reinterpret_cast<LPARAM>(radio));
    }
    if (wholeSelected && IsWindow(focus)) {
        SendMessageA(focus, EM_SETSEL, 0, -1);
    }
    SetWindowLongPtrA(session.dialog, DWLP_MSGRESULT, answer);
}

void ShowUsedValuesOfOpenDialog() {
    if (openSession != nullptr) {
        ShowUsedValues(*openSession);
    }
}

// The preset list's text follows the name of the preset last loaded.
void ShowPresetName(const DialogSession& session) {
    char name[sizeof session.request->presetName + 1] = "";
    lstrcpynA(name, session.request->presetName, sizeof session.request->presetName);
    SetDlgItemTextA(session.frame, kPresetListId, name);
}

} // namespace

void LoadBuiltIn(DialogSession& session, int32_t row) {
    PresetDialogRequest& request = *session.request;
    session.HostMessage(kMsgLoadOrRead, static_cast<WPARAM>(static_cast<uint32_t>(row)),
                        request.record);
    session.HostMessage(kMsgShow, 0, request.record);
    ShowPresetName(session);
}

// The preview renders a copy of what the controls hold; the record itself
// stays as it is. What played before stops; the column draws the new preview,
// plays it and says what came of it.
void Preview(DialogSession& session) {
    StopPreview();
    session.playedStatus.clear();
    std::vector<unsigned char> copy = session.Scratch();
    session.HostMessage(kMsgLoadOrRead, kReadAllControls, copy.data());
    const size_t told = MessageBoxTexts().size();
    // The preview's host calls, to see what it rendered for each character of
    // the record's text (a record without one is not watched); a log that
    // someone else keeps goes on as it was.
    std::vector<RecordField> fields;
    const bool hasText =
        ParseFieldFormat(session.request->fieldFormat, session.request->recordSize, &fields)
            .empty() &&
        std::any_of(fields.begin(), fields.end(),
                    [](const RecordField& field) { return field.kind == FieldKind::Text; });
    const bool logging = HostLogging();
    const size_t logFrom = logging ? HostLog().size() : 0;
    std::vector<HostCall> kept;
    if (hasText && !logging) {
        kept = HostLog();
        StartHostLog();
    }
    const LONG_PTR rendered = session.HostMessage(kMsgPreview, 0, copy.data());
    std::string skipped;
    if (hasText && rendered != 0) {
        const std::vector<HostCall> calls(HostLog().begin() + static_cast<ptrdiff_t>(logFrom),
                                          HostLog().end());
        skipped = SkippedCharactersNote(calls, session.request->title, fields, copy.data(),
                                        FrameCount(session.preview));
    }
    if (hasText && !logging) {
        StopHostLog();
        RestoreHostLog(std::move(kept));
    }
    ShowPreviewWave(session.frame, session.preview);
    std::string status;
    if (rendered != 0) {
        char counts[64];
        std::snprintf(counts, sizeof counts, "Preview: %d frames at %u Hz",
                      FrameCount(session.preview), session.preview->context.sampleRate);
        const std::string unplayed = PlayPreview(session.preview);
        const std::string note = skipped.empty() ? "" : "\n" + skipped;
        status = std::string(counts) +
                 (unplayed.empty() ? ", playing." : ".\nNothing can be played: " + unplayed + ".") +
                 note;
        session.playedStatus = unplayed.empty() ? std::string(counts) + ", played." + note : "";
    } else if (MessageBoxTexts().size() > told) {
        // Why, as the tool told it in its message box.
        status = "The preview rendered nothing: " + MessageBoxTexts().back();
    } else {
        status = "The preview rendered nothing.";
    }
    ShowPreviewStatus(session.frame, status, rendered != 0);
    Outcome().previewStatus = status;
    ShowUsedValues(session);
}

void LoadStored(DialogSession& session, const std::string& name) {
    PresetDialogRequest& request = *session.request;
    std::vector<unsigned char> loaded = session.Scratch();
    const std::string error = LoadStoredPreset(PresetGroupOf(request), name, loaded.data());
    if (!error.empty()) {
        AddError(error);
        return;
    }
    std::memcpy(request.record, loaded.data(), loaded.size());
    lstrcpynA(request.presetName, name.c_str(), sizeof request.presetName);
    session.HostMessage(kMsgShow, 0, request.record);
    ShowPresetName(session);
}

void Accept(DialogSession& session) {
    PresetDialogRequest& request = *session.request;
    session.HostMessage(kMsgLoadOrRead, kReadAllControls, request.record);
    session.HostMessage(kMsgValidate, 0, request.record);
    session.Close(true);
}

// Reads the controls (0x600 0xFFFF) into a copy of the record and stores the
// copy as `name`; "" or why not.
std::string SaveRead(DialogSession& session, const std::string& name) {
    std::vector<unsigned char> read = session.Scratch();
    session.HostMessage(kMsgLoadOrRead, kReadAllControls, read.data());
    return SaveStoredPreset(PresetGroupOf(*session.request), name, read.data());
}

namespace {

// The names of the tool's built-in rows ("" for a row without one), asked of
// its dialog with 0x600 into a scratch record until it answers 0; the name
// buffer is kept as it was.
std::vector<std::string> BuiltInNames(DialogSession& session) {
    PresetDialogRequest& request = *session.request;
    char kept[sizeof request.presetName];
    std::memcpy(kept, request.presetName, sizeof kept);
    std::vector<unsigned char> scratch = session.Scratch();
    std::vector<std::string> names;
    for (int row = 0; row < kMaxPresetRows; ++row) {
        request.presetName[0] = '\0';
        SetWindowLongPtrA(session.dialog, DWLP_MSGRESULT, 0);
        SendMessageA(session.dialog, kMsgLoadOrRead, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(scratch.data()));
        if (GetWindowLongPtrA(session.dialog, DWLP_MSGRESULT) == 0) {
            break;
        }
        request.presetName[sizeof request.presetName - 1] = '\0';
        names.push_back(request.presetName);
    }
    std::memcpy(request.presetName, kept, sizeof kept);
    return names;
}

// The built-in row that `name` answers to, by its name or by its row number
// (as cvnsyn's --preset takes it); -1 when none does. A preset saved under such
// a name could not be reached by it.
int BuiltInRowAnswering(DialogSession& session, const std::string& name) {
    const std::vector<std::string> names = BuiltInNames(session);
    const bool digits = !name.empty() && name.size() < 6 &&
                        name.find_first_not_of("0123456789") == std::string::npos;
    if (digits && std::stoul(name) < names.size()) {
        return static_cast<int>(std::stoul(name));
    }
    for (size_t row = 0; row < names.size(); ++row) {
        if (!names[row].empty() && names[row] == name) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

// The preset list: the tool's built-in rows by name and the saved presets of
// its group. Not among the outcome's results: the person sees the list, not
// the answers.
void FillPresetList(DialogSession& session) {
    PresetDialogRequest& request = *session.request;
    HWND list = GetDlgItem(session.frame, kPresetListId);
    char shown[sizeof request.presetName + 1] = "";
    GetWindowTextA(list, shown, sizeof shown);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    const std::vector<std::string> names = BuiltInNames(session);
    for (size_t row = 0; row < names.size(); ++row) {
        const std::string name = !names[row].empty() ? names[row]
                                 : row == 0          ? "(default)"
                                                     : "(row " + std::to_string(row) + ")";
        const LRESULT index =
            SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        SendMessageA(list, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(row));
    }
    std::vector<std::string> stored;
    const std::string unread = StoredPresetNames(PresetGroupOf(request), &stored);
    if (unread.empty()) {
        for (size_t i = 0; i < stored.size(); ++i) {
            const LRESULT index =
                SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(stored[i].c_str()));
            SendMessageA(list, CB_SETITEMDATA, static_cast<WPARAM>(index),
                         kStoredPresetData + static_cast<LRESULT>(i));
        }
    } else {
        // A store that cannot be read is said, not shown as one without presets.
        SetDlgItemTextA(session.frame, kPreviewStatusId,
                        ("The saved presets cannot be read: " + unread + ".").c_str());
    }
    SetWindowTextA(list, shown);
    FitPresetListDrop(session.frame);
}

void TellPerson(const DialogSession& session, const std::string& text) {
    MessageBoxA(session.frame, text.c_str(),
                session.request->title != nullptr ? session.request->title : "", MB_OK);
}

// A question with Yes and No, No the default; true for Yes.
bool AskPerson(const DialogSession& session, const std::string& question) {
    return MessageBoxA(session.frame, question.c_str(),
                       session.request->title != nullptr ? session.request->title : "",
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

std::string PresetListText(const DialogSession& session) {
    char name[kMaxPresetNameLength + 2] = "";
    GetDlgItemTextA(session.frame, kPresetListId, name, sizeof name);
    return name;
}

bool IsStoredName(const DialogSession& session, const std::string& name) {
    std::vector<std::string> stored;
    if (!StoredPresetNames(PresetGroupOf(*session.request), &stored).empty()) {
        return false;
    }
    for (const std::string& known : stored) {
        if (known == name) {
            return true;
        }
    }
    return false;
}

// One thing the person did in the host's column.
void ActOnFrameCommand(DialogSession& session, const FrameCommand& command) {
    HWND list = GetDlgItem(session.frame, kPresetListId);
    switch (command.id) {
    case kPresetListId: {
        if (command.notification != CBN_SELCHANGE) {
            return;
        }
        const LRESULT index = SendMessageA(list, CB_GETCURSEL, 0, 0);
        if (index == CB_ERR) {
            return;
        }
        const LRESULT data = SendMessageA(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
        if (data < kStoredPresetData) {
            LoadBuiltIn(session, static_cast<int32_t>(data));
            return;
        }
        char name[kMaxPresetNameLength + 2] = "";
        SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(name));
        LoadStored(session, name);
        return;
    }
    case kSavePresetId: {
        const std::string name = PresetListText(session);
        std::string error = CheckPresetName(name);
        const int builtIn = error.empty() ? BuiltInRowAnswering(session, name) : -1;
        if (builtIn >= 0) {
            error = "\"" + name + "\" already names the built-in preset in row " +
                    std::to_string(builtIn) + "; choose another name";
        }
        if (error.empty()) {
            error = SaveRead(session, name);
        }
        if (!error.empty()) {
            TellPerson(session, "The preset was not saved: " + error);
        }
        FillPresetList(session);
        return;
    }
    case kDeletePresetId: {
        const std::string name = PresetListText(session);
        if (!IsStoredName(session, name)) {
            TellPerson(session, "\"" + name + "\" is not a saved preset; built-in presets stay.");
            return;
        }
        if (!AskPerson(session, "Delete the saved preset \"" + name + "\"?")) {
            return;
        }
        const std::string error = DeleteStoredPreset(PresetGroupOf(*session.request), name);
        if (!error.empty()) {
            TellPerson(session, "The preset was not deleted: " + error);
        }
        SetWindowTextA(list, "");
        FillPresetList(session);
        return;
    }
    case kPreviewId:
        Preview(session);
        return;
    case IDOK:
        Accept(session);
        return;
    case IDCANCEL:
        session.Close(false);
        return;
    default:
        return;
    }
}

void ActOnFrameCommands(DialogSession& session) {
    for (const FrameCommand& command : TakeFrameCommands()) {
        if (session.closed || !IsWindow(session.dialog)) {
            return;
        }
        ActOnFrameCommand(session, command);
    }
}

} // namespace

// The dialog is the person's: the preset list filled, the column answers
// until OK, Cancel or closing the frame, or until `value` milliseconds have
// passed (0: no limit). Natively no one is at the screen: the time passes, the
// column acts on what was clicked in it, and without a limit the dialog is
// cancelled.
void Interact(DialogSession& session, const DialogAction& action) {
    if (!session.listFilled) {
        FillPresetList(session);
        session.listFilled = true;
    }
#if defined(_WIN32)
    const DWORD start = GetTickCount();
    SetForegroundWindow(session.frame);
    // Under wine the frame becomes active with its caption drawn inactive (as
    // it was while the tool's dialog was made in it): each time it becomes
    // active, the caption is drawn again as it is.
    bool captionActive = false;
    while (!session.closed && IsWindow(session.dialog)) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (IsChild(session.frame, message.hwnd) &&
                AnswerDialogKey(session.frame, session.dialog, message)) {
                if (message.message == WM_SYSKEYDOWN) {
                    // The system still sees Alt and the letter together, or
                    // letting Alt go would open the frame's system menu.
                    DefWindowProcA(session.frame, message.message, message.wParam, message.lParam);
                }
                continue;
            }
            if (!IsDialogMessageA(session.frame, &message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        ActOnFrameCommands(session);
        const bool active = !session.closed && GetActiveWindow() == session.frame;
        if (active && !captionActive) {
            SendMessageA(session.frame, WM_NCACTIVATE, TRUE, 0);
        }
        captionActive = active;
        if (!session.playedStatus.empty() && PreviewPlayed()) {
            StopPreview();
            SetDlgItemTextA(session.frame, kPreviewStatusId, session.playedStatus.c_str());
            Outcome().previewStatus = session.playedStatus;
            session.playedStatus.clear();
        }
        if (action.value > 0 && GetTickCount() - start >= static_cast<DWORD>(action.value)) {
            break;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kTickStepMs * 5, QS_ALLINPUT);
    }
#else
    if (action.value > 0) {
        LetTimePass(static_cast<DWORD>(action.value));
    }
    ActOnFrameCommands(session);
    if (action.value <= 0 && !session.closed) {
        AddError("no one is at the screen of a native dialog: cancelled");
        session.Close(false);
    }
#endif
}

namespace {

// The frame with the host's column, the tool's dialog in it, and control 70
// below the template area.
bool CreateWindows(DialogSession& session, HWND parent) {
    PresetDialogRequest& request = *session.request;
    std::string error;
    const std::vector<unsigned char> child =
        ChildDialogTemplate(request.instance, request.templateId, &error);
    if (child.empty()) {
        AddError(error);
        return false;
    }
    session.frame = CreatePresetFrame(parent, request.title);
    if (session.frame == nullptr) {
        AddError("the preset dialog's frame could not be created");
        return false;
    }
    creating = {&request, session.frame, nullptr, nullptr};
#if defined(_WIN32)
    const auto* childTemplate = reinterpret_cast<LPCDLGTEMPLATEA>(child.data());
#else
    const void* childTemplate = child.data();
#endif
    session.dialog =
        CreateDialogIndirectParamA(request.instance, childTemplate, session.frame, HostDialogThunk,
                                   reinterpret_cast<LPARAM>(&request));
    const bool anchored = creating.anchor != nullptr && creating.frameAnchor != nullptr;
    if (creating.frameAnchor != nullptr && IsWindow(creating.frameAnchor)) {
        DestroyWindow(creating.frameAnchor);
    }
    creating = Creation();
    if (session.dialog == nullptr) {
        AddError("the tool's dialog (template " + std::to_string(request.templateId) +
                 ") could not be created");
        return false;
    }
    if (!anchored) {
        AddError("the preset dialog's control 70 could not be created");
    }
    LayOutPresetFrame(session.frame, session.dialog);
    CentrePresetFrame(session.frame, parent);
    ShowWindow(session.frame, SW_SHOW);
    return true;
}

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
    const DialogScript script = TakeDialogScript();
    const std::string error = CheckRequest(request);
    if (!error.empty()) {
        AddError(error);
        return -1;
    }
    if (!RegisterHostControls()) {
        AddError("the host's window classes could not be registered");
        return -1;
    }

    DialogSession session;
    session.request = request;
    openSession = &session;
    session.preview = CreateDocument(request->document->sampleRate, request->document->channels);
    request->previewDocument = &session.preview->context;
    if (!CreateWindows(session, parent)) {
        return -1;
    }
    Outcome().ran = true;
    session.HostMessage(kMsgShow, 0, request->record);
    PumpMessages();
    PlayScript(session, script);
    return session.result;
}

} // namespace

const DialogOutcome& LastDialogOutcome() {
    return Outcome();
}

} // namespace standin

extern "C" LONG WINAPI PresetDialogBox(HWND parent, PresetDialogRequest* request) {
    try {
        return standin::RunPresetDialog(parent, request);
    } catch (const std::exception& failure) {
        standin::AddError(std::string("the preset dialog failed: ") + failure.what());
    } catch (...) {
        standin::AddError("the preset dialog failed");
    }
    standin::Outcome().accepted = false;
    return -1;
}
