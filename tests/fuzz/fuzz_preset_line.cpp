// The preset store's line parser on any bytes: the first byte picks the tool
// whose record the line is read into. A refused line leaves the record as it
// was; an accepted one writes nothing outside the record and reads back the
// same after being written again.
#include "fuzz/fuzz_check.h"
#include "standin/presets/preset_store.h"
#include "tools/dtmf/tone_ids.h"
#include "tools/fm/fm_ids.h"
#include "tools/simple/simple_ids.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const standin::PresetGroup groups[] = {{"cvnsyn", kSimpleFieldFormat, 20},
                                           {"cvnsyn", kToneFieldFormat, 111},
                                           {"cvnsyn", kFmFieldFormat, 348}};
    const standin::PresetGroup& group = groups[data[0] % 3];
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);

    constexpr unsigned char kGuard = 0xAB;
    std::vector<unsigned char> buffer(group.recordSize + 8, kGuard);
    unsigned char* record = buffer.data() + 4;
    std::string name;
    const std::string error = standin::ParsePresetLine(line, group, &name, record);
    for (size_t i = 0; i < 4; ++i) {
        FUZZ_CHECK(buffer[i] == kGuard && buffer[buffer.size() - 1 - i] == kGuard);
    }
    if (!error.empty()) {
        FUZZ_CHECK(buffer == std::vector<unsigned char>(buffer.size(), kGuard));
        return 0;
    }
    std::string again;
    FUZZ_CHECK(standin::FormatPresetLine(group, name, record, &again).empty());
    std::vector<unsigned char> reread(group.recordSize, 0);
    std::string rereadName;
    FUZZ_CHECK(standin::ParsePresetLine(again, group, &rereadName, reread.data()).empty());
    FUZZ_CHECK(rereadName == name);
    FUZZ_CHECK(std::memcmp(reread.data(), record, group.recordSize) == 0);
    return 0;
}
