// Every tool's dialog from its tool row, under a real window system, as a
// person sees it: nothing overlaps and everything lies inside its window
// (tests/support/dialog_layout.h, the same check as the native test's), and
// the host's column does what is clicked in it. A row that opens no dialog is
// reported, not failed. Needs a display.
#include <windows.h>

#include "exports/standin_control.h"
#include "tests/support/dialog_layout.h"
#include "tests/windows/plugin_rows.h"
#include "tests/windows/wine_check.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using plugin_rows::ProcessFunction;
using plugin_rows::Word;

struct Seen {
    bool inspected = false;
    std::vector<std::string> faults;
};

void Inspect(HWND dialog, void* context) {
    Seen* seen = static_cast<Seen*>(context);
    seen->inspected = true;
    // The request's template id, at offset 12 of the window data.
    const uint32_t request = static_cast<uint32_t>(GetWindowLongPtrA(dialog, DWLP_USER));
    seen->faults = dialog_layout::LayoutFaults(dialog, request != 0 ? Word(request, 12) : 0);
}

// The host's column under wine, as a person uses it: a name typed into the
// preset list and Save, then OK, done when the dialog is handed over.
struct Clicks {
    const char* name;
};

void SaveThenAccept(HWND dialog, void* context) {
    const Clicks* clicks = static_cast<const Clicks*>(context);
    HWND frame = GetParent(dialog);
    SetWindowTextA(GetDlgItem(frame, 71), clicks->name); // the preset list's text
    SendMessageA(GetDlgItem(frame, 72), BM_CLICK, 0, 0); // Save
    SendMessageA(GetDlgItem(frame, IDOK), BM_CLICK, 0, 0);
}

void CheckHostColumn(ProcessFunction simple) {
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof folder, folder);
    std::strcat(folder, "cvn_column_test");
    CreateDirectoryA(folder, nullptr);
    const std::string store = std::string(folder) + "\\presets.txt";
    DeleteFileA(store.c_str());
    CvnTestSetPresetStoreDirectory(folder);
    Clicks clicks = {"saved under wine"};
    CvnTestSetInspector(SaveThenAccept, &clicks);
    const CvnTestDialogAction script[] = {{CVN_TEST_LOAD_PRESET, 0, 3, nullptr},
                                          {CVN_TEST_INSPECT, 0, 0, nullptr},
                                          {CVN_TEST_INTERACT, 0, 2000, nullptr},
                                          {CVN_TEST_CANCEL, 0, 0, nullptr}};
    DocumentContext* document = CvnTestCreateDocument(44100, 1);
    CvnTestSetDialogScript(script, 4);
    wine_check::Context("the host column: Save, then OK");
    CHECK_EQ(simple(document), 0);
    CHECK(CvnTestLastDialogAccepted() != 0);
    CHECK_EQ(CvnTestFrameCount(document), 3 * 44100); // "Middle C reference (3 seconds)"
    CvnTestDestroyDocument(document);
    CvnTestSetInspector(nullptr, nullptr);
    FILE* file = std::fopen(store.c_str(), "rb");
    char text[512] = "";
    if (CHECK(file != nullptr)) {
        text[std::fread(text, 1, sizeof text - 1, file)] = '\0';
        std::fclose(file);
    }
    CHECK(std::strstr(text, "\"saved\\x20under\\x20wine\" 1 0 3000 -120 26163") != nullptr);
    DeleteFileA(store.c_str());
    RemoveDirectoryA(folder);
    CvnTestSetPresetStoreDirectory("");
}

} // namespace

int main() {
    HMODULE module = nullptr;
    const PlugInEntryFunction entry = plugin_rows::LoadPlugIn(&module);
    if (entry == nullptr) {
        return wine_check::Summary();
    }
    const uint32_t descriptor = plugin_rows::Descriptor(entry);
    const uint32_t rows = Word(descriptor, 40);
    const uint32_t table = Word(descriptor, 44);
    int checked = 0;
    for (uint32_t row = 0; row < rows; ++row) {
        const char* item = reinterpret_cast<const char*>(Word(table, 44 * row + 16));
        const auto process = reinterpret_cast<ProcessFunction>(Word(table, 44 * row + 4));
        Seen seen;
        CvnTestSetInspector(Inspect, &seen);
        const CvnTestDialogAction script[] = {{CVN_TEST_LOAD_PRESET, 0, 1, nullptr},
                                              {CVN_TEST_INSPECT, 0, 0, nullptr},
                                              {CVN_TEST_CANCEL, 0, 0, nullptr}};
        DocumentContext* document = CvnTestCreateDocument(44100, 1);
        CvnTestSetDialogScript(script, 3);
        process(document);
        CvnTestDestroyDocument(document);
        CvnTestSetInspector(nullptr, nullptr);
        if (!seen.inspected) {
            std::printf("%s opens no dialog yet: not checked\n", item);
            continue;
        }
        ++checked;
        wine_check::Context("%s", item);
        CHECK(seen.faults.empty());
        for (const std::string& fault : seen.faults) {
            std::printf("    %s\n", fault.c_str());
        }
    }
    wine_check::Context("dialogs checked");
    CHECK(checked >= 2);
    CheckHostColumn(reinterpret_cast<ProcessFunction>(Word(table, 4)));
    FreeLibrary(module);
    return wine_check::Summary();
}
