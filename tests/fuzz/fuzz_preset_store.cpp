// The preset store on any file: the first byte picks the tool, the rest is the
// store's file. Listing and loading never fail on what the file holds; a save
// keeps every other preset of every tool, in order, and its own loads back; a
// deletion takes that one alone away.
#include "fuzz/fuzz_check.h"
#include "standin/presets/preset_store.h"
#include "tools/dtmf/tone_ids.h"
#include "tools/fm/fm_ids.h"
#include "tools/simple/simple_ids.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const standin::PresetGroup kGroups[] = {{"cvnsyn", kSimpleFieldFormat, 20},
                                        {"cvnsyn", kToneFieldFormat, 111},
                                        {"cvnsyn", kFmFieldFormat, 348}};
constexpr char kSavedName[] = "fuzz";

std::string& FolderName() {
    static std::string folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FolderName(), ignored);
}

// A folder of this process for the store, made once and removed at the exit.
const std::string& StoreFolder() {
    if (FolderName().empty()) {
        // In memory where there is such a folder: the store syncs every write.
        char pattern[] = "/dev/shm/cvn_fuzz_store_XXXXXX";
        if (access("/dev/shm", W_OK) != 0) {
            std::memcpy(pattern, "/tmp/cvn_fuzz_store_XXXXXX", sizeof "/tmp/cvn_fuzz_store_XXXXXX");
        }
        FUZZ_CHECK(mkdtemp(pattern) != nullptr);
        FolderName() = pattern;
        standin::SetPresetStoreDirectory(pattern);
        std::atexit(RemoveFolder);
    }
    return FolderName();
}

std::vector<std::string> Names(const standin::PresetGroup& group) {
    std::vector<std::string> names;
    FUZZ_CHECK(standin::StoredPresetNames(group, &names).empty());
    return names;
}

std::vector<std::string> Without(std::vector<std::string> names, const std::string& name) {
    std::vector<std::string> kept;
    for (std::string& known : names) {
        if (known != name) {
            kept.push_back(std::move(known));
        }
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string file = StoreFolder() + "/presets.txt";
    FILE* out = std::fopen(file.c_str(), "wb");
    FUZZ_CHECK(out != nullptr);
    FUZZ_CHECK(std::fwrite(data + 1, 1, size - 1, out) == size - 1);
    FUZZ_CHECK(std::fclose(out) == 0);
    const standin::PresetGroup& group = kGroups[data[0] % 3];

    std::vector<std::vector<std::string>> before;
    for (const standin::PresetGroup& each : kGroups) {
        before.push_back(Names(each));
        for (const std::string& name : before.back()) {
            std::vector<unsigned char> record(each.recordSize, 0);
            standin::LoadStoredPreset(each, name, record.data()); // may refuse, never fail
        }
    }

    const std::vector<unsigned char> saved(group.recordSize, 0);
    FUZZ_CHECK(standin::SaveStoredPreset(group, kSavedName, saved.data()).empty());
    for (size_t g = 0; g < 3; ++g) {
        std::vector<std::string> expected = before[g];
        if (&kGroups[g] == &group && Without(expected, kSavedName).size() == expected.size()) {
            expected.push_back(kSavedName);
        }
        FUZZ_CHECK(Names(kGroups[g]) == expected);
    }
    std::vector<unsigned char> loaded(group.recordSize, 0xAB);
    FUZZ_CHECK(standin::LoadStoredPreset(group, kSavedName, loaded.data()).empty());
    FUZZ_CHECK(loaded == saved);

    FUZZ_CHECK(standin::DeleteStoredPreset(group, kSavedName).empty());
    for (size_t g = 0; g < 3; ++g) {
        const std::vector<std::string> expected =
            &kGroups[g] == &group ? Without(before[g], kSavedName) : before[g];
        FUZZ_CHECK(Names(kGroups[g]) == expected);
    }
    unlink(file.c_str());
    return 0;
}
