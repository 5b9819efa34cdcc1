// One run of the preset dialog as its two drivers share it: the host's
// column, answering the person at the screen, and the script of user actions
// (preset_dialog_script.h) both load, save, preview and close through the
// functions here. Internal to the stand-in UI library.
#pragma once

#include "host/preset_dialog_request.h"
#include "standin/dialog/preset_dialog_script.h"
#include "standin/kernel/documents.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// What the running dialog has seen so far (LastDialogOutcome()).
DialogOutcome& Outcome();

// One run of the dialog: the windows, the preview document and the record.
struct DialogSession {
    PresetDialogRequest* request = nullptr;
    HWND frame = nullptr;
    HWND dialog = nullptr;
    Document* preview = nullptr;
    bool closed = false;
    bool listFilled = false; // the preset list, once the person has the dialog
    LONG result = -1;
    // What the status says once the preview playing has ended ("": nothing plays).
    std::string playedStatus;

    DialogSession() = default;
    ~DialogSession();
    DialogSession(const DialogSession&) = delete;
    DialogSession& operator=(const DialogSession&) = delete;

    // A scratch record: a copy of the request's, which the host fills instead.
    std::vector<unsigned char> Scratch() const {
        const unsigned char* record = static_cast<const unsigned char*>(request->record);
        return std::vector<unsigned char>(record, record + request->recordSize);
    }

    LONG_PTR HostMessage(UINT message, WPARAM wParam, void* record) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        SendMessageA(dialog, message, wParam, reinterpret_cast<LPARAM>(record));
        const LONG_PTR result = GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
        Outcome().results.push_back(result);
        return result;
    }

    void Close(bool accepted) {
        closed = true;
        Outcome().accepted = accepted;
        if (accepted) {
            Outcome().record = Scratch();
        }
        result = accepted ? 0 : -1;
    }
};

// Notes why a step could not be done in the outcome's `error`.
void AddError(const std::string& error);
// Dispatches the messages waiting (a bounded number).
void PumpMessages();
// Lets `milliseconds` of timers pass, pumping messages in small steps.
void LetTimePass(DWORD milliseconds);

// Built-in preset `row`: 0x600 row, then 0x601.
void LoadBuiltIn(DialogSession& session, int32_t row);
// The stored preset `name` into the record, its name into presetName, then
// 0x601.
void LoadStored(DialogSession& session, const std::string& name);
// Reads the controls (0x600 0xFFFF) into a copy of the record and stores the
// copy as `name`; "" or why not.
std::string SaveRead(DialogSession& session, const std::string& name);
// Renders the controls' values into the preview document and plays it.
void Preview(DialogSession& session);
// OK: the controls read into the record (0x600 0xFFFF), the record
// validated (0x602), the dialog closed with success.
void Accept(DialogSession& session);
// Hands the dialog to the person at the screen (DialogAction::Interact).
void Interact(DialogSession& session, const DialogAction& action);

// The script that SetDialogScript gave, taken: the next call has none.
DialogScript TakeDialogScript();
// Plays `script` on the open dialog until it closes; an empty script accepts
// the dialog as shown, one that ends without Accept or Cancel cancels it.
void PlayScript(DialogSession& session, const DialogScript& script);

} // namespace standin
