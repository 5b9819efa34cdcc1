// Every built-in FM preset rendered by the DLL as the sound editor would have
// it: the FM tool's row, the preset loaded in the stand-in preset dialog and
// accepted, into a new mono document at 8000 Hz. The SHA-256 of its samples
// (through the CryptoAPI) is checked against the FM rows of the render hash
// table that the native build checks (fm_preset_hashes.h, generated from
// tests/render_hashes/render_hashes.txt), so both builds render every preset
// sample for sample alike. The noise of "Raygun" is seeded by GetTickCount:
// the DLL's import of it is pointed at a clock that stands still at the ticks
// the native render hash test holds its clock at. The renders take their
// sines on helper threads, and the DLL is unloaded once they have ended.
// Needs a display (run.sh runs it under Xvfb).
#include <windows.h>

#include <wincrypt.h>

#include "exports/standin_control.h"
#include "fm_preset_hashes.h"
#include "tests/windows/plugin_rows.h"
#include "tests/windows/wine_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using fm_preset_hashes::kPresetHashes;
using fm_preset_hashes::kPresetHashRate;

using plugin_rows::EntryPoint;
using plugin_rows::ProcessFunction;

// As tests/render_hashes/preset_hashes_test.cpp holds the clock.
constexpr DWORD kRenderTicks = 123456;

DWORD WINAPI HeldTickCount() {
    return kRenderTicks;
}

// The SHA-256 of the samples as little-endian 16-bit words, in 64 lowercase
// hexadecimal digits into hex (65 bytes); false when the CryptoAPI fails.
bool SamplesSha256(const std::vector<int16_t>& samples, char* hex) {
    std::vector<BYTE> bytes;
    for (const int16_t sample : samples) {
        const uint16_t bits = static_cast<uint16_t>(sample);
        bytes.push_back(static_cast<BYTE>(bits & 0xFFu));
        bytes.push_back(static_cast<BYTE>(bits >> 8));
    }
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT)) {
        return false;
    }
    HCRYPTHASH hash = 0;
    BYTE digest[32] = {};
    DWORD digestBytes = sizeof digest;
    const bool done = CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash) &&
                      CryptHashData(hash, bytes.data(), static_cast<DWORD>(bytes.size()), 0) &&
                      CryptGetHashParam(hash, HP_HASHVAL, digest, &digestBytes, 0) &&
                      digestBytes == sizeof digest;
    if (hash != 0) {
        CryptDestroyHash(hash);
    }
    CryptReleaseContext(provider, 0);
    for (DWORD i = 0; done && i < digestBytes; ++i) {
        std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    }
    return done;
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
    // Every one of the FM tool's 18 built-in presets has its row.
    CHECK_EQ(static_cast<int32_t>(sizeof kPresetHashes / sizeof kPresetHashes[0]), 18);
    const ProcessFunction process = plugin_rows::ProcessOf(entry, 1);
    for (const auto& want : kPresetHashes) {
        wine_check::Context("FM preset %d", want.row);
        DocumentContext* document = CvnTestCreateDocument(kPresetHashRate, 1);
        const CvnTestDialogAction script[] = {{CVN_TEST_LOAD_PRESET, 0, want.row, nullptr},
                                              {CVN_TEST_ACCEPT, 0, 0, nullptr}};
        if (!CHECK(document != nullptr && CvnTestSetDialogScript(script, 2) != 0)) {
            continue;
        }
        CHECK_EQ(process(document), 0);
        std::vector<int16_t> samples;
        for (int32_t frame = 0; frame < CvnTestFrameCount(document); ++frame) {
            samples.push_back(static_cast<int16_t>(CvnTestCommittedSample(document, frame, 0)));
        }
        CHECK(!samples.empty());
        char hex[65] = {};
        CHECK(SamplesSha256(samples, hex));
        CHECK_TEXT(hex, want.sha256);
        CvnTestDestroyDocument(document);
    }
}

// Once the host has freed the DLL, its helper threads (which take the sines
// of long renders) end by themselves after a while without work, and the
// module is unloaded then: each held a reference to it until it ended.
void CheckUnloadAfterHelpers(HMODULE module) {
    wine_check::Context("%s", "unload");
    FreeLibrary(module);
    // Just after the renders the helpers still wait for work, holding it.
    CHECK(GetModuleHandleA("CVNSYN32.DLL") != nullptr);
    bool unloaded = false;
    for (int wait = 0; wait < 100 && !unloaded; ++wait) {
        unloaded = GetModuleHandleA("CVNSYN32.DLL") == nullptr;
        if (!unloaded) {
            Sleep(100);
        }
    }
    CHECK(unloaded);
}

} // namespace

int main() {
    // Batches small enough that every preset's render takes its sines on
    // helper threads, unless the run asks for a batch size of its own.
    if (std::getenv("CVN_SINE_BATCH") == nullptr) {
        _putenv("CVN_SINE_BATCH=61");
    }
    if (std::getenv("CVN_THREADS") == nullptr) {
        _putenv("CVN_THREADS=4");
    }
    HMODULE module = nullptr;
    const EntryPoint entry = plugin_rows::LoadPlugIn(&module);
    if (entry != nullptr && CHECK(HoldTickCount(module))) {
        CheckPresetRenders(entry);
    }
    if (module != nullptr) {
        CheckUnloadAfterHelpers(module);
    }
    return wine_check::Summary();
}
