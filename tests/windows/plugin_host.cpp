// Loads CVNSYN32.DLL as the sound editor does (LoadLibrary, with the two host
// libraries beside it) and checks what the editor relies on by raw byte
// offsets: the export, the descriptor and the tool table, the entry-point
// messages, the string table, the version block and bitmap 5. A console
// program: it needs no display.
#include <windows.h>

#include "host/plugin_entry.h"
#include "tests/windows/wine_check.h"

#include <cstdint>
#include <cstring>

namespace {

const WORD kUsEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US); // 0x0409

// The copy goes through memcpy, so base plus offset needs no particular alignment. Nothing is
// range-checked here: the caller must know that the four bytes at offset are readable.
uint32_t Word(const void* base, size_t offset) {
    uint32_t value;
    std::memcpy(&value, static_cast<const uint8_t*>(base) + offset, sizeof value);
    return value;
}

// Half-open address range of a loaded module: first belongs to it, end is the first address past
// it.
struct Image {
    uintptr_t first;
    uintptr_t end;
};

// A module handle is the address at which the image is mapped, so the DOS header sits at that
// address and its e_lfanew gives the distance to the NT headers. The 32-bit header type ties this
// program to a 32-bit build.
const IMAGE_NT_HEADERS32* NtHeaders(HMODULE module) {
    const auto* base = reinterpret_cast<const uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
}

// SizeOfImage covers the headers and all sections as mapped, so code pointers and data pointers of
// the module both fall in this one range.
Image ImageOf(HMODULE module) {
    const uintptr_t first = reinterpret_cast<uintptr_t>(module);
    return {first, first + NtHeaders(module)->OptionalHeader.SizeOfImage};
}

// Tests only the starting address, not the length of what lies there. With an image at 0x10000000
// of size 0x8000, 0x10007FFF is inside and 0x10008000 is not; a null pointer fails as well.
bool Inside(const Image& image, uint32_t address) {
    return address >= image.first && address < image.end;
}

// Turns a 32-bit word read from the module back into a pointer. It serves as the base for Word as
// much as for real text.
const char* Text(uint32_t address) {
    return reinterpret_cast<const char*>(address);
}

// The export directory names exactly one function, CorvanePlugIn, undecorated.
void CheckExports(HMODULE module) {
    wine_check::Context("%s", "exports");
    const auto* base = reinterpret_cast<const uint8_t*>(module);
    const IMAGE_DATA_DIRECTORY& directory =
        NtHeaders(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    // Without an export table the address is 0, and going on would read the module's own DOS
    // header as an export directory.
    if (!CHECK(directory.VirtualAddress != 0)) {
        return;
    }
    const auto* exports =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    // The first count is of exported addresses, the second of names. Requiring 1 for both also
    // rules out a second function exported by ordinal alone.
    CHECK_EQ(exports->NumberOfFunctions, 1);
    CHECK_EQ(exports->NumberOfNames, 1);
    // AddressOfNames leads to an array of offsets, not pointers, so each entry needs the module
    // base added again before it can be read as text.
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    CHECK_TEXT(reinterpret_cast<const char*>(base + names[0]), "CorvanePlugIn");

    CHECK(GetProcAddress(module, "CorvanePlugIn") != nullptr);
    // GetProcAddress matches the whole name, so the stdcall forms, where @16 stands for four
    // 4-byte arguments, must find nothing.
    CHECK(GetProcAddress(module, "CorvanePlugIn@16") == nullptr);
    CHECK(GetProcAddress(module, "_CorvanePlugIn@16") == nullptr);
    CHECK(GetProcAddress(module, "DllMain") == nullptr);
}

// The 48-byte descriptor of message 100, word by word.
void CheckDescriptor(const Image& image, PlugInEntryFunction entry) {
    wine_check::Context("%s", "descriptor");
    const uint32_t descriptor = static_cast<uint32_t>(entry(100, 0, 0, 0));
    // Every Word below dereferences this address, so a result outside the image ends the check
    // here.
    if (!CHECK(Inside(image, descriptor))) {
        return;
    }
    // Asking again must give the same address: the descriptor stays in one place, and
    // CheckToolTable fetches it anew with the same message.
    CHECK_EQ(static_cast<uint32_t>(entry(100, 0, 0, 0)), descriptor);
    const void* d = Text(descriptor);
    // The first word holds the descriptor's own size: 12 words of 4 bytes.
    CHECK_EQ(Word(d, 0), 48);
    CHECK_EQ(Word(d, 4), 0);
    for (size_t i = 8; i < 12; ++i) {
        const char c = Text(descriptor)[i];
        CHECK(c >= 0x20 && c < 0x7F); // the build tag: four characters
    }
    // The low half, 0x0149, is 329, and the upper bytes are 4 and 5: the same numbers
    // CheckVersionBlock expects in the file version.
    CHECK_EQ(Word(d, 12), 0x04050149);
    CHECK_EQ(Word(d, 16), 0x04050149);
    CHECK_EQ(Word(d, 20), 0);
    CHECK_EQ(Word(d, 24), 0);
    CHECK_EQ(Word(d, 28), 5);
    CHECK_EQ(Word(d, 32), 0);
    CHECK_EQ(Word(d, 36), 5);
    // The number of rows in the table that the next word points to; CheckToolTable walks exactly
    // these three.
    CHECK_EQ(Word(d, 40), 3);
    CHECK(Inside(image, Word(d, 44)));
}

// The three 44-byte rows of the tool table, every word.
void CheckToolTable(const Image& image, PlugInEntryFunction entry) {
    wine_check::Context("%s", "tool table");
    const uint32_t descriptor = static_cast<uint32_t>(entry(100, 0, 0, 0));
    // The order of the two tests matters: the table address is read from the descriptor only once
    // the descriptor is known to lie in the image.
    if (!Inside(image, descriptor) || !Inside(image, Word(Text(descriptor), 44))) {
        // A negated string literal is false, so this check fails on purpose and carries its
        // message in the expression.
        CHECK(!"no tool table to check");
        return;
    }
    const uint32_t table = Word(Text(descriptor), 44);
    struct Row {
        const char* item;
        uint32_t descriptionId;
        uint32_t toolId;
    };
    // The order is part of the check: row 0 must be Simple, row 1 FM and row 2 DTMF/MF.
    const Row rows[3] = {
        {"Simple...", 101, 319}, {"FM...", 100, 318}, {"DTMF/MF Tones...", 102, 317}};
    // Row 0's pointer is the reference for all rows. Comparing addresses is stricter than
    // comparing text: a second copy of the same word would fail.
    const uint32_t groupText = Word(Text(table), 12);
    uint32_t processes[3] = {};
    for (uint32_t r = 0; r < 3; ++r) {
        wine_check::Context("tool row %u", r);
        // Rows follow each other without gaps, so row 2 starts at byte 88 and its process function
        // is the word at byte 92 of the table.
        const void* row = Text(table + 44 * r);
        CHECK_EQ(Word(row, 0), 8);
        processes[r] = Word(row, 4);
        CHECK(processes[r] != 0);
        CHECK(Inside(image, processes[r]));
        CHECK_EQ(Word(row, 8), 102);
        CHECK_EQ(Word(row, 12), groupText); // one shared "Synthesis"
        CHECK(Inside(image, Word(row, 12)) && Inside(image, Word(row, 16)));
        CHECK_TEXT(Text(Word(row, 12)), "Synthesis");
        CHECK_TEXT(Text(Word(row, 16)), rows[r].item);
        // Word 20 repeats the row's own index, so moving a row means changing this word too.
        CHECK_EQ(Word(row, 20), r);
        CHECK_EQ(Word(row, 24), rows[r].descriptionId);
        CHECK_EQ(Word(row, 28), rows[r].toolId);
        CHECK_EQ(Word(row, 32), 0);
        CHECK_EQ(Word(row, 36), 0);
        CHECK_EQ(Word(row, 40), 0);
    }
    CHECK(processes[0] != processes[1] && processes[1] != processes[2] &&
          processes[0] != processes[2]);
}

// Messages 3 to 7 answer 0 and the other numbers tried answer -1. Message 100 is left out of the
// list because its result is an address. In this first pass all arguments are 0, so 4 and 6 must
// also cope with a null record.
void CheckMessages(PlugInEntryFunction entry) {
    wine_check::Context("%s", "messages");
    const struct {
        int32_t message;
        int32_t result;
    } cases[] = {{0, -1}, {1, -1}, {2, -1}, {3, 0},   {4, 0},    {5, 0},
                 {6, 0},  {7, 0},  {8, -1}, {99, -1}, {101, -1}, {-1, -1}};
    for (const auto& c : cases) {
        wine_check::Context("message %d", c.message);
        CHECK_EQ(entry(c.message, 0, 0, 0), c.result);
    }
    // Messages 4 and 6 read the window at offset 4 of the host's record; one
    // without a menu stores none, and 5 and 7 still answer 0.
    wine_check::Context("%s", "messages 4 to 7 with a record");
    // All zero, so the window handle at offset 4 is null and there is no menu to work on.
    uint32_t record[8] = {};
    CHECK_EQ(entry(4, static_cast<int32_t>(reinterpret_cast<uintptr_t>(record)), 0, 0), 0);
    CHECK_EQ(entry(6, static_cast<int32_t>(reinterpret_cast<uintptr_t>(record)), 0, 0), 0);
    CHECK_EQ(entry(5, 0, 0, 0), 0);
    CHECK_EQ(entry(7, 0, 0, 0), 0);
    // The reserved arguments are never read.
    CHECK_EQ(entry(3, 0, 0x7FFFFFFF, -1), 0);
}

void CheckStrings(HMODULE module) {
    wine_check::Context("%s", "strings");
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
    // For the block lookup at the end of the loop, id 5 gives 5 / 16 + 1 = block 1, and ids 100 to
    // 104 give block 7, which holds 96 to 111.
    for (const auto& s : strings) {
        wine_check::Context("string %u", s.id);
        char buffer[256] = {};
        // LoadStringA returns the length without the terminator, or 0 for a missing string, so it
        // can be compared with strlen directly.
        CHECK_EQ(LoadStringA(module, s.id, buffer, sizeof buffer), std::strlen(s.text));
        CHECK_TEXT(buffer, s.text);
        // String tables are stored in blocks of 16 ids, block n holding ids 16(n-1)..
        CHECK(FindResourceExA(module, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(s.id / 16 + 1),
                              kUsEnglish) != nullptr);
    }
    char buffer[16] = {};
    // Id 6 shares block 1 with id 5, so the block exists but this slot must be empty.
    CHECK_EQ(LoadStringA(module, 6, buffer, sizeof buffer), 0);
}

// Looks up one named string for language 0409 and code page 04E4, the pair that the Translation
// entry must also name. The result points into block and lives only as long as it does; a missing
// key gives nullptr.
const char* VersionString(const void* block, const char* key) {
    char path[96];
    std::snprintf(path, sizeof path, "\\StringFileInfo\\040904E4\\%s", key);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block, path, &value, &length) || value == nullptr) {
        return nullptr;
    }
    return static_cast<const char*>(value);
}

void CheckVersionBlock(HMODULE module) {
    wine_check::Context("%s", "version block");
    char fileName[MAX_PATH] = {};
    // The path comes from the loaded module, so the version data is read from the very file under
    // test.
    CHECK(GetModuleFileNameA(module, fileName, sizeof fileName) > 0);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(fileName, &handle);
    if (!CHECK(size > 0)) {
        return;
    }
    static uint8_t block[8192];
    // The size is compared first, because the second call is told it may write size bytes into the
    // buffer.
    if (!CHECK(size <= sizeof block) || !CHECK(GetFileVersionInfoA(fileName, 0, size, block))) {
        return;
    }
    CHECK(FindResourceExA(module, MAKEINTRESOURCEA(16), MAKEINTRESOURCEA(1), kUsEnglish) !=
          nullptr);

    void* value = nullptr;
    UINT length = 0;
    if (CHECK(VerQueryValueA(block, "\\", &value, &length)) &&
        CHECK(length == sizeof(VS_FIXEDFILEINFO))) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        CHECK_EQ(fixed->dwSignature, 0xFEEF04BD);
        // Each version word packs two 16-bit numbers, the more significant in the upper half.
        CHECK_EQ(fixed->dwFileVersionMS, 0x00040005); // 4.5
        CHECK_EQ(fixed->dwFileVersionLS, 0x00000149); // 0.329
        CHECK_EQ(fixed->dwProductVersionMS, 0x00040005);
        CHECK_EQ(fixed->dwProductVersionLS, 0x00000149);
        CHECK_EQ(fixed->dwFileFlagsMask, 0x30003F);
        CHECK_EQ(fixed->dwFileFlags, 0);
        CHECK_EQ(fixed->dwFileOS, 0x40004);
        CHECK_EQ(fixed->dwFileType, 2);
        CHECK_EQ(fixed->dwFileSubtype, 0);
        CHECK_EQ(fixed->dwFileDateMS, 0);
        CHECK_EQ(fixed->dwFileDateLS, 0);
    }
    // Four bytes are a single language and code page pair, so exactly one translation is allowed.
    if (CHECK(VerQueryValueA(block, "\\VarFileInfo\\Translation", &value, &length)) &&
        CHECK_EQ(length, 4)) {
        const auto* translation = static_cast<const WORD*>(value);
        CHECK_EQ(translation[0], 0x0409);
        CHECK_EQ(translation[1], 0x04E4);
    }
    CHECK_TEXT(VersionString(block, "CompanyName"), "Ostrel, Inc.");
    CHECK_TEXT(VersionString(block, "FileDescription"), "Corvane Synthesis Plug-In");
    CHECK_TEXT(VersionString(block, "InternalName"), "CVNSYN32.DLL");
    CHECK_TEXT(VersionString(block, "OriginalFilename"), "CVNSYN32.DLL");
    CHECK_TEXT(VersionString(block, "ProductName"), "Corvane");
    // Only the two fragments are required and the text around them is free, but ProductVersion
    // must then repeat the whole string.
    const char* fileVersion = VersionString(block, "FileVersion");
    CHECK(fileVersion != nullptr && std::strstr(fileVersion, "4.5e") != nullptr &&
          std::strstr(fileVersion, "329") != nullptr);
    if (fileVersion != nullptr) {
        CHECK_TEXT(VersionString(block, "ProductVersion"), fileVersion);
    }
    const char* copyright = VersionString(block, "LegalCopyright");
    CHECK(copyright != nullptr && copyright[0] != '\0');
}

// Bitmap 5: 37 x 55, 4 bits per pixel, the standard 16 colours; light grey
// everywhere but the three tool pictures, each in the leftmost 16 columns of
// its band of rows, filling the band from its first row to its last, drawn in
// black, dark grey and white.
void CheckBitmap(HMODULE module) {
    wine_check::Context("%s", "bitmap 5");
    HRSRC found = FindResourceExA(module, MAKEINTRESOURCEA(2), MAKEINTRESOURCEA(5), kUsEnglish);
    if (!CHECK(found != nullptr)) {
        return;
    }
    const DWORD size = SizeofResource(module, found);
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    constexpr int kWidth = 37;
    constexpr int kHeight = 55;
    // Rows are padded to whole 32-bit units: 37 * 4 = 148 bits, (148 + 31) / 32 = 5 units, 5 * 4 =
    // 20 bytes. The integer division must come before the last multiplication.
    constexpr uint32_t kStride = (kWidth * 4 + 31) / 32 * 4; // 20 bytes per row
    // A bitmap resource has no file header; it starts with the 40-byte info header, then 64 bytes
    // of palette and 20 * 55 = 1100 bytes of pixels, so at least 1204 bytes.
    if (!CHECK(data != nullptr) || !CHECK(size >= 40 + 16 * 4 + kStride * kHeight)) {
        return;
    }
    BITMAPINFOHEADER header;
    std::memcpy(&header, data, sizeof header);
    CHECK_EQ(header.biSize, 40);
    CHECK_EQ(header.biWidth, kWidth);
    CHECK_EQ(header.biHeight, kHeight); // bottom-up
    CHECK_EQ(header.biPlanes, 1);
    CHECK_EQ(header.biBitCount, 4);
    CHECK_EQ(header.biCompression, BI_RGB);
    // At 4 bits per pixel, 0 means the full palette of 16, so both values describe the same
    // layout.
    CHECK(header.biClrUsed == 0 || header.biClrUsed == 16);
    // The palette and pixel offsets below hold only for this header size, depth and height.
    if (header.biSize != 40 || header.biBitCount != 4 || header.biHeight != kHeight) {
        return;
    }
    // RGB of each palette entry, in the standard order.
    const uint32_t palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                  0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    const uint8_t* colours = data + 40;
    for (int i = 0; i < 16; ++i) {
        // Each palette entry is stored as blue, green, red and a spare byte, so the red byte at
        // offset 2 moves to the top of the value.
        const uint32_t rgb =
            uint32_t{colours[4 * i + 2]} << 16 | uint32_t{colours[4 * i + 1]} << 8 | colours[4 * i];
        CHECK_EQ(rgb, palette[i]);
    }
    const uint8_t* bits = colours + 16 * 4;
    // Takes y from the top, although the bottom row is stored first: y = 0 reads stored row 54, at
    // byte 1080. Each byte holds two pixels, the left one in its high half.
    auto pixel = [&](int x, int y) {
        const uint8_t byte = bits[(kHeight - 1 - y) * kStride + x / 2];
        return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
    };
    constexpr int kLightGrey = 7;
    // Rows are counted from the top and both ends are included. Rows 0, 16, 17, 32 to 34 and 46 to
    // 54 belong to no band and must stay light grey.
    const struct {
        int first;
        int last;
    } bands[3] = {{1, 15}, {18, 31}, {35, 45}}; // sine, FM operators, telephone
    auto bandOf = [&](int y) {
        for (int b = 0; b < 3; ++b) {
            if (y >= bands[b].first && y <= bands[b].last) {
                return b;
            }
        }
        return -1;
    };
    int strayPixels = 0;
    int foreignColours = 0;
    bool used[3][16] = {};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int index = pixel(x, y);
            // Columns 16 to 36 count as outside a picture whatever the row, so anything drawn
            // there is a stray pixel.
            const int band = x < 16 ? bandOf(y) : -1;
            if (band < 0) {
                strayPixels += index != kLightGrey;
            } else {
                used[band][index] = true;
                // Light grey is allowed inside a band too, as the background of the picture; the
                // comparison adds 1 for any other index outside the four.
                foreignColours += index != 0 && index != 7 && index != 8 && index != 15;
            }
        }
    }
    CHECK_EQ(strayPixels, 0);
    CHECK_EQ(foreignColours, 0);
    for (int b = 0; b < 3; ++b) {
        wine_check::Context("picture %d", b);
        CHECK(used[b][0]);                // black
        CHECK(used[b][8] || used[b][15]); // and grey or white
        // A picture that is too short for its band, or shifted within it, leaves one of these two
        // rows entirely light grey. One that spills over shows up in strayPixels instead.
        const int edges[2] = {bands[b].first, bands[b].last};
        for (int y : edges) {
            bool drawn = false;
            for (int x = 0; x < 16; ++x) {
                drawn = drawn || pixel(x, y) != kLightGrey;
            }
            CHECK(drawn);
        }
    }

    wine_check::Context("%s", "LoadBitmap 5");
    HBITMAP bitmap = LoadBitmapA(module, MAKEINTRESOURCEA(5));
    if (CHECK(bitmap != nullptr)) {
        BITMAP info = {};
        // On success GetObjectA returns the number of bytes it stored, which is the size of the
        // whole BITMAP structure.
        CHECK_EQ(GetObjectA(bitmap, sizeof info, &info), sizeof info);
        CHECK_EQ(info.bmWidth, kWidth);
        CHECK_EQ(info.bmHeight, kHeight);
        // LoadBitmapA hands ownership of the bitmap to the caller.
        DeleteObject(bitmap);
    }
}

} // namespace

int main() {
    HMODULE module = LoadLibraryA("CVNSYN32.DLL");
    if (!CHECK(module != nullptr)) {
        std::printf("LoadLibrary(CVNSYN32.DLL) failed with error %lu\n", GetLastError());
        return wine_check::Summary();
    }
    const Image image = ImageOf(module);
    const auto entry = reinterpret_cast<PlugInEntryFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "CorvanePlugIn")));
    // Runs even when the entry point was not found, so that the export checks report it. The three
    // checks that call entry are then skipped, while the resource checks need only the module.
    CheckExports(module);
    if (entry != nullptr) {
        CheckDescriptor(image, entry);
        CheckToolTable(image, entry);
        CheckMessages(entry);
    }
    CheckStrings(module);
    CheckVersionBlock(module);
    CheckBitmap(module);

    wine_check::Context("%s", "unload");
    // This has to stay last: image, entry and every pointer into the module's tables and resources
    // are invalid once it is unloaded.
    CHECK(FreeLibrary(module));
    // A null handle shows that the single free dropped the last reference, so nothing done above
    // left the library loaded.
    CHECK(GetModuleHandleA("CVNSYN32.DLL") == nullptr); // unloaded after the last free
    return wine_check::Summary();
}
