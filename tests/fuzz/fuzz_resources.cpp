// The Win32 subset's reader of compiled resources on any bytes: the entries of
// a .res file stay inside it, and every dialog template and version block
// among them is read (or refused) without reading outside its own bytes.
#include "cli/host/version_block.h"
#include "fuzz/fuzz_check.h"
#include "win32/dialog_template.h"
#include "win32/resource_file.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr uint16_t kDialogType = 5;
constexpr uint16_t kVersionType = 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly `size` bytes, so that the sanitizer sees any read past it.
    std::vector<unsigned char> bytes(data, data + size);
    const unsigned char* begin = bytes.data();
    for (const win32::ResourceEntry& entry : win32::ParseResourceFile(begin, bytes.size())) {
        FUZZ_CHECK(entry.data >= begin && entry.size <= bytes.size() &&
                   static_cast<size_t>(entry.data - begin) <= bytes.size() - entry.size);
        // Each resource on its own, as LoadResource hands it over.
        const std::vector<unsigned char> resource(entry.data, entry.data + entry.size);
        if (entry.type.isOrdinal && entry.type.ordinal == kDialogType) {
            win32::DialogTemplate dialog;
            if (win32::ParseDialogTemplate(resource.data(), resource.size(), dialog)) {
                // An item's creation data (a size word, then that many bytes) lies
                // within the template.
                const unsigned char* end = resource.data() + resource.size();
                for (const win32::DialogItem& item : dialog.items) {
                    if (item.creationData == nullptr) {
                        continue;
                    }
                    FUZZ_CHECK(item.creationData >= resource.data() &&
                               end - item.creationData >= 2);
                    uint16_t dataSize = 0;
                    std::memcpy(&dataSize, item.creationData, 2);
                    FUZZ_CHECK(end - item.creationData - 2 >= dataSize);
                }
            }
        } else if (entry.type.isOrdinal && entry.type.ordinal == kVersionType) {
            cli::VersionBlock block;
            cli::ReadVersionBlock(resource.data(), resource.size(), &block);
        }
    }
    // The bytes as one dialog template and as one version block, too.
    win32::DialogTemplate dialog;
    win32::ParseDialogTemplate(begin, bytes.size(), dialog);
    cli::VersionBlock block;
    cli::ReadVersionBlock(begin, bytes.size(), &block);
    return 0;
}
