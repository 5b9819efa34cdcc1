// The entry point as the host calls it: messages, the stored menu, the module
// instance, and the descriptor and tool table words.
#include "plugin/entry.h"
#include "tools/dtmf/tone_tool.h"
#include "tools/fm/fm_tool.h"
#include "tools/simple/simple_tool.h"
#include "tools/tool_table.h"
#include "support/plugin_module.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using testing_support::Descriptor;
using testing_support::PlugInEntry;
using testing_support::PlugInModule;

// Calls the plug-in's entry function and DllMain directly, in the way a host would, and then
// compares the tables and resources of the loaded module with fixed values. The entry function
// hands out the descriptor, and the descriptor leads to the tool rows, so the table tests follow
// the same path as a host. The stored menu and the module instance are state of the module that
// outlives a single test, which is why tests compare with an earlier value or put it back. This
// record is what message 4 receives: the menu is taken from its window, the second field.
struct HostWindowRecord {
    uint32_t host0;
    HWND window;
};

TEST(EntryPoint, AnswersEachMessageAsTheHostExpects) {
    const auto entry = PlugInEntry();
    ASSERT_NE(entry, nullptr);
    const LONG_PTR descriptor = entry(100, 0, 0, 0);
    EXPECT_NE(descriptor, 0);
    EXPECT_EQ(entry(100, 0, 0, 0), descriptor) << "the same address on every call";
    // These include the direct neighbours of the handled messages, 2 and 8 around 3 to 7, and 99
    // and 101 around 100, so a range check that is off by one shows up.
    for (LONG message : {0, 1, 2, 8, 99, 101, -1, 1000}) {
        EXPECT_EQ(entry(message, 0, 0, 0), -1) << "message " << message;
    }
    // All arguments are zero here, so the messages that take a record must also accept a null one
    // and still answer 0.
    for (LONG message : {3, 4, 5, 6, 7}) {
        EXPECT_EQ(entry(message, 0, 0, 0), 0) << "message " << message;
    }
}

TEST(EntryPoint, StoresTheHostMenuAndNeverClearsIt) {
    const auto entry = PlugInEntry();
    const HMENU menu = reinterpret_cast<HMENU>(static_cast<uintptr_t>(0x4d30));
    const HWND window = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                        menu, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // A precondition for the rest: the window must give back this made-up handle, or the later
    // comparisons would say nothing about the entry function.
    ASSERT_EQ(GetMenu(window), menu);

    // A null record stores nothing; a later 5 or 7 is harmless.
    const HMENU before = StoredMenu();
    // Compared with the value from before and not with null, since an earlier call in the same
    // process may already have stored a menu.
    EXPECT_EQ(entry(4, 0, 0, 0), 0);
    EXPECT_EQ(entry(6, 0, 0, 0), 0);
    EXPECT_EQ(StoredMenu(), before);

    HostWindowRecord record = {0, window};
    EXPECT_EQ(entry(4, reinterpret_cast<LONG_PTR>(&record), 0, 0), 0);
    EXPECT_EQ(StoredMenu(), menu);
    EXPECT_EQ(entry(5, 0, 0, 0), 0);
    EXPECT_EQ(entry(7, 0, 0, 0), 0);
    EXPECT_EQ(StoredMenu(), menu) << "detaching keeps the handle";
    EXPECT_EQ(entry(6, 0, 0, 0), 0) << "null again: the stored menu stays";
    EXPECT_EQ(StoredMenu(), menu);
    DestroyWindow(window);
}

TEST(EntryPoint, KeepsTheModuleInstanceWhileAttached) {
    const HMODULE module = PlugInModule();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(ModuleInstance, module);
    for (DWORD reason : {DLL_THREAD_ATTACH, DLL_THREAD_DETACH}) {
        EXPECT_TRUE(DllMain(module, reason, nullptr));
        EXPECT_EQ(ModuleInstance, module);
    }
    // The instance is cleared by the process detach alone. The attach that follows is needed as
    // well as tested: it puts the instance back for the tests that run later in this process.
    EXPECT_TRUE(DllMain(module, DLL_PROCESS_DETACH, nullptr));
    EXPECT_EQ(ModuleInstance, nullptr);
    EXPECT_TRUE(DllMain(module, DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(ModuleInstance, module);
}

TEST(ToolTable, DescriptorWords) {
    const PlugInDescriptor* d = Descriptor();
    EXPECT_EQ(d->size, sizeof(PlugInDescriptor));
    EXPECT_EQ(d->zero4, 0u);
    EXPECT_EQ(d->version, 0x04050149u);
    EXPECT_EQ(d->version2, 0x04050149u);
    // The words are joined by OR, so the result is zero only if each of them is zero.
    EXPECT_EQ(d->zero20 | d->zero24 | d->zero32, 0u);
    EXPECT_EQ(d->nameStringId, 5u);
    EXPECT_EQ(d->bitmapId, 5u);
    EXPECT_EQ(d->toolCount, 3u);
    // Compares addresses: the descriptor must point at the table itself, not at a copy with equal
    // rows.
    EXPECT_EQ(d->tools, ToolTable);
}

TEST(ToolTable, RowWords) {
    struct Row {
        ProcessFunction process;
        const char* item;
        uint32_t descriptionId;
        uint32_t toolId;
    };
    // Neither id follows the row order: tool ids fall from 319 to 317 while the index rises, and
    // the descriptions run 101, 100, 102. Reordering rows therefore means moving whole rows, and
    // toolIndex must still equal the position.
    const Row expected[] = {
        {ProcessSimpleTool, "Simple...", 101, 319},
        {ProcessFmTool, "FM...", 100, 318},
        {ProcessToneTool, "DTMF/MF Tones...", 102, 317},
    };
    const ToolEntry* rows = Descriptor()->tools;
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].item);
        EXPECT_EQ(rows[i].kind, 8u);
        EXPECT_EQ(rows[i].process, expected[i].process);
        EXPECT_EQ(rows[i].group, 102u);
        EXPECT_STREQ(rows[i].groupText, "Synthesis");
        // The comparison above checks the characters, this one the pointer: all rows must share
        // one string.
        EXPECT_EQ(rows[i].groupText, rows[0].groupText) << "one shared group text";
        EXPECT_STREQ(rows[i].itemText, expected[i].item);
        EXPECT_EQ(rows[i].toolIndex, i);
        EXPECT_EQ(rows[i].descriptionId, expected[i].descriptionId);
        EXPECT_EQ(rows[i].toolId, expected[i].toolId);
        EXPECT_EQ(rows[i].zero[0] | rows[i].zero[1] | rows[i].zero[2], 0u);
    }
}

TEST(Resources, StringTableTexts) {
    const struct {
        UINT id;
        const char* text;
    } strings[] = {
        {5, "Corvane Synthesis Plug-In"},
        {100, "Generates multi-operator (additive) frequency modulated waveforms."},
        {101, "Generates simple waveforms."},
        {102, "Generates DTMF or MF compliant telephone dial tones."},
        {103, "&Frequency (0.01 to %s Hz):"},
        {104, "&Frequency (0.00 to %s Hz):"},
    };
    for (const auto& s : strings) {
        // The buffer is zeroed so that a missing string compares as empty text. LoadStringA
        // returns the length without the terminator, hence strlen below; the %s in 103 and 104 is
        // still unformatted at this point.
        char buffer[256] = {};
        const int length = LoadStringA(PlugInModule(), s.id, buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer), s.text) << "string " << s.id;
        EXPECT_EQ(length, static_cast<int>(std::strlen(s.text)));
    }
}

TEST(Resources, TemplatesAndPicturesArePresent) {
    for (int id : {101, 102}) {
        // FindResourceA only locates an entry by id and type, so this proves that the templates
        // exist and says nothing about their controls.
        EXPECT_NE(FindResourceA(PlugInModule(), MAKEINTRESOURCEA(id), RT_DIALOG), nullptr)
            << "dialog " << id;
    }
    EXPECT_NE(FindResourceA(PlugInModule(), MAKEINTRESOURCEA(5), RT_BITMAP), nullptr);
    EXPECT_NE(FindResourceA(PlugInModule(), MAKEINTRESOURCEA(1), RT_VERSION), nullptr);
}

} // namespace
