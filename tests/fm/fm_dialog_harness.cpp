#include "fm/fm_dialog_harness.h"

#include "support/plugin_module.h"

namespace fm_tests {

using standin::DialogAction;

std::vector<int16_t> MarkedSamples(int32_t channels, int32_t frames) {
    std::vector<int16_t> samples;
    for (int32_t frame = 0; frame < frames; ++frame) {
        samples.push_back(static_cast<int16_t>(1000 + frame));
        if (channels == 2) {
            samples.push_back(static_cast<int16_t>(-(1000 + frame)));
        }
    }
    return samples;
}

DocumentHandle MakeDocument(uint32_t sampleRate, int32_t channels, int32_t frames) {
    DocumentHandle document(standin::CreateDocument(sampleRate, channels));
    if (frames > 0) {
        standin::SetSamples(document.get(), MarkedSamples(channels, frames));
    }
    return document;
}

LONG RunFmTool(standin::Document* document, standin::DialogScript script) {
    standin::SetDialogScript(std::move(script));
    return testing_support::Tool(1).process(&document->context);
}

namespace {

DialogAction Action(DialogAction::Kind kind, int control = 0, int32_t value = 0,
                    int32_t position = 0, const std::string& text = "") {
    DialogAction action{kind};
    action.control = control;
    action.value = value;
    action.position = position;
    action.text = text;
    return action;
}

} // namespace

DialogAction Type(int control, const std::string& text) {
    return Action(DialogAction::TypeText, control, 0, 0, text);
}

DialogAction Pick(int control, const std::string& entry) {
    return Action(DialogAction::PickComboText, control, 0, 0, entry);
}

DialogAction Click(int control) {
    return Action(DialogAction::Click, control);
}

DialogAction Drag(int control, int32_t position) {
    return Action(DialogAction::Drag, control, 0, position);
}

DialogAction Load(int row) {
    return Action(DialogAction::LoadPreset, 0, row);
}

DialogAction Key(int virtualKey, SHORT state) {
    return Action(DialogAction::SetKey, 0, virtualKey, state);
}

DialogAction Point(int32_t position, int32_t level) {
    return Action(DialogAction::EnvelopePoint, 110, position, level);
}

DialogAction Tick(int32_t milliseconds) {
    return Action(DialogAction::Tick, 0, milliseconds);
}

DialogAction Inspect(std::function<void(HWND)> inspect) {
    DialogAction action{DialogAction::Inspect};
    action.inspect = std::move(inspect);
    return action;
}

DialogAction Plain(DialogAction::Kind kind) {
    return DialogAction{kind};
}

LONG_PTR HostMessage(HWND dialog, UINT message, WPARAM wParam, FmPatch* patch) {
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, -12345);
    SendMessageA(dialog, message, wParam, reinterpret_cast<LPARAM>(patch));
    return GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
}

PresetDialogRequest* RequestOf(HWND dialog) {
    return reinterpret_cast<PresetDialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

FmPatch* DialogPatch(HWND dialog) {
    return static_cast<FmPatch*>(RequestOf(dialog)->record);
}

std::string ControlText(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

FmPatch ReadAfter(uint32_t sampleRate, standin::DialogScript actions) {
    DocumentHandle document = MakeDocument(sampleRate, 1);
    FmPatch read = {};
    actions.push_back(Inspect([&read](HWND dialog) {
        read = *DialogPatch(dialog);
        HostMessage(dialog, 0x600, 0xFFFF, &read);
    }));
    actions.push_back(Plain(DialogAction::Cancel));
    RunFmTool(document.get(), std::move(actions));
    return read;
}

} // namespace fm_tests
