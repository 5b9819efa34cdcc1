/*
 * Walks a compiled resource file from front to back and returns one record for each resource it
 * keeps. For every entry ParseResourceFile checks the two sizes against the bytes left, lets
 * ReadKey step a shared offset over type and name, then takes language and data. The records point
 * into the caller's bytes, so those must outlive the result.
 */
#include "win32/resource_file.h"

#include "win32/ansi_text.h"

namespace win32 {

namespace {

uint32_t ReadDword(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadWord(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Reads a type or name at `offset` within the header [0, end); advances offset.
bool ReadKey(const unsigned char* header, size_t end, size_t& offset, ResourceKey& key) {
    if (offset + 2 > end) {
        return false;
    }
    if (ReadWord(header + offset) == 0xFFFF) {
        if (offset + 4 > end) {
            return false;
        }
        key.isOrdinal = true;
        key.ordinal = ReadWord(header + offset + 2);
        offset += 4;
        return true;
    }
    size_t count = 0;
    while (true) {
        // The bound takes in the unit about to be read, so a name without its terminating zero
        // fails here instead of running past the header.
        if (offset + 2 * count + 2 > end) {
            return false;
        }
        if (ReadWord(header + offset + 2 * count) == 0) {
            break;
        }
        ++count;
    }
    key.isOrdinal = false;
    key.text = AnsiFromUtf16Bytes(header + offset, count);
    offset += 2 * count + 2;
    return true;
}

} // namespace

std::vector<ResourceEntry> ParseResourceFile(const unsigned char* bytes, size_t size) {
    std::vector<ResourceEntry> entries;
    size_t position = 0;
    while (bytes != nullptr && position + 8 <= size) {
        const unsigned char* entry = bytes + position;
        const uint32_t dataSize = ReadDword(entry);
        const uint32_t headerSize = ReadDword(entry + 4);
        // The order matters: once headerSize is known to fit, the second subtraction cannot wrap
        // below zero.
        if (headerSize < 8 || headerSize > size - position ||
            dataSize > size - position - headerSize) {
            break;
        }
        ResourceEntry resource;
        size_t offset = 8;
        if (!ReadKey(entry, headerSize, offset, resource.type) ||
            !ReadKey(entry, headerSize, offset, resource.name)) {
            break;
        }
        // Padding counts from the start of the entry: a key ending at 18 moves on to 20, one
        // ending at 16 stays.
        offset = (offset + 3) & ~size_t{3};
        // DataVersion (4), MemoryFlags (2), LanguageId (2), Version, Characteristics.
        if (offset + 8 > headerSize) {
            break;
        }
        resource.language = ReadWord(entry + offset + 6);
        resource.data = entry + headerSize;
        resource.size = dataSize;
        // The leading empty entry has type 0 and no data.
        if (!(resource.type.isOrdinal && resource.type.ordinal == 0 && dataSize == 0)) {
            entries.push_back(resource);
        }
        // Header 32 and data 5 give 37, rounded up to 40.
        position += (static_cast<size_t>(headerSize) + dataSize + 3) & ~size_t{3};
    }
    return entries;
}

} // namespace win32
