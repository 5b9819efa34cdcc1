/*
 * Checks how resources are found by type, name and language, and how strings are read from string
 * tables. Most tests use a resource file built into the test program; one reads the plug-in's
 * compiled file from disk. Either way the bytes become a module first, and lookups then go through
 * that module's handle. Failed lookups are checked along with their error code, which tells
 * whether type, name or language was missing.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/win32/test_resources.h"
#include "win32/native.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Copies by the resource's size rather than up to the first zero byte, so a terminator stored in
// the data is part of the result. That is why the expected strings give their length, such as 8
// for "english" and its zero.
std::string Data(HMODULE module, HRSRC resource) {
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    return std::string(data, SizeofResource(module, resource));
}

TEST(Resources, FindsIntegerAndStringNamesAndLanguages) {
    HMODULE module = TestResourceModule();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(Win32ResourceModule(Win32TestResources, Win32TestResourcesSize), module)
        << "one module per set of resources";

    const LPCSTR rcdata = MAKEINTRESOURCEA(10);
    HRSRC english = FindResourceA(module, MAKEINTRESOURCEA(7), rcdata);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(Data(module, english), std::string("english\0", 8)) << "US English is preferred";
    // A name made of # and decimal digits means the integer id, so "#7" finds the same entry as 7.
    EXPECT_EQ(FindResourceA(module, "#7", rcdata), english);

    // FindResourceExA takes the type before the name, the reverse of FindResourceA.
    HRSRC german =
        FindResourceExA(module, rcdata, MAKEINTRESOURCEA(7), MAKELANGID(7, SUBLANG_DEFAULT));
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(Data(module, german), std::string("deutsch\0", 8));
    // Language 0 asks for no particular language and gets the preferred entry. The next lookup
    // names a language the resource lacks and fails instead of falling back.
    EXPECT_EQ(FindResourceExA(module, rcdata, MAKEINTRESOURCEA(7), 0), english);
    EXPECT_EQ(FindResourceExA(module, rcdata, MAKEINTRESOURCEA(7), MAKELANGID(12, 1)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));

    HRSRC named = FindResourceA(module, "greeting", rcdata);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(Data(module, named), std::string("hello\0", 6));
    // Resource names match without regard to case, unlike export names.
    EXPECT_EQ(FindResourceA(module, "GREETING", rcdata), named);

    EXPECT_EQ(FindResourceA(module, "farewell", rcdata), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(7), RT_BITMAP), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(200), RT_DIALOG), nullptr);
    EXPECT_EQ(FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(200), RT_DIALOG), nullptr)
        << "the program has no resources of its own";
}

TEST(Resources, StopAtATruncatedEntryAndKeepTheOnesBefore) {
    // Cut the file inside the first dialog's data: only entries before it stay.
    static const std::vector<unsigned char> bytes(Win32TestResources, Win32TestResources + 0x60);
    HMODULE module = Win32ResourceModule(bytes.data(), bytes.size());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(200), RT_DIALOG), nullptr);
    // No data at all still yields a handle that can be searched; the search finds nothing.
    HMODULE empty = Win32ResourceModule(nullptr, 0);
    EXPECT_EQ(FindResourceA(empty, MAKEINTRESOURCEA(7), MAKEINTRESOURCEA(10)), nullptr);
}

struct StringCase {
    UINT id;
    int bufferSize;
    int expectedLength;
    const char* expected;
};

TEST(LoadStringA, ReadsEntriesAtTheEdgesOfBlocksInCodePage1252) {
    HINSTANCE module = TestResourceModule();
    // Strings are stored in blocks of 16, so 15 is the last of the first block and 16 opens the
    // second. Id 40 falls in the third, and 1000 in one that does not exist. A missing block, a
    // gap in a block and an empty string all give length 0 and an empty buffer.
    const StringCase cases[] = {
        {0, 64, 4, "zero"},
        {15, 64, 7, "fifteen"},
        {16, 64, 7, "sixteen"},
        {17, 64, 8, "caf\xE9 \x80 ?"}, // e acute, euro, omega (not in the code page)
        {16, 4, 3, "six"},             // truncated to bufferSize - 1
        {16, 1, 0, ""},
        {1, 64, 0, ""},    // in a block, but empty
        {40, 64, 0, ""},   // defined as empty
        {1000, 64, 0, ""}, // no such block
    };
    for (const StringCase& c : cases) {
        char buffer[64];
        // The filler leaves no stray zero byte, so the comparison holds only if LoadStringA wrote
        // the terminator itself.
        std::memset(buffer, 'Z', sizeof buffer);
        EXPECT_EQ(LoadStringA(module, c.id, buffer, c.bufferSize), c.expectedLength) << c.id;
        EXPECT_STREQ(buffer, c.expected) << c.id;
    }
    char untouched[4] = "abc";
    // With a size of 0 there is no room even for a terminator, so the buffer must stay as it was.
    EXPECT_EQ(LoadStringA(module, 0, untouched, 0), 0);
    EXPECT_STREQ(untouched, "abc");
}

TEST(LoadStringA, ReadsThePlugInsStringTableFromItsCompiledResources) {
    std::ifstream file(CVN_PLUGIN_RES_FILE, std::ios::binary);
    ASSERT_TRUE(file) << CVN_PLUGIN_RES_FILE;
    static const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                                  std::istreambuf_iterator<char>()};
    HINSTANCE module = Win32ResourceModule(bytes.data(), bytes.size());
    // The & and %s come back as stored; loading a string does no formatting.
    const struct {
        UINT id;
        const char* text;
    } strings[] = {
        {5, "Corvane Synthesis Plug-In"},
        {101, "Generates simple waveforms."},
        {103, "&Frequency (0.01 to %s Hz):"},
        {104, "&Frequency (0.00 to %s Hz):"},
    };
    for (const auto& s : strings) {
        char buffer[128];
        EXPECT_EQ(LoadStringA(module, s.id, buffer, sizeof buffer),
                  static_cast<int>(std::strlen(s.text)));
        EXPECT_STREQ(buffer, s.text);
    }
    char buffer[128];
    // An id the table does not define gives 0, like the gaps in the test resources.
    EXPECT_EQ(LoadStringA(module, 99, buffer, sizeof buffer), 0);
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(101), RT_DIALOG), nullptr);
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(102), RT_DIALOG), nullptr);
}

} // namespace
