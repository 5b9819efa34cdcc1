/*
 * Builds an action that works on a copy of the dialog's record while the dialog is still open. The
 * dialog first reads its controls into the copy, which is kept, and then validates that same copy,
 * which is kept as well. The order matters, since validation may change the values. `accepted` is
 * captured by pointer and must live until the script has run.
 */
#include "cli/dialogs/accepted_record.h"

#include "host/preset_dialog_request.h"
#include "host/preset_messages.h"
#include "win32/native.h"

namespace cli {

standin::DialogAction ReadAcceptedRecord(AcceptedRecord* accepted) {
    standin::DialogAction action{standin::DialogAction::Inspect};
    action.inspect = [accepted](HWND dialog) {
        try {
            const auto* request =
                reinterpret_cast<PresetDialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
            if (request == nullptr || request->record == nullptr) {
                return;
            }
            const auto* record = static_cast<const unsigned char*>(request->record);
            std::vector<unsigned char> copy(record, record + request->recordSize);
            SendMessageA(dialog, kMsgLoadOrRead, kReadAllControls,
                         reinterpret_cast<LPARAM>(copy.data()));
            accepted->controls = copy;
            SendMessageA(dialog, kMsgValidate, 0, reinterpret_cast<LPARAM>(copy.data()));
            accepted->validated = std::move(copy);
            accepted->group = standin::PresetGroupOf(*request);
            // Set last, so an exception halfway leaves it false.
            accepted->read = true;
        } catch (...) {
            // Nothing may unwind through the dialog; without the record no
            // preset is saved and nothing is reported.
        }
    };
    return action;
}

} // namespace cli
