/*
 * Runs the tool of table row 1 against a scripted dialog and gives back the record that dialog
 * held. ReadAfter appends its own read and a Cancel to the caller's actions, so a script passed to
 * it must leave the dialog open.
 */
#include "fm/fm_dialog_harness.h"

namespace fm_tests {

using standin::DialogAction;

LONG RunFmTool(standin::Document* document, standin::DialogScript script) {
    return testing_support::RunToolRow(1, document, std::move(script));
}

DialogAction Point(int32_t position, int32_t level) {
    DialogAction action{DialogAction::EnvelopePoint};
    action.control = 110;
    action.value = position;
    action.position = level;
    return action;
}

FmPatch* DialogPatch(HWND dialog) {
    return static_cast<FmPatch*>(RequestOf(dialog)->record);
}

FmPatch ReadAfter(uint32_t sampleRate, standin::DialogScript actions) {
    DocumentHandle document = MakeDocument(sampleRate, 1);
    FmPatch read = {};
    // The copy is taken while the dialog still exists; it goes through a local because DialogPatch
    // points into the running request.
    actions.push_back(Inspect([&read](HWND dialog) {
        read = *DialogPatch(dialog);
        HostMessage(dialog, 0x600, 0xFFFF, &read);
    }));
    actions.push_back(Plain(DialogAction::Cancel));
    RunFmTool(document.get(), std::move(actions));
    return read;
}

} // namespace fm_tests
