// The entries of a compiled .res file as windres -O res writes it: a 32-byte
// empty entry, then for each resource DataSize, HeaderSize, type and name (an
// ordinal as 0xFFFF + id, or a UTF-16 name), padding to 4, DataVersion,
// MemoryFlags, LanguageId, Version, Characteristics, and the data padded to 4.
// Internal to the Win32 subset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace win32 {

// A resource type or name: an ordinal, or a text compared case-insensitively.
struct ResourceKey {
    bool isOrdinal = true;
    uint16_t ordinal = 0;
    std::string text;
};

struct ResourceEntry {
    ResourceKey type;
    ResourceKey name;
    uint16_t language = 0;
    const unsigned char* data = nullptr; // inside the file's bytes
    uint32_t size = 0;                   // bytes
};

// The resources of the file, in file order. Parsing stops at the first entry
// that does not fit in `size` bytes; the entries before it are kept.
std::vector<ResourceEntry> ParseResourceFile(const unsigned char* bytes, size_t size);

} // namespace win32
