#include "support/tool_harness.h"

#include "support/plugin_module.h"

#include <gtest/gtest.h>

namespace testing_support {

using standin::DialogAction;

std::vector<int16_t> MarkedSamples(int32_t channels, int32_t frames) {
    std::vector<int16_t> samples;
    for (int32_t frame = 0; frame < frames; ++frame) {
        // Each frame has its own value, so a moved or lost frame shows: three stereo frames give
        // 1000, -1000, 1001, -1001, 1002, -1002. Values stay distinct and within 16 bits up to
        // 31768 frames.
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

LONG RunToolRow(int row, standin::Document* document, standin::DialogScript script) {
    // The script must be in place before process is called, since the dialog is answered during
    // that call.
    standin::SetDialogScript(std::move(script));
    return Tool(row).process(&document->context);
}

namespace {

DialogAction Action(DialogAction::Kind kind, int control = 0, int32_t value = 0,
                    int32_t position = 0, const std::string& text = "") {
    // Only the kind is given here; fields without an argument below keep the defaults of
    // DialogAction.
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

DialogAction Scroll(int control, int32_t code) {
    // The scroll code travels in value, whereas Drag puts its target in position.
    return Action(DialogAction::Scroll, control, code);
}

DialogAction Load(int row) {
    return Action(DialogAction::LoadPreset, 0, row);
}

DialogAction Key(int virtualKey, SHORT state) {
    // The key goes in value and its state in position.
    return Action(DialogAction::SetKey, 0, virtualKey, state);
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

LONG_PTR HostMessage(HWND dialog, UINT message, WPARAM wParam, void* record) {
    // A marker set beforehand tells a dialog that left no result from one that answered 0: if
    // nothing writes DWLP_MSGRESULT, the caller gets -12345.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, -12345);
    SendMessageA(dialog, message, wParam, reinterpret_cast<LPARAM>(record));
    return GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
}

PresetDialogRequest* RequestOf(HWND dialog) {
    return reinterpret_cast<PresetDialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

std::string ControlText(HWND dialog, int id) {
    // Zeroed, so that the text is empty if nothing is written; longer texts are cut to 255
    // characters.
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

standin::RangeControlInfo RangeInfo(HWND dialog, int id) {
    standin::RangeControlInfo info = {};
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
    EXPECT_TRUE(standin::GetRangeControlInfo(GetDlgItem(dialog, id), &info)) << id;
    return info;
}

std::vector<std::string> ComboEntries(HWND dialog, int id) {
    std::vector<std::string> entries;
    const LRESULT count = SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // CB_GETLBTEXT takes no buffer size, so entries must be at most 63 characters long.
        char text[64] = {};
        SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

} // namespace testing_support
