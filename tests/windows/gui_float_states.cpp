// The DLL in hosts whose floating-point state is not the plug-in's: before
// each operation the host sets its x87 control word to one of twelve states
// (24-, 53- or 64-bit precision; rounding to nearest, down, up or toward
// zero). In every state every built-in preset of every tool, rendered as the
// sound editor runs it (the tool's row, the preset loaded in the stand-in
// preset dialog and accepted, into a new document), must give the samples of
// the native build: the SHA-256 of the preset rows of the render hash table
// (preset_render_hashes.h, generated from tests/render_hashes/render_hashes.txt).
// The host must see its own control word in every call the DLL makes into
// the host libraries (each import of CVNKRN32 and CVNUSR32 is pointed at a
// witness that compares the control word with the host's before it goes on)
// and have it back after each operation. Then the DLL, which runs no thread
// of its own, is gone as soon as the host frees it, and a new load starts
// afresh. The noise of "Raygun" is seeded by GetTickCount: the DLL's import
// of it is pointed at a clock that stands still at the ticks the native test
// holds its clock at. Needs a display (run.sh runs it under Xvfb).
#include <windows.h>

#include <wincrypt.h>

#include "exports/standin_control.h"
#include "preset_render_hashes.h"
#include "tests/windows/plugin_rows.h"
#include "tests/windows/wine_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using preset_render_hashes::kPresetHashes;
using preset_render_hashes::PresetHash;

using plugin_rows::ProcessFunction;

// As tests/render_hashes/preset_hashes_test.cpp holds the clock.
constexpr DWORD kRenderTicks = 123456;

DWORD WINAPI HeldTickCount() {
    return kRenderTicks;
}

// The x87 control word: every exception masked (0x3F, bit 6 reserved), the
// precision in bits 8-9 and the rounding in bits 10-11.
struct FloatState {
    const char* name;
    uint16_t controlWord;
};
constexpr uint16_t kMasked = 0x007F;
constexpr uint16_t kPrecision24 = 0x0000, kPrecision53 = 0x0200, kPrecision64 = 0x0300;
constexpr uint16_t kNearest = 0x0000, kDown = 0x0400, kUp = 0x0800, kTowardZero = 0x0C00;
const FloatState kFloatStates[] = {
    {"24-bit, to nearest", kMasked | kPrecision24 | kNearest},
    {"24-bit, down", kMasked | kPrecision24 | kDown},
    {"24-bit, up", kMasked | kPrecision24 | kUp},
    {"24-bit, toward zero", kMasked | kPrecision24 | kTowardZero},
    {"53-bit, to nearest", kMasked | kPrecision53 | kNearest},
    {"53-bit, down", kMasked | kPrecision53 | kDown},
    {"53-bit, up", kMasked | kPrecision53 | kUp},
    {"53-bit, toward zero", kMasked | kPrecision53 | kTowardZero},
    {"64-bit, to nearest", kMasked | kPrecision64 | kNearest},
    {"64-bit, down", kMasked | kPrecision64 | kDown},
    {"64-bit, up", kMasked | kPrecision64 | kUp},
    {"64-bit, toward zero", kMasked | kPrecision64 | kTowardZero},
};

__attribute__((noinline)) void SetControlWord(uint16_t word) {
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(word));
}

__attribute__((noinline)) uint16_t ControlWord() {
    uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

// The witnesses of the host imports: each compares the control word with
// WitnessExpected, counts the call and a mismatch (noting the import), and
// jumps to the host function, whose stack and registers it leaves as they
// were (the flags aside, which no call keeps).
struct Witnesses {
    uint16_t seen;     // the control word of the call being witnessed
    uint16_t expected; // the host's
    uint32_t calls;
    uint32_t mismatches;
    uint32_t lastMismatch; // index of the import in `names`
    uint16_t lastSeen;     // the control word it saw
    std::vector<void*> targets;
    std::vector<const char*> names;
};
Witnesses Witness;

// The witness of one import, with its addresses left 0 at the offsets below.
const unsigned char kWitnessCode[] = {
    0xD9, 0x3D, 0,    0, 0, 0,             //  0 fnstcw [seen]
    0x50,                                  //  6 push eax
    0x0F, 0xB7, 0x05, 0, 0, 0, 0,          //  7 movzx eax, word [seen]
    0x66, 0x3B, 0x05, 0, 0, 0, 0,          // 14 cmp ax, [expected]
    0x74, 0x16,                            // 21 je 45
    0xFF, 0x05, 0,    0, 0, 0,             // 23 inc dword [mismatches]
    0xC7, 0x05, 0,    0, 0, 0, 0, 0, 0, 0, // 29 mov dword [lastMismatch], index
    0x66, 0xA3, 0,    0, 0, 0,             // 39 mov [lastSeen], ax
    0xFF, 0x05, 0,    0, 0, 0,             // 45 inc dword [calls]
    0x58,                                  // 51 pop eax
    0xFF, 0x25, 0,    0, 0, 0,             // 52 jmp [target]
};
constexpr size_t kWitnessBytes = sizeof kWitnessCode;

void PutAddress(unsigned char* code, size_t offset, const void* address) {
    const uint32_t value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
    std::memcpy(code + offset, &value, sizeof value);
}

// The witness of import `index`, whose host function's address is in *target.
void WriteWitness(unsigned char* code, uint32_t index, void* const* target) {
    std::memcpy(code, kWitnessCode, kWitnessBytes);
    PutAddress(code, 2, &Witness.seen);
    PutAddress(code, 10, &Witness.seen);
    PutAddress(code, 17, &Witness.expected);
    PutAddress(code, 25, &Witness.mismatches);
    PutAddress(code, 31, &Witness.lastMismatch);
    std::memcpy(code + 35, &index, sizeof index);
    PutAddress(code, 41, &Witness.lastSeen);
    PutAddress(code, 47, &Witness.calls);
    PutAddress(code, 54, target);
}

// Calls `change` with the name and import slot of each function that
// `module` imports by name from `dll`.
template <class Change> bool ForEachImport(HMODULE module, const char* dll, Change change) {
    unsigned char* base = reinterpret_cast<unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) {
        return false;
    }
    bool found = false;
    for (auto* imports =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         imports->Name != 0; ++imports) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + imports->Name), dll) != 0 ||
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
            DWORD protection = 0;
            if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE,
                                &protection)) {
                return false;
            }
            found =
                change(reinterpret_cast<const char*>(byName->Name), &slots->u1.Function) || found;
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
        }
    }
    return found;
}

// Points the module's import of KERNEL32's GetTickCount at HeldTickCount.
bool HoldTickCount(HMODULE module) {
    return ForEachImport(module, "KERNEL32.dll", [](const char* name, ULONG_PTR* slot) {
        if (std::strcmp(name, "GetTickCount") != 0) {
            return false;
        }
        *slot = reinterpret_cast<ULONG_PTR>(&HeldTickCount);
        return true;
    });
}

// Points every import of the two host libraries at a witness.
bool WitnessHostCalls(HMODULE module) {
    static unsigned char* code = nullptr;
    constexpr size_t kMostImports = 64;
    if (code == nullptr) {
        code = static_cast<unsigned char*>(VirtualAlloc(nullptr, kMostImports * kWitnessBytes,
                                                        MEM_COMMIT | MEM_RESERVE,
                                                        PAGE_EXECUTE_READWRITE));
    }
    Witness.targets.assign(kMostImports, nullptr);
    Witness.names.clear();
    if (code == nullptr) {
        return false;
    }
    auto point = [&](const char* name, ULONG_PTR* slot) {
        const size_t index = Witness.names.size();
        if (index == kMostImports) {
            return false;
        }
        Witness.names.push_back(name);
        Witness.targets[index] = reinterpret_cast<void*>(*slot);
        unsigned char* witness = code + index * kWitnessBytes;
        WriteWitness(witness, static_cast<uint32_t>(index), &Witness.targets[index]);
        *slot = reinterpret_cast<ULONG_PTR>(witness);
        return true;
    };
    const bool kernel = ForEachImport(module, "CVNKRN32.dll", point);
    const bool ui = ForEachImport(module, "CVNUSR32.dll", point);
    FlushInstructionCache(GetCurrentProcess(), code, kMostImports * kWitnessBytes);
    return kernel && ui;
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

// Renders the preset of `want` with the host's control word `word`; false
// when a check failed.
bool RenderPreset(PlugInEntryFunction entry, const PresetHash& want, uint16_t word) {
    DocumentContext* document = CvnTestCreateDocument(want.rate, want.channels);
    const CvnTestDialogAction script[] = {{CVN_TEST_LOAD_PRESET, 0, want.preset, nullptr},
                                          {CVN_TEST_ACCEPT, 0, 0, nullptr}};
    if (!CHECK(document != nullptr && CvnTestSetDialogScript(script, 2) != 0)) {
        return false;
    }
    const ProcessFunction process = plugin_rows::ProcessOf(entry, want.tool);
    SetControlWord(word);
    const int32_t status = process(document);
    const uint16_t after = ControlWord();
    SetControlWord(kMasked | kPrecision64 | kNearest); // the test's own
    bool ok = CHECK_EQ(status, 0) && CHECK_EQ(after, word);
    std::vector<int16_t> samples;
    const int32_t frames = CvnTestFrameCount(document);
    for (int32_t frame = 0; frame < frames; ++frame) {
        for (int32_t channel = 0; channel < want.channels; ++channel) {
            samples.push_back(
                static_cast<int16_t>(CvnTestCommittedSample(document, frame, channel)));
        }
    }
    char hex[65] = {};
    ok = CHECK(!samples.empty()) && CHECK(SamplesSha256(samples, hex)) &&
         CHECK_TEXT(hex, want.sha256) && ok;
    CvnTestDestroyDocument(document);
    return ok;
}

void CheckEveryPreset(PlugInEntryFunction entry, int firstState, int lastState) {
    for (int index = firstState; index <= lastState; ++index) {
        const FloatState& state = kFloatStates[index];
        Witness.expected = state.controlWord;
        Witness.calls = 0;
        Witness.mismatches = 0;
        int failedRows = 0;
        for (const PresetHash& want : kPresetHashes) {
            wine_check::Context("%s: tool %d preset %d at %d Hz, %d channel(s)", state.name,
                                want.tool, want.preset, want.rate, want.channels);
            failedRows += RenderPreset(entry, want, state.controlWord) ? 0 : 1;
        }
        wine_check::Context("%s: the host calls", state.name);
        CHECK_EQ(failedRows, 0);
        CHECK(Witness.calls > 0);
        if (!CHECK_EQ(Witness.mismatches, 0)) {
            std::printf("    %u of %u host calls saw another control word, the last 0x%04x in %s\n",
                        Witness.mismatches, Witness.calls, Witness.lastSeen,
                        Witness.names[Witness.lastMismatch]);
        }
    }
}

// Loads the DLL with the clock held and its host calls witnessed.
PlugInEntryFunction Load(HMODULE* module) {
    const PlugInEntryFunction entry = plugin_rows::LoadPlugIn(module);
    if (entry == nullptr || !CHECK(HoldTickCount(*module)) || !CHECK(WitnessHostCalls(*module))) {
        return nullptr;
    }
    return entry;
}

// Freed, the DLL is gone at once (no thread of its own holds it); loaded
// again, its entry point has a new instance for the dialogs to come from.
void CheckUnloadAndReload(HMODULE module) {
    wine_check::Context("%s", "unload");
    CHECK(FreeLibrary(module));
    CHECK(GetModuleHandleA("CVNSYN32.DLL") == nullptr);

    wine_check::Context("%s", "reload");
    const PlugInEntryFunction entry = Load(&module);
    if (entry != nullptr) {
        Witness.expected = kMasked | kPrecision24 | kNearest;
        CHECK(RenderPreset(entry, kPresetHashes[0], Witness.expected));
        CHECK(CvnTestLastDialogRan() != 0);
    }
    if (module != nullptr) {
        CHECK(FreeLibrary(module));
        CHECK(GetModuleHandleA("CVNSYN32.DLL") == nullptr);
    }
}

// The states are rendered by kWorkers copies of this program at once, each
// given its share as "FIRST LAST" (indices into kFloatStates): every render
// opens a dialog, and dialogs take their time under wine. Each copy's output
// is passed on, its closing counts added to this program's.
constexpr int kStateCount = static_cast<int>(sizeof kFloatStates / sizeof kFloatStates[0]);
constexpr int kWorkers = 6;

struct Worker {
    PROCESS_INFORMATION process;
    HANDLE output; // the reading end of its standard output
};

bool StartWorker(int firstState, int lastState, Worker* worker) {
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, sizeof program);
    char command[MAX_PATH + 32];
    std::snprintf(command, sizeof command, "\"%s\" %d %d", program, firstState, lastState);
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE write = nullptr;
    if (!CreatePipe(&worker->output, &write, &inherit, 0)) {
        return false;
    }
    SetHandleInformation(worker->output, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdError = write;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    const bool started = CreateProcessA(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &worker->process) != 0;
    CloseHandle(write);
    return started;
}

// Passes on a worker's output, adding its closing counts; false when it
// ended without them or with a failing status.
bool FinishWorker(Worker* worker) {
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(worker->output, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    CloseHandle(worker->output);
    WaitForSingleObject(worker->process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(worker->process.hProcess, &status);
    CloseHandle(worker->process.hProcess);
    CloseHandle(worker->process.hThread);
    int passed = -1;
    int failed = -1;
    size_t line = 0;
    while (line < text.size()) {
        size_t end = text.find('\n', line);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string one = text.substr(line, end - line);
        if (std::sscanf(one.c_str(), "%d passed, %d failed", &passed, &failed) != 2) {
            std::fputs(one.c_str(), stdout);
        }
        line = end;
    }
    if (passed < 0 || failed < 0) {
        return false;
    }
    wine_check::Passed() += passed;
    wine_check::Failed() += failed;
    return status == 0 || failed > 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        const int first = std::atoi(argv[1]);
        const int last = std::atoi(argv[2]);
        HMODULE module = nullptr;
        const PlugInEntryFunction entry = Load(&module);
        if (CHECK(first >= 0 && first <= last && last < kStateCount) && entry != nullptr) {
            CheckEveryPreset(entry, first, last);
        }
        return wine_check::Summary();
    }
    // Every tool, every built-in preset, every rate and channel count of the table.
    CHECK_EQ(preset_render_hashes::kPresetHashCount, 162);
    Worker workers[kWorkers] = {};
    bool started[kWorkers] = {};
    for (int w = 0; w < kWorkers; ++w) {
        started[w] = CHECK(StartWorker(w * kStateCount / kWorkers,
                                       (w + 1) * kStateCount / kWorkers - 1, &workers[w]));
    }
    for (int w = 0; w < kWorkers; ++w) {
        wine_check::Context("worker %d", w);
        CHECK(!started[w] || FinishWorker(&workers[w]));
    }
    wine_check::Context("%s", "");
    HMODULE module = nullptr;
    if (Load(&module) != nullptr) {
        CheckUnloadAndReload(module);
    }
    return wine_check::Summary();
}
