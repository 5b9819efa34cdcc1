// Every built-in FM preset rendered by the DLL as the sound editor would have
// it: the FM tool's row, the preset loaded in the stand-in preset dialog and
// accepted, into a new mono document. Frame counts and sample hashes are
// checked against the table that the native build's test checks
// (tests/fm/fm_preset_renders.h), so both builds render every preset sample
// for sample alike. The noise of "Raygun" is seeded by GetTickCount: the
// DLL's import of it is pointed at a clock that stands still, as the native
// test holds its clock. Needs a display (run.sh runs it under Xvfb).
#include <windows.h>

#include "exports/standin_control.h"
#include "tests/fm/fm_preset_renders.h"
#include "tests/windows/plugin_rows.h"
#include "tests/windows/wine_check.h"

#include <cstdint>
#include <cstring>

namespace {

using fm_preset_renders::kFmPresetRenderRate;
using fm_preset_renders::kPresetRenders;

using plugin_rows::EntryPoint;
using plugin_rows::ProcessFunction;

DWORD WINAPI HeldTickCount() {
    return fm_preset_renders::kFmPresetRenderTicks;
}

// Points the module's import of KERNEL32's GetTickCount at HeldTickCount.
// False when the module imports no such function.
bool HoldTickCount(HMODULE module) {
    unsigned char* base = reinterpret_cast<unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) {
        return false;
    }
    for (auto* imports =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         imports->Name != 0; ++imports) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + imports->Name), "KERNEL32.dll") != 0 ||
            imports->OriginalFirstThunk == 0) {
            continue;
        }
        const auto* names =
            reinterpret_cast<const IMAGE_THUNK_DATA*>(base + imports->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imports->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "GetTickCount") != 0) {
                continue;
            }
            DWORD protection = 0;
            if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE,
                                &protection)) {
                return false;
            }
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(&HeldTickCount);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
            return true;
        }
    }
    return false;
}

void CheckPresetRenders(EntryPoint entry) {
    const ProcessFunction process = plugin_rows::ProcessOf(entry, 1);
    for (const auto& want : kPresetRenders) {
        wine_check::Context("FM preset %d", want.row);
        DocumentContext* document = CvnTestCreateDocument(kFmPresetRenderRate, 1);
        const CvnTestDialogAction script[] = {{CVN_TEST_LOAD_PRESET, 0, want.row, nullptr},
                                              {CVN_TEST_ACCEPT, 0, 0, nullptr}};
        if (!CHECK(document != nullptr && CvnTestSetDialogScript(script, 2) != 0)) {
            continue;
        }
        CHECK_EQ(process(document), 0);
        const int32_t frames = CvnTestFrameCount(document);
        uint64_t hash = fm_preset_renders::kFnvOffset;
        for (int32_t frame = 0; frame < frames; ++frame) {
            hash = fm_preset_renders::HashSample(
                hash, static_cast<int16_t>(CvnTestCommittedSample(document, frame, 0)));
        }
        CHECK_EQ(frames, want.frames);
        CHECK_EQ(static_cast<int64_t>(hash), static_cast<int64_t>(want.hash));
        CvnTestDestroyDocument(document);
    }
}

} // namespace

int main() {
    HMODULE module = nullptr;
    const EntryPoint entry = plugin_rows::LoadPlugIn(&module);
    if (entry != nullptr && CHECK(HoldTickCount(module))) {
        CheckPresetRenders(entry);
    }
    if (module != nullptr) {
        FreeLibrary(module);
    }
    return wine_check::Summary();
}
