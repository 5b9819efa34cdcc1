// The UI library's control functions for test hosts (exports/standin_control.h).
#include "exports/standin_control.h"

#include "exports/control_text.h"
#include "standin/dialog/preset_dialog_script.h"
#include "standin/presets/preset_store.h"
#include "standin/progress/progress_display.h"

#include <string>
#include <utility>

extern "C" void CvnTestCancelProgressAtUpdate(int32_t n) {
    standin::CancelProgressAtUpdate(n);
}

extern "C" void CvnTestSetPresetStoreDirectory(const char* directory) {
    try {
        standin::SetPresetStoreDirectory(directory != nullptr ? directory : "");
    } catch (...) {
    }
}

namespace {

// Read when an inspect action is translated, not when it is played.
CvnTestInspector inspector = nullptr;
void* inspectorContext = nullptr;

} // namespace

extern "C" void CvnTestSetInspector(CvnTestInspector function, void* context) {
    inspector = function;
    inspectorContext = context;
}

extern "C" int32_t CvnTestSetDialogScript(const CvnTestDialogAction* actions, int32_t count) {
    try {
        // Built locally, so an unknown kind or an exception midway returns 0 without
        // SetDialogScript being called.
        standin::DialogScript script;
        // A count of 0 or less reads no action and sets an empty script, with 1 as the result.
        for (int32_t i = 0; i < count; ++i) {
            const CvnTestDialogAction& given = actions[i];
            standin::DialogAction action{};
            switch (given.kind) {
            case CVN_TEST_LOAD_PRESET:
                action.kind = standin::DialogAction::LoadPreset;
                break;
            case CVN_TEST_TYPE_TEXT:
                action.kind = standin::DialogAction::TypeText;
                break;
            case CVN_TEST_PICK_COMBO:
                action.kind = standin::DialogAction::PickCombo;
                break;
            case CVN_TEST_CLICK:
                action.kind = standin::DialogAction::Click;
                break;
            case CVN_TEST_PREVIEW:
                action.kind = standin::DialogAction::Preview;
                break;
            case CVN_TEST_ACCEPT:
                action.kind = standin::DialogAction::Accept;
                break;
            case CVN_TEST_CANCEL:
                action.kind = standin::DialogAction::Cancel;
                break;
            case CVN_TEST_TICK:
                action.kind = standin::DialogAction::Tick;
                break;
            case CVN_TEST_INTERACT:
                action.kind = standin::DialogAction::Interact;
                break;
            case CVN_TEST_INSPECT:
                action.kind = standin::DialogAction::Inspect;
                // The function and its context are captured by value: a later CvnTestSetInspector
                // leaves this action unchanged, and whatever the context points to must live until
                // the dialog has played it.
                action.inspect = [function = inspector, context = inspectorContext](HWND dialog) {
                    if (function != nullptr) {
                        function(dialog, context);
                    }
                };
                break;
            default:
                return 0;
            }
            action.control = given.control;
            action.value = given.value;
            action.text = given.text != nullptr ? given.text : "";
            script.push_back(action);
        }
        standin::SetDialogScript(std::move(script));
        return 1;
    } catch (...) {
        return 0;
    }
}

extern "C" int32_t CvnTestLastDialogRan(void) {
    return standin::LastDialogOutcome().ran ? 1 : 0;
}

extern "C" int32_t CvnTestLastDialogAccepted(void) {
    return standin::LastDialogOutcome().accepted ? 1 : 0;
}

extern "C" int32_t CvnTestLastDialogResults(int32_t* results, int32_t room) {
    const auto& all = standin::LastDialogOutcome().results;
    // Compared as signed 64-bit values, so a negative room copies nothing; cast to size_t it would
    // pass as a huge one.
    for (size_t i = 0; i < all.size() && static_cast<int64_t>(i) < room; ++i) {
        results[i] = static_cast<int32_t>(all[i]);
    }
    // The whole count, even when fewer were copied: five results with room for 3 write three and
    // return 5. A room of 0 asks for the count alone and leaves the array untouched.
    return static_cast<int32_t>(all.size());
}

extern "C" int32_t CvnTestLastDialogError(char* buffer, int32_t size) {
    // A size of 0 asks for the length alone, without touching the buffer.
    return CopyControlText(standin::LastDialogOutcome().error, buffer, size);
}

extern "C" int32_t CvnTestLastPreviewStatus(char* buffer, int32_t size) {
    return CopyControlText(standin::LastDialogOutcome().previewStatus, buffer, size);
}
