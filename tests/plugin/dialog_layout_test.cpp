// Every tool's dialog in the stand-in preset dialog, from its tool row, as a
// person sees it: nothing overlaps and everything lies inside its window
// (tests/support/dialog_layout.h). A row whose process function opens no
// dialog is reported, not failed; every other row is checked.
#include "host/preset_dialog_request.h"
#include "standin/kernel/documents.h"
#include "standin/dialog/preset_dialog_script.h"
#include "support/dialog_layout.h"
#include "support/plugin_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DialogLayout, NoToolDialogHasOverlappingOrOutlyingControls) {
    const PlugInDescriptor* descriptor = testing_support::Descriptor();
    ASSERT_NE(descriptor, nullptr);
    int checked = 0;
    for (uint32_t row = 0; row < descriptor->toolCount; ++row) {
        const ToolEntry& tool = descriptor->tools[row];
        SCOPED_TRACE(tool.itemText);
        for (const auto& format : {std::pair<uint32_t, int32_t>{44100, 1}, {8000, 2}}) {
            std::vector<std::string> faults;
            bool inspected = false;
            standin::DialogAction inspect{standin::DialogAction::Inspect};
            inspect.inspect = [&](HWND dialog) {
                inspected = true;
                const auto* request =
                    reinterpret_cast<PresetDialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
                faults = dialog_layout::LayoutFaults(dialog,
                                                     request != nullptr ? request->templateId : 0);
            };
            standin::Document* document = standin::CreateDocument(format.first, format.second);
            // A preset first, as its values widen texts (the FM dialog's
            // frequency label, the readouts).
            standin::SetDialogScript(
                {standin::DialogAction{standin::DialogAction::LoadPreset, 0, 1}, inspect,
                 standin::DialogAction{standin::DialogAction::Cancel}});
            tool.process(&document->context);
            standin::SetDialogScript({});
            standin::DestroyDocument(document);
            if (!inspected) {
                std::printf("%s opens no dialog yet: not checked\n", tool.itemText);
                break;
            }
            ++checked;
            EXPECT_EQ(faults, std::vector<std::string>{}) << format.first << " Hz";
        }
    }
    EXPECT_GE(checked, 2) << "the Simple and DTMF/MF dialogs at least";
}

} // namespace
