/*
 * Checks bitmap loading, stock objects and message boxes. The bitmap test turns a compiled
 * resource file, read into memory, into a module and then asks which module and id a loaded bitmap
 * came from. The message box test captures stderr, since the box's words land there and the answer
 * comes back at once.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "win32/native.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

HMODULE PlugInResources() {
    // Static, so the file is read once and each later call hands over the same pointer and size.
    static const std::vector<unsigned char> bytes = [] {
        std::ifstream file(CVN_PLUGIN_RES_FILE, std::ios::binary);
        return std::vector<unsigned char>{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    }();
    return Win32ResourceModule(bytes.data(), bytes.size());
}

TEST(LoadBitmapA, RemembersTheModuleAndIdOfEachLoadedBitmap) {
    HMODULE module = PlugInResources();
    HBITMAP picture = LoadBitmapA(module, MAKEINTRESOURCEA(5));
    ASSERT_NE(picture, nullptr);
    HBITMAP again = LoadBitmapA(module, MAKEINTRESOURCEA(5));
    EXPECT_NE(again, picture) << "each load is a bitmap of its own";
    HMODULE from = nullptr;
    UINT id = 0;
    ASSERT_TRUE(Win32BitmapResource(picture, &from, &id));
    EXPECT_EQ(from, module);
    EXPECT_EQ(id, 5u);
    EXPECT_EQ(LoadBitmapA(module, MAKEINTRESOURCEA(9999)), nullptr);
    // The address of a local is no handle that a load returned, so the lookup has to refuse it.
    EXPECT_FALSE(Win32BitmapResource(reinterpret_cast<HBITMAP>(&id), &from, &id));
    EXPECT_TRUE(DeleteObject(picture));
}

TEST(GdiStockObjects, AreDistinctAndNotNull) {
    std::vector<HGDIOBJ> seen;
    for (int object : {0, 4, 5, 7, 13, DEFAULT_GUI_FONT}) {
        HGDIOBJ handle = GetStockObject(object);
        ASSERT_NE(handle, nullptr);
        for (HGDIOBJ other : seen) {
            EXPECT_NE(handle, other);
        }
        seen.push_back(handle);
        EXPECT_EQ(GetStockObject(object), handle);
    }
}

TEST(MessageBoxA, WritesCaptionAndTextOnStderrAndAnswersOk) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "No room left.", "Corvane", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "Plain.", nullptr, MB_OK), IDOK);
    // Where the caption is null, "Error" stands in for it.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Corvane: No room left.\nError: Plain.\n");
}

} // namespace
