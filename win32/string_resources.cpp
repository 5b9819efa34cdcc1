// LoadStringA: string id n lives in the RT_STRING block n / 16 + 1, as entry
// n % 16 of its sixteen counted UTF-16 strings (a WORD length, then the units).
// The text is converted to code page 1252.
#include <windows.h>

#include "win32/ansi_text.h"

#include <cstdint>

extern "C" int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) {
        return 0; // the A form has no read-only pointer to hand back
    }
    buffer[0] = '\0';
    HRSRC block = FindResourceA(instance, MAKEINTRESOURCEA((id >> 4) + 1), RT_STRING);
    if (block == nullptr) {
        return 0;
    }
    const auto* data =
        static_cast<const unsigned char*>(LockResource(LoadResource(instance, block)));
    const DWORD size = SizeofResource(instance, block);
    DWORD offset = 0;
    for (UINT index = 0;; ++index) {
        if (offset + 2 > size) {
            return 0;
        }
        const uint32_t length = static_cast<uint32_t>(data[offset] | data[offset + 1] << 8);
        offset += 2;
        if (length > (size - offset) / 2) {
            return 0;
        }
        if (index == (id & 15)) {
            const int count = static_cast<int>(length) < bufferSize - 1 ? static_cast<int>(length)
                                                                        : bufferSize - 1;
            for (int i = 0; i < count; ++i) {
                const uint16_t unit =
                    static_cast<uint16_t>(data[offset + 2 * i] | data[offset + 2 * i + 1] << 8);
                buffer[i] = win32::AnsiFromUtf16Unit(unit);
            }
            buffer[count] = '\0';
            return count;
        }
        offset += 2 * length;
    }
}
