/*
 * Checks modules that are linked into the program but loaded and freed by name like DLLs. Each
 * test registers a description with a name, an entry function and exports, then loads it and reads
 * from entryCalls which attach and detach calls were made. The list and attachResult are globals
 * shared by the tests, so a test clears the list before it starts.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "win32/native.h"

#include <vector>

namespace {

struct EntryCall {
    HINSTANCE instance;
    DWORD reason;
};
std::vector<EntryCall> entryCalls;
BOOL attachResult = TRUE;

BOOL WINAPI RecordingEntry(HINSTANCE instance, DWORD reason, LPVOID) {
    entryCalls.push_back({instance, reason});
    // Only an attach can be refused; other reasons get TRUE whatever attachResult says.
    return reason == DLL_PROCESS_ATTACH ? attachResult : TRUE;
}

LONG_PTR WINAPI Answer() {
    return 42;
}

// Both names lead to the same function, so a lookup by ordinal can be compared with Answer.
// Ordinals count from 1, which makes 2 the entry "Other".
const Win32LinkedExport kExports[] = {
    {"Answer", reinterpret_cast<FARPROC>(&Answer)},
    {"Other", reinterpret_cast<FARPROC>(&Answer)},
};
const Win32LinkedModule kLinked = {"TESTMOD.DLL", nullptr, 0, RecordingEntry, kExports, 2};
// Differs from the first module's name only in case and has no entry function. Had it taken over
// the name, the load would record no attach call.
const Win32LinkedModule kSameName = {"testmod.dll", nullptr, 0, nullptr, nullptr, 0};
const Win32LinkedModule kRefusing = {"REFUSE.DLL", nullptr, 0, RecordingEntry, nullptr, 0};

TEST(LinkedModules, LoadAttachesOnceCountsReferencesAndDetachesAtTheLast) {
    entryCalls.clear();
    Win32RegisterLinkedModule(&kLinked);
    Win32RegisterLinkedModule(&kLinked);   // idempotent
    Win32RegisterLinkedModule(&kSameName); // the first module keeps its name
    EXPECT_EQ(GetModuleHandleA("TESTMOD.DLL"), nullptr) << "not loaded yet";

    HMODULE first = LoadLibraryA("testmod.dll");
    ASSERT_NE(first, nullptr);
    // The second load adds a reference to the module already there, and no second attach is
    // recorded.
    HMODULE second = LoadLibraryA("C:\\Plug-Ins\\TestMod"); // directory dropped, .DLL implied
    EXPECT_EQ(second, first);
    ASSERT_EQ(entryCalls.size(), 1u);
    EXPECT_EQ(entryCalls[0].reason, static_cast<DWORD>(DLL_PROCESS_ATTACH));
    EXPECT_EQ(entryCalls[0].instance, first);
    EXPECT_EQ(GetModuleHandleA("TESTMOD.dll"), first);

    using AnswerFunction = LONG_PTR(WINAPI*)();
    auto answer = reinterpret_cast<AnswerFunction>(GetProcAddress(first, "Answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(first, "answer"), nullptr) << "export names are case-sensitive";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(first, MAKEINTRESOURCEA(2)), reinterpret_cast<FARPROC>(&Answer));

    // Two loads hold two references, so the first call keeps the module attached and the second
    // detaches it. After that the handle is refused, though a reload returns the same value.
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(entryCalls.size(), 1u) << "one reference is left";
    EXPECT_TRUE(FreeLibrary(first));
    ASSERT_EQ(entryCalls.size(), 2u);
    EXPECT_EQ(entryCalls[1].reason, static_cast<DWORD>(DLL_PROCESS_DETACH));
    EXPECT_FALSE(FreeLibrary(first)) << "already unloaded";
    EXPECT_EQ(GetProcAddress(first, "Answer"), nullptr);
    EXPECT_EQ(GetModuleHandleA("TESTMOD.DLL"), nullptr);

    EXPECT_EQ(LoadLibraryA("TESTMOD.DLL"), first) << "a reload attaches again";
    EXPECT_EQ(entryCalls.size(), 3u);
    EXPECT_TRUE(FreeLibrary(first));
}

TEST(LinkedModules, RefusedAttachFailsTheLoadAndDetaches) {
    entryCalls.clear();
    attachResult = FALSE;
    Win32RegisterLinkedModule(&kRefusing);
    EXPECT_EQ(LoadLibraryA("REFUSE.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    // Restored before the assertion below, which leaves the test when it fails and would otherwise
    // let later loads be refused.
    attachResult = TRUE;
    ASSERT_EQ(entryCalls.size(), 2u);
    EXPECT_EQ(entryCalls[0].reason, static_cast<DWORD>(DLL_PROCESS_ATTACH));
    // The entry function gets a detach call even though it refused the attach.
    EXPECT_EQ(entryCalls[1].reason, static_cast<DWORD>(DLL_PROCESS_DETACH));
    EXPECT_EQ(GetModuleHandleA("REFUSE.DLL"), nullptr);
}

TEST(LinkedModules, UnknownNamesAndHandlesFail) {
    EXPECT_EQ(LoadLibraryA("NOWHERE.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    int notAModule = 0;
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(&notAModule)));
    EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(&notAModule), "Answer"), nullptr);
    // A null name asks for the program's own module, which exists without any load.
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
}

} // namespace
