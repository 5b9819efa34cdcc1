#include "cli/host/version_block.h"

#include "cli/cli_error.h"
#include "cli/host/plugin_host.h"

#include <cstring>
#include <vector>

namespace cli {

namespace {

constexpr uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr size_t kFixedInfoBytes = 52;
constexpr size_t kHeaderBytes = 6; // length, value length, type: three 16-bit words
// Blocks nest: root, StringFileInfo, a string table, its values.
constexpr int kMaxDepth = 4;

uint16_t Word(const unsigned char* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}
uint32_t DoubleWord(const unsigned char* at) {
    return static_cast<uint32_t>(Word(at)) | (static_cast<uint32_t>(Word(at + 2)) << 16);
}
size_t Aligned(size_t offset) {
    return (offset + 3) & ~static_cast<size_t>(3);
}

// One node: its key, its value's bytes and its children's range, all within
// [start, start + length) of the block.
struct Node {
    std::string key;
    size_t valueStart = 0;
    size_t valueBytes = 0;
    bool textValue = false;
    size_t childrenStart = 0;
    size_t end = 0;
};

// UTF-16 text up to its NUL, within [start, limit); characters beyond 0x7F
// become '?'. False when no NUL is found (*text holds what was there).
bool ReadText(const unsigned char* bytes, size_t start, size_t limit, std::string* text,
              size_t* after) {
    text->clear();
    for (size_t at = start; at + 2 <= limit; at += 2) {
        const uint16_t unit = Word(bytes + at);
        if (unit == 0) {
            *after = at + 2;
            return true;
        }
        *text += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return false;
}

bool ReadNode(const unsigned char* bytes, size_t start, size_t limit, Node* node) {
    if (start > limit || limit - start < kHeaderBytes) {
        return false;
    }
    const size_t length = Word(bytes + start);
    const size_t valueLength = Word(bytes + start + 2);
    node->textValue = Word(bytes + start + 4) == 1;
    if (length < kHeaderBytes || length > limit - start) {
        return false;
    }
    node->end = start + length;
    size_t after = 0;
    if (!ReadText(bytes, start + kHeaderBytes, node->end, &node->key, &after)) {
        return false;
    }
    node->valueStart = Aligned(after);
    // A text value's length counts 16-bit characters, a binary one bytes.
    node->valueBytes = node->textValue ? valueLength * 2 : valueLength;
    if (node->valueStart > node->end || node->valueBytes > node->end - node->valueStart) {
        return false;
    }
    node->childrenStart = Aligned(node->valueStart + node->valueBytes);
    return true;
}

std::string ReadChildren(const unsigned char* bytes, const Node& parent, int depth,
                         VersionBlock* block) {
    if (depth > kMaxDepth) {
        return "the version block nests too deep";
    }
    for (size_t at = parent.childrenStart; at < parent.end;) {
        Node child;
        if (!ReadNode(bytes, at, parent.end, &child)) {
            return "the version block has a node outside its bounds";
        }
        if (depth == 3 && child.textValue) {
            // The text ends at its NUL or with its value, whichever comes first.
            std::string value;
            size_t after = 0;
            ReadText(bytes, child.valueStart, child.valueStart + child.valueBytes, &value, &after);
            block->texts.emplace(child.key, value);
        } else if (depth < 3) {
            const std::string error = ReadChildren(bytes, child, depth + 1, block);
            if (!error.empty()) {
                return error;
            }
        }
        at = Aligned(child.end);
    }
    return "";
}

} // namespace

std::string ReadVersionBlock(const unsigned char* bytes, size_t size, VersionBlock* block) {
    Node root;
    if (!ReadNode(bytes, 0, size, &root) || root.key != "VS_VERSION_INFO") {
        return "not a version block";
    }
    VersionBlock read;
    if (root.valueBytes < kFixedInfoBytes ||
        DoubleWord(bytes + root.valueStart) != kFixedInfoSignature) {
        return "the version block has no fixed file information";
    }
    const uint32_t high = DoubleWord(bytes + root.valueStart + 8);
    const uint32_t low = DoubleWord(bytes + root.valueStart + 12);
    read.fileVersion[0] = static_cast<uint16_t>(high >> 16);
    read.fileVersion[1] = static_cast<uint16_t>(high & 0xFFFFu);
    read.fileVersion[2] = static_cast<uint16_t>(low >> 16);
    read.fileVersion[3] = static_cast<uint16_t>(low & 0xFFFFu);
    const std::string error = ReadChildren(bytes, root, 1, &read);
    if (!error.empty()) {
        return error;
    }
    *block = std::move(read);
    return "";
}

VersionBlock PlugInVersionBlock() {
    const PlugIn& plugIn = LoadPlugIn();
    const HRSRC resource = FindResourceA(plugIn.module, MAKEINTRESOURCEA(1), RT_VERSION);
    const HGLOBAL data = resource != nullptr ? LoadResource(plugIn.module, resource) : nullptr;
    const void* bytes = data != nullptr ? LockResource(data) : nullptr;
    if (bytes == nullptr) {
        throw CliError{"the plug-in has no version block"};
    }
    VersionBlock block;
    const std::string error = ReadVersionBlock(static_cast<const unsigned char*>(bytes),
                                               SizeofResource(plugIn.module, resource), &block);
    if (!error.empty()) {
        throw CliError{"the plug-in's version block: " + error};
    }
    return block;
}

} // namespace cli
