// A presets file: the store's own lines, read back against the tools' groups
// with comments, blank lines and CR line ends beside them, stopping at the
// first line of no group; and a saved preset renamed whole or not at all.
#include "standin/presets/preset_file.h"
#include "tools/dtmf/tone_ids.h"
#include "tools/simple/simple_ids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using standin::PresetGroup;

// Both groups share the first word, so a line can be told apart only by its field format. The last
// number is the record size in bytes, which buffers for the group must match.
const PresetGroup kSimple = {"cvnsyn", kSimpleFieldFormat, 20};
const PresetGroup kTone = {"cvnsyn", kToneFieldFormat, 111};

// Small words; a tone record's dial string and pause character after its
// seven words.
Bytes Record(size_t size, unsigned char seed) {
    Bytes record(size, 0);
    // Sets just the lowest byte of each little-endian four-byte word: seed 1 gives 1, 5, 9, 13 and
    // 17 in a 20-byte record. The bound of 28 keeps the loop off the text bytes of a tone record.
    for (size_t i = 0; i < size && i < 28; i += 4) {
        record[i] = static_cast<unsigned char>(seed + i);
    }
    if (size == 111) {
        record[28] = '5';
        record[29] = '#';
        record[109] = ',';
    }
    return record;
}

std::string Line(const PresetGroup& group, const std::string& name, const Bytes& record) {
    std::string line;
    // An empty return means success. EXPECT is used because ASSERT cannot return from a function
    // with a result. The line comes without a line break, so callers add their own.
    EXPECT_EQ(standin::FormatPresetLine(group, name, record.data(), &line), "");
    return line;
}

class PresetFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // A writable array, since mkdtemp replaces the X characters in place with the name it
        // created.
        char pattern[] = "/tmp/cvn_preset_file_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        standin::SetPresetStoreDirectory(directory_);
    }
    void TearDown() override {
        standin::SetPresetStoreDirectory("");
        std::error_code ec;
        // The error_code overload reports a failed removal in `ec` instead of throwing out of the
        // teardown.
        std::filesystem::remove_all(directory_, ec);
    }
    std::string directory_;
};

TEST(PresetFileText, ReadsEachLineAsThePresetOfItsGroupUpToOneOfNone) {
    const Bytes simple = Record(20, 1);
    const Bytes tone = Record(111, 0x31);
    const std::string bad = "\"cvnsyn\" \"%u\" \"X\" 1";
    const std::string text = "# saved presets\n\n  \t# indented comment\r\n" +
                             Line(kSimple, "One", simple) + "\r\n" + Line(kTone, "Two", tone) +
                             "\n   \n" + bad + "\n" + Line(kSimple, "Three", simple);
    const std::vector<PresetGroup> groups = {kSimple, kTone};
    std::vector<standin::FilePreset> presets;
    std::string why;
    EXPECT_EQ(standin::ReadPresetFile(text, groups, &presets, &why), 7u);
    std::string name;
    Bytes scratch(20);
    // The reported reason is the one the first group gives for the line; `scratch` has that
    // group's 20 bytes.
    EXPECT_EQ(why, standin::ParsePresetLine(bad, kSimple, &name, scratch.data()));
    EXPECT_NE(why, "");
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].line, 4u);
    EXPECT_EQ(presets[0].group, 0u);
    EXPECT_EQ(presets[0].name, "One");
    EXPECT_EQ(presets[0].record, simple);
    EXPECT_EQ(presets[1].line, 5u);
    EXPECT_EQ(presets[1].group, 1u);
    EXPECT_EQ(presets[1].name, "Two");
    EXPECT_EQ(presets[1].record, tone);

    // `why` is deliberately not cleared along with the presets: it still holds the earlier reason,
    // so the check below shows that a complete read, which returns 0, empties it.
    presets.clear();
    EXPECT_EQ(standin::ReadPresetFile("# none\n\n" + Line(kTone, "T", tone) + "\n", groups,
                                      &presets, &why),
              0u);
    EXPECT_EQ(why, "");
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].line, 3u);
}

TEST_F(PresetFile, ExportsTheStoresLineAndRenamesWholeOrNotAtAll) {
    const Bytes record = Record(20, 7);
    ASSERT_EQ(standin::SaveStoredPreset(kSimple, "Old name", record.data()), "");
    std::string line;
    EXPECT_EQ(standin::StoredPresetLine(kSimple, "Old name", &line), "");
    // The exported line equals a freshly formatted one, so it carries no line break from the
    // store's file.
    EXPECT_EQ(line, Line(kSimple, "Old name", record));
    EXPECT_NE(standin::StoredPresetLine(kSimple, "Missing", &line), "");

    EXPECT_EQ(standin::RenameStoredPreset(kSimple, "Old name", "New name"), "");
    std::vector<std::string> names;
    ASSERT_EQ(standin::StoredPresetNames(kSimple, &names), "");
    EXPECT_EQ(names, std::vector<std::string>{"New name"});
    Bytes loaded(20);
    ASSERT_EQ(standin::LoadStoredPreset(kSimple, "New name", loaded.data()), "");
    EXPECT_EQ(loaded, record);

    // Nothing to rename, or a name the store refuses: the store stays as it was.
    EXPECT_NE(standin::RenameStoredPreset(kSimple, "Old name", "Other"), "");
    EXPECT_NE(standin::RenameStoredPreset(kSimple, "New name", std::string(81, 'x')), "");
    ASSERT_EQ(standin::StoredPresetNames(kSimple, &names), "");
    EXPECT_EQ(names, std::vector<std::string>{"New name"});
}

} // namespace
