// The plug-in's version block (resource 1 of type RT_VERSION), read as a host
// reads it: the fixed numbers (file version a.b.c.d) and the texts of the
// first string table ("FileDescription", "FileVersion", "LegalCopyright").
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace cli {

struct VersionBlock {
    uint16_t fileVersion[4] = {}; // major, minor, release, build
    std::map<std::string, std::string> texts;
};

// Reads `size` bytes of a compiled version block. "" on success, else why the
// bytes are not one (any length or offset outside them refuses the block).
std::string ReadVersionBlock(const unsigned char* bytes, size_t size, VersionBlock* block);

// The block of the loaded plug-in; throws CliError when it has none.
VersionBlock PlugInVersionBlock();

} // namespace cli
