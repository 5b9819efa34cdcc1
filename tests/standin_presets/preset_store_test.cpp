// The preset store: records written and read field by field through the
// tools' field-format strings, refusal of corrupt entries, and a file that
// keeps every other preset through saves, replacements and failed writes.
#include "standin/presets/preset_store.h"
#include "standin/presets/record_fields.h"
#include "tools/dtmf/tone_ids.h"
#include "tools/fm/fm_ids.h"
#include "tools/simple/simple_ids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using standin::PresetGroup;

using Bytes = std::vector<unsigned char>;

// The word goes in with the host's byte order, and memcpy lets the offset be unaligned. The record
// must already reach at least offset + 4, since nothing is checked here.
void PutWord(Bytes& record, size_t offset, uint32_t word) {
    std::memcpy(record.data() + offset, &word, 4);
}

// Zeroing the whole field first leaves no old bytes behind a shorter text. The text has to be
// shorter than the width to leave a terminating NUL: 80 bytes in a field of 81 leave exactly one.
// A text longer than the width would run into the next field.
void PutText(Bytes& record, size_t offset, size_t width, const std::string& text) {
    std::memset(record.data() + offset, 0, width);
    std::memcpy(record.data() + offset, text.data(), text.size());
}

// The size has to equal what the format adds up to. Five conversions of 4 bytes make 20; %lu
// counts as 4 bytes here, even where the platform's unsigned long has 8.
PresetGroup SimpleGroup() {
    return {"cvnsyn", kSimpleFieldFormat, 20};
}
// Seven 4-byte words, an 81-byte text and a 2-byte text: 28 + 81 + 2 = 111. The size is odd, so no
// padding follows the last text.
PresetGroup ToneGroup() {
    return {"cvnsyn", kToneFieldFormat, 111};
}
// 348 bytes are 87 words of 4 bytes, the count that FmRecord fills.
PresetGroup FmGroup() {
    return {"cvnsyn", kFmFieldFormat, 348};
}

// The cast on the amplitude keeps its bit pattern, so -120 is stored as the word 0xFFFFFF88 and
// reads back as -120 through the signed field.
Bytes SimpleRecord(uint32_t insert, uint32_t shape, uint32_t lengthMs, int32_t amplitude,
                   uint32_t frequency) {
    Bytes record(20);
    PutWord(record, 0, insert);
    PutWord(record, 4, shape);
    PutWord(record, 8, lengthMs);
    PutWord(record, 12, static_cast<uint32_t>(amplitude));
    PutWord(record, 16, frequency);
    return record;
}

// The texts start right behind the seven words: the dial string takes bytes 28 to 108 and the
// pause character bytes 109 and 110. To stay NUL-terminated they may hold at most 80 bytes and 1
// byte.
Bytes ToneRecord(const std::string& dialString, const std::string& pauseCharacter) {
    Bytes record(111);
    // The fifth word is the negative one because it falls on the format's single %d. The other six
    // are read as unsigned.
    const uint32_t words[] = {206, 200, 100, 200, static_cast<uint32_t>(-120), 1, 1};
    for (size_t i = 0; i < 7; ++i) {
        PutWord(record, i * 4, words[i]);
    }
    PutText(record, 28, 81, dialString);
    PutText(record, 109, 2, pauseCharacter);
    return record;
}

// Every word distinct, the signed amplitudes negative, the extremes present.
Bytes FmRecord() {
    Bytes record(348);
    // Multiplying by an odd constant modulo 2^32 maps different indexes to different words, so a
    // field stored at the wrong offset shows up in the comparison.
    for (size_t i = 0; i < 87; ++i) {
        PutWord(record, i * 4, static_cast<uint32_t>(i * 2654435761u));
    }
    // The record is 12 bytes followed by four blocks of 84, 12 + 4 * 84 = 348. The second word of
    // each block gets a small negative number, at offsets 16, 100, 184 and 268.
    for (size_t op = 0; op < 4; ++op) {
        PutWord(record, 12 + op * 84 + 4, static_cast<uint32_t>(-960 + static_cast<int>(op)));
    }
    PutWord(record, 0, 0xFFFFFFFFu);
    // Offset 16 already holds -960 from the loop, so this must come after it. The first block then
    // carries the lowest signed value and the other three keep -959, -958 and -957.
    PutWord(record, 12 + 4, 0x80000000u);
    return record;
}

// Gives each test a new, empty folder and points the store at it, so that tests neither see each
// other's presets nor touch the user's own file. The store directory is a setting shared by the
// whole process, which is why it is set before the test body and undone after it.
class PresetStore : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal. The finished name is then copied into directory_.
        char pattern[] = "/tmp/cvn_presets_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        standin::SetPresetStoreDirectory(directory_);
    }
    void TearDown() override {
        // The override is dropped before the folder goes away, so later code in this process isn't
        // left pointing at a deleted path.
        standin::SetPresetStoreDirectory("");
        std::error_code ec;
        // With the error_code overload a failed removal is ignored instead of throwing out of
        // TearDown.
        fs::remove_all(directory_, ec);
    }
    std::string File() const { return directory_ + "/presets.txt"; }
    // Binary mode keeps CR and LF as they are on disk, which the line break checks depend on. A
    // file that doesn't exist reads as empty text.
    std::string FileText() const {
        std::ifstream in(File(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the whole file. The stream is flushed and closed when it goes out of scope, so the
    // store can read the text as soon as this returns.
    void WriteFile(const std::string& text) const {
        std::ofstream out(File(), std::ios::binary);
        out << text;
    }
    // EXPECT is used because gtest's ASSERT macros can't return from a function with a result.
    // After a failure the caller still gets whatever names were collected.
    std::vector<std::string> Names(const PresetGroup& group) const {
        std::vector<std::string> names;
        EXPECT_EQ(standin::StoredPresetNames(group, &names), "");
        return names;
    }

    std::string directory_;
};

// The label is both the trace text and the name the preset is saved under, so it must be a valid
// preset name and unique within its group.
struct RoundTripCase {
    const char* label;
    PresetGroup group;
    Bytes record;
};

TEST_F(PresetStore, EveryToolsRecordComesBackByteForByte) {
    // Holds bytes above 0x7F and the control bytes 0x01 and 0x7F. A text field has to carry them
    // even though 0x7F is refused in a preset name.
    std::string highBytes = "caf\xE9 \xFF\x01\x7F";
    // The dial string with a, quote, b, backslash, c also contains a literal backslash followed by
    // x41. It must come back as those four characters and not as the letter A, so the writer has
    // to escape the backslash itself. Eighty backslashes fill the text field with characters that
    // need such escaping.
    const RoundTripCase cases[] = {
        {"simple", SimpleGroup(), SimpleRecord(1, 0, 5000, -120, 44000)},
        {"simple extremes", SimpleGroup(), SimpleRecord(0xFFFFFFFFu, 0, 0, INT32_MIN, 0)},
        {"simple signed top", SimpleGroup(), SimpleRecord(2, 5, 60000, INT32_MAX, 1)},
        {"tone blanks and per-cent", ToneGroup(), ToneRecord("(555) 014-7720 %s %d %%", ",")},
        {"tone quotes, backslashes, high bytes", ToneGroup(),
         ToneRecord("a\"b\\c\\x41" + highBytes, "\xE9")},
        {"tone empty texts", ToneGroup(), ToneRecord("", "")},
        {"tone longest text", ToneGroup(), ToneRecord(std::string(80, '\\'), "#")},
        {"fm", FmGroup(), FmRecord()},
    };
    // All cases go into the same file one after another, so each load also has to find its preset
    // among those saved before it.
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(standin::SaveStoredPreset(c.group, c.label, c.record.data()), "");
        // The 0xAB filling exposes bytes that the load leaves unwritten, including the zeros that
        // follow a short text up to the end of its field.
        Bytes loaded(c.record.size(), 0xAB);
        ASSERT_EQ(standin::LoadStoredPreset(c.group, c.label, loaded.data()), "");
        EXPECT_EQ(loaded, c.record);
    }
    // Lines stay single and free of raw blanks inside texts.
    const std::string text = FileText();
    EXPECT_EQ(text.find("%s %d"), std::string::npos);
    // The blank between the two conversions is written as \x20 while the percent signs stay as
    // they are, so user text comes through without being treated as a format.
    EXPECT_NE(text.find("%s\\x20%d"), std::string::npos);
}

// Pins the layout on disk: key, format and name as quoted texts, then the field values, separated
// by single blanks and without a line break at the end. Files already saved depend on it, so a
// change here would make them unreadable.
TEST_F(PresetStore, WritesTheFieldsAsDecimalWordsAndQuotedTexts) {
    std::string line;
    ASSERT_EQ(standin::FormatPresetLine(SimpleGroup(), "Quiet tone",
                                        SimpleRecord(1, 0, 5000, -120, 44000).data(), &line),
              "");
    EXPECT_EQ(line, "\"cvnsyn\" \"%u%u%lu%d%lu\" \"Quiet\\x20tone\" 1 0 5000 -120 44000");
    ASSERT_EQ(standin::FormatPresetLine(ToneGroup(), "t", ToneRecord("1 2", ",").data(), &line),
              "");
    EXPECT_EQ(line, "\"cvnsyn\" \"%u%u%u%u%d%u%u%81s%2s\" \"t\" "
                    "206 200 100 200 -120 1 1 \"1\\x202\" \",\"");
}

// Both text fields are filled to the last byte, 81 and 2, with no NUL. The writer must stop at the
// width instead of reading on into the next field, and the last byte is given up for the
// terminator: 80 and 1 characters survive. The 0xAB filling makes the zeros at 108 and 110 proof
// that the load wrote them.
TEST_F(PresetStore, AnArrayWithoutItsNulKeepsAllButTheLastByte) {
    Bytes record = ToneRecord("", "");
    std::memset(record.data() + 28, 'x', 81);
    std::memset(record.data() + 109, 'y', 2);
    ASSERT_EQ(standin::SaveStoredPreset(ToneGroup(), "full", record.data()), "");
    Bytes loaded(111, 0xAB);
    ASSERT_EQ(standin::LoadStoredPreset(ToneGroup(), "full", loaded.data()), "");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(loaded.data() + 28)), std::string(80, 'x'));
    EXPECT_EQ(loaded[108], 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(loaded.data() + 109)), "y");
    EXPECT_EQ(loaded[110], 0);
}

std::string Repeat(const std::string& text, size_t times) {
    std::string result;
    for (size_t i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

// A valid Simple line with one part replaced.
std::string SimpleLine(const std::string& fields) {
    // The key, format and name are valid and match SimpleGroup, so a refusal can be traced to the
    // fields passed in.
    return "\"cvnsyn\" \"%u%u%lu%d%lu\" \"p\" " + fields;
}
// The token is inserted raw and brings its own quotes, which lets a case leave them out or break
// them.
std::string ToneLine(const std::string& dialToken) {
    return "\"cvnsyn\" \"%u%u%u%u%d%u%u%81s%2s\" \"p\" 206 200 100 200 -120 1 1 " + dialToken +
           " \",\"";
}

struct BadLine {
    const char* label;
    PresetGroup group;
    std::string line;
};

TEST(PresetLine, RefusesCorruptEntriesAndLoadsNothing) {
    // Where the format itself is at fault, group and line carry the same format text, so the
    // refusal can't come from a mere mismatch. "Another format" is the opposite: %u in place of
    // %lu has the same width, yet the formats are compared as text. Number limits are tried one
    // step outside, such as 4294967296 (2^32), and 81 decoded bytes are one too many for an
    // 81-byte field that needs its NUL.
    const BadLine cases[] = {
        {"one field short", SimpleGroup(), SimpleLine("1 0 5000 -120")},
        {"one field more", SimpleGroup(), SimpleLine("1 0 5000 -120 44000 7")},
        {"no fields", SimpleGroup(), SimpleLine("")},
        {"letters in a number", SimpleGroup(), SimpleLine("1 0 50a0 -120 44000")},
        {"a sign on an unsigned field", SimpleGroup(), SimpleLine("-1 0 5000 -120 44000")},
        {"a plus sign", SimpleGroup(), SimpleLine("+1 0 5000 -120 44000")},
        {"a lone minus", SimpleGroup(), SimpleLine("1 0 5000 - 44000")},
        {"unsigned above 32 bits", SimpleGroup(), SimpleLine("4294967296 0 5000 -120 44000")},
        {"unsigned far above", SimpleGroup(), SimpleLine("1 0 99999999999999999999999 -120 44000")},
        {"signed above range", SimpleGroup(), SimpleLine("1 0 5000 2147483648 44000")},
        {"signed below range", SimpleGroup(), SimpleLine("1 0 5000 -2147483649 44000")},
        {"a text where a number goes", SimpleGroup(), SimpleLine("1 0 \"5000\" -120 44000")},
        {"text too long", ToneGroup(), ToneLine("\"" + std::string(81, 'a') + "\"")},
        {"escaped text too long", ToneGroup(), ToneLine("\"" + Repeat("\\x41", 81) + "\"")},
        {"escape cut short", ToneGroup(), ToneLine("\"ab\\x4\"")},
        {"escape without x", ToneGroup(), ToneLine("\"ab\\q41\"")},
        {"escape with bad digits", ToneGroup(), ToneLine("\"ab\\xZZ\"")},
        {"escaped NUL", ToneGroup(), ToneLine("\"ab\\x00cd\"")},
        {"text without quotes", ToneGroup(), ToneLine("1234")},
        {"text with a quote inside", ToneGroup(), ToneLine("\"a\"b\"")},
        {"a lone quote", ToneGroup(), ToneLine("\"")},
        {"line too long", SimpleGroup(),
         SimpleLine("1 0 5000 -120 44000" + std::string(4096, ' '))},
        {"another store key", SimpleGroup(),
         "\"other\" \"%u%u%lu%d%lu\" \"p\" 1 0 5000 -120 44000"},
        {"another format", SimpleGroup(), "\"cvnsyn\" \"%u%u%u%d%u\" \"p\" 1 0 5000 -120 44000"},
        {"no name", SimpleGroup(), "\"cvnsyn\" \"%u%u%lu%d%lu\""},
        {"empty name", SimpleGroup(), "\"cvnsyn\" \"%u%u%lu%d%lu\" \"\" 1 0 5000 -120 44000"},
        {"name with a line break", SimpleGroup(),
         "\"cvnsyn\" \"%u%u%lu%d%lu\" \"a\\x0Ab\" 1 0 5000 -120 44000"},
        {"name too long", SimpleGroup(),
         "\"cvnsyn\" \"%u%u%lu%d%lu\" \"" + std::string(81, 'n') + "\" 1 0 5000 -120 44000"},
        {"unknown conversion", {"cvnsyn", "%u%x", 8}, "\"cvnsyn\" \"%u%x\" \"p\" 1 2"},
        {"format wider than the record",
         {"cvnsyn", "%u%u%lu%d%lu", 24},
         "\"cvnsyn\" \"%u%u%lu%d%lu\" \"p\" 1 0 5000 -120 44000"},
        {"format narrower than the record",
         {"cvnsyn", "%u%u%lu%d%lu", 16},
         "\"cvnsyn\" \"%u%u%lu%d%lu\" \"p\" 1 0 5000 -120 44000"},
        {"text width zero", {"cvnsyn", "%u%0s", 4}, "\"cvnsyn\" \"%u%0s\" \"p\" 1 \"\""},
        {"text width without s", {"cvnsyn", "%u%4d", 8}, "\"cvnsyn\" \"%u%4d\" \"p\" 1 2"},
        {"text outside a conversion", {"cvnsyn", "%u,%u", 8}, "\"cvnsyn\" \"%u,%u\" \"p\" 1 2"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.label);
        // Both outputs start with known contents. A refused line must leave them alone, even when
        // the bad field is the last one and the earlier ones had already been read correctly.
        Bytes record(c.group.recordSize, 0xAB);
        std::string name = "before";
        const std::string error = standin::ParsePresetLine(c.line, c.group, &name, record.data());
        EXPECT_NE(error, "");
        EXPECT_EQ(record, Bytes(c.group.recordSize, 0xAB));
        EXPECT_EQ(name, "before");
    }
}

TEST(PresetLine, TakesTheExactEdgesOfEachField) {
    Bytes record(20, 0xAB);
    std::string name;
    // Leading zeros are accepted and the number stays decimal: 00042 gives 42, where an octal
    // reading would give 34.
    ASSERT_EQ(standin::ParsePresetLine(SimpleLine("4294967295 0 0 -2147483648 00042"),
                                       SimpleGroup(), &name, record.data()),
              "");
    EXPECT_EQ(record, SimpleRecord(0xFFFFFFFFu, 0, 0, INT32_MIN, 42));
    ASSERT_EQ(standin::ParsePresetLine(SimpleLine("0 0 0 2147483647 0"), SimpleGroup(), &name,
                                       record.data()),
              "");
    EXPECT_EQ(record, SimpleRecord(0, 0, 0, INT32_MAX, 0));
    EXPECT_EQ(name, "p");

    Bytes tone(111, 0xAB);
    const std::string longest(80, 'a');
    ASSERT_EQ(
        standin::ParsePresetLine(ToneLine("\"" + longest + "\""), ToneGroup(), &name, tone.data()),
        "");
    EXPECT_EQ(tone, ToneRecord(longest, ","));
    // Hex digits may be upper or lower case. The record still holds eighty a's from the parse
    // before, so equality also proves that the rest of the field is cleared behind the three new
    // bytes.
    ASSERT_EQ(
        standin::ParsePresetLine(ToneLine("\"\\x41\\x7e\\xE9\""), ToneGroup(), &name, tone.data()),
        "");
    EXPECT_EQ(tone, ToneRecord("A~\xE9", ","));
}

// Length is counted in bytes, and bytes above 0x7F such as 0xE9 pass. Blanks, quotes, backslashes
// and percent signs are allowed as well, since the writer can escape what would upset the line.
TEST(PresetNames, ArePrintableAndAtMostEightyBytes) {
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"440 Hz", true},      {std::string(80, 'n'), true},
        {"%s %d \\ \"", true}, {"caf\xE9", true},
        {"", false},           {std::string(81, 'n'), false},
        {"two\nlines", false}, {"cr\r", false},
        {"tab\t", false},      {"del\x7F", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(standin::CheckPresetName(c.name).empty(), c.valid) << c.name;
    }
}

TEST_F(PresetStore, SavingReplacesByNameAndKeepsEverythingElse) {
    // Three lines the store can't load, with mixed line breaks: the first ends in CRLF, the others
    // in LF. The third has a valid header but two fields where five are needed.
    WriteFile("# my notes\r\n"
              "not a preset line at all\n"
              "\"cvnsyn\" \"%u%u%lu%d%lu\" \"broken\" 1 2\n");
    ASSERT_EQ(standin::SaveStoredPreset(SimpleGroup(), "A", SimpleRecord(0, 0, 1, -1, 1).data()),
              "");
    ASSERT_EQ(standin::SaveStoredPreset(SimpleGroup(), "B", SimpleRecord(0, 0, 2, -2, 2).data()),
              "");
    ASSERT_EQ(standin::SaveStoredPreset(ToneGroup(), "A", ToneRecord("9", ",").data()), "");
    // A second key in the same file. Its format equals SimpleGroup's, so the key alone has to keep
    // C out of that group's list.
    ASSERT_EQ(standin::SaveStoredPreset({"other", kSimpleFieldFormat, 20}, "C",
                                        SimpleRecord(0, 0, 3, -3, 3).data()),
              "");
    // Saves A a second time. The new values must take the place of the old line, not be added at
    // the end.
    ASSERT_EQ(standin::SaveStoredPreset(SimpleGroup(), "A", SimpleRecord(2, 1, 7, -7, 7).data()),
              "");

    // Listing needs just the header of a line, so "broken" appears despite its missing fields. A
    // keeps its place before B after the replacement, and the tone preset of the same name is not
    // mixed in.
    EXPECT_EQ(Names(SimpleGroup()), (std::vector<std::string>{"broken", "A", "B"}));
    EXPECT_EQ(Names(ToneGroup()), (std::vector<std::string>{"A"}));
    Bytes record(20);
    ASSERT_EQ(standin::LoadStoredPreset(SimpleGroup(), "A", record.data()), "");
    EXPECT_EQ(record, SimpleRecord(2, 1, 7, -7, 7));
    ASSERT_EQ(standin::LoadStoredPreset(SimpleGroup(), "B", record.data()), "");
    EXPECT_EQ(record, SimpleRecord(0, 0, 2, -2, 2));
    Bytes tone(111);
    ASSERT_EQ(standin::LoadStoredPreset(ToneGroup(), "A", tone.data()), "");
    EXPECT_EQ(tone, ToneRecord("9", ","));

    // A listed but corrupt preset is refused with a reason and loads nothing.
    Bytes untouched(20, 0xAB);
    EXPECT_NE(standin::LoadStoredPreset(SimpleGroup(), "broken", untouched.data()), "");
    EXPECT_EQ(untouched, Bytes(20, 0xAB));

    const std::string text = FileText();
    // Each kept line keeps its own line break.
    EXPECT_EQ(text.rfind("# my notes\r\nnot a preset line at all\n"
                         "\"cvnsyn\" \"%u%u%lu%d%lu\" \"broken\" 1 2\n",
                         0),
              0u);
    // The presets written get the break of the file's first line: CRLF.
    size_t crlf = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
        ++crlf;
    }
    // One CRLF from the notes line and four from the saved presets: A, B, the tone A and C. A
    // sixth would mean that the second save of A had added a line.
    EXPECT_EQ(crlf, 5u) << text;
    // LF followed by CR would mean an empty CRLF line had slipped in between two entries.
    EXPECT_EQ(text.find("\n\r"), std::string::npos);
    EXPECT_FALSE(fs::exists(File() + ".tmp"));
}

TEST_F(PresetStore, AFailedWriteLeavesTheFileAsItWas) {
    ASSERT_EQ(standin::SaveStoredPreset(SimpleGroup(), "A", SimpleRecord(0, 0, 1, -1, 1).data()),
              "");
    const std::string before = FileText();
    // The store cannot be locked: a folder stands in the lock file's place.
    fs::remove(File() + ".lock");
    fs::create_directory(File() + ".lock");
    EXPECT_NE(standin::SaveStoredPreset(SimpleGroup(), "B", SimpleRecord(0, 0, 2, -2, 2).data()),
              "");
    EXPECT_NE(standin::DeleteStoredPreset(SimpleGroup(), "A"), "");
    EXPECT_EQ(FileText(), before);
    // The failed calls must not clear the obstacle out of the way either.
    EXPECT_TRUE(fs::is_directory(File() + ".lock"));
}

// Covers an empty name, a name with a line break, a size that the format doesn't add up to (20
// against 24) and an unknown conversion. The record passed for the size of 24 has just 20 bytes,
// so the check must come before any field is read. No file may be created by a refused save.
TEST_F(PresetStore, RefusesToSaveWhatItCouldNotLoad) {
    const Bytes record = SimpleRecord(0, 0, 1, -1, 1);
    EXPECT_NE(standin::SaveStoredPreset(SimpleGroup(), "", record.data()), "");
    EXPECT_NE(standin::SaveStoredPreset(SimpleGroup(), "a\nb", record.data()), "");
    EXPECT_NE(standin::SaveStoredPreset({"cvnsyn", kSimpleFieldFormat, 24}, "A", record.data()),
              "");
    EXPECT_NE(standin::SaveStoredPreset({"cvnsyn", "%u%q", 8}, "A", record.data()), "");
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PresetStore, DeletesOnlyTheNamedPreset) {
    ASSERT_EQ(standin::SaveStoredPreset(SimpleGroup(), "A", SimpleRecord(0, 0, 1, -1, 1).data()),
              "");
    ASSERT_EQ(standin::SaveStoredPreset(SimpleGroup(), "B", SimpleRecord(0, 0, 2, -2, 2).data()),
              "");
    ASSERT_EQ(standin::SaveStoredPreset(ToneGroup(), "A", ToneRecord("1", ",").data()), "");
    EXPECT_EQ(standin::DeleteStoredPreset(SimpleGroup(), "A"), "");
    // Deleting a name that is no longer there is reported as an error, not passed over as done.
    EXPECT_NE(standin::DeleteStoredPreset(SimpleGroup(), "A"), "");
    EXPECT_EQ(Names(SimpleGroup()), (std::vector<std::string>{"B"}));
    EXPECT_EQ(Names(ToneGroup()), (std::vector<std::string>{"A"}));
    Bytes record(20, 0xAB);
    EXPECT_NE(standin::LoadStoredPreset(SimpleGroup(), "A", record.data()), "");
    EXPECT_EQ(record, Bytes(20, 0xAB));
}

// Uses no fixture because the directory override would hide the environment lookup. EXPECT instead
// of ASSERT lets the test run on to the end after a failure, so the environment is still restored.
TEST(PresetStoreFolder, FollowsTheConfigurationDirectory) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied before setenv runs, since a later setenv may invalidate what getenv
    // returned. Afterwards the pointers serve just to tell whether the variable was set.
    const std::string xdg = savedXdg != nullptr ? savedXdg : "";
    const std::string home = savedHome != nullptr ? savedHome : "";

    standin::SetPresetStoreDirectory("");
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(standin::PresetStoreFile(), "/cfg/cvnsyn/presets.txt");
    // A relative XDG_CONFIG_HOME is ignored and gives the same path as an unset one, below HOME.
    setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
    EXPECT_EQ(standin::PresetStoreFile(), "/home/someone/.config/cvnsyn/presets.txt");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(standin::PresetStoreFile(), "/home/someone/.config/cvnsyn/presets.txt");
    // An explicit directory wins over the environment and is used as it is, without the cvnsyn
    // subfolder.
    standin::SetPresetStoreDirectory("/elsewhere");
    EXPECT_EQ(standin::PresetStoreFile(), "/elsewhere/presets.txt");
    standin::SetPresetStoreDirectory("");

    // No else branch is needed here because the variable was already unset above. HOME still holds
    // the test's value and has to be removed if it wasn't set before.
    if (savedXdg != nullptr) {
        setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    }
    if (savedHome != nullptr) {
        setenv("HOME", home.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

// Random and mutated lines: the parser neither crashes nor writes outside the
// record, refuses or accepts whole, and what it accepts writes back the same.
TEST(PresetLine, SurvivesRandomAndMutatedLines) {
    // The fixed seed repeats the same generator sequence on each run, so a failing round can be
    // reproduced.
    std::mt19937 random(20240611);
    // Groups and seeds are paired by index, so the seed lines below must be added in this same
    // order.
    const PresetGroup groups[] = {SimpleGroup(), ToneGroup(), FmGroup()};
    std::vector<std::string> seeds;
    std::string line;
    ASSERT_EQ(standin::FormatPresetLine(groups[0], "s", SimpleRecord(1, 2, 3, -4, 5).data(), &line),
              "");
    seeds.push_back(line);
    ASSERT_EQ(
        standin::FormatPresetLine(groups[1], "t 1", ToneRecord("12 %s\\\"\xE9", ",").data(), &line),
        "");
    seeds.push_back(line);
    ASSERT_EQ(standin::FormatPresetLine(groups[2], "f", FmRecord().data(), &line), "");
    seeds.push_back(line);

    // Characters that mean something to the parser: digits, signs, quotes, blanks, escapes and
    // conversions. They reach deeper into it than arbitrary bytes, which are often refused early.
    const char alphabet[] = "0123456789-+\" \\xXaZ%s\t";
    for (int round = 0; round < 30000; ++round) {
        const size_t which = random() % 3;
        std::string text = seeds[which];
        const int edits = 1 + static_cast<int>(random() % 4);
        // An erase can empty the text, and the modulo by its size would then divide by zero, so
        // the loop stops there.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = random() % text.size();
            switch (random() % 5) {
            case 0:
                text[at] = static_cast<char>(random() % 256);
                break;
            case 1:
                text[at] = alphabet[random() % (sizeof alphabet - 1)];
                break;
            case 2:
                text.erase(at, 1 + random() % 8);
                break;
            case 3:
                text.insert(at, std::string(1 + random() % 12, alphabet[random() % 21]));
                break;
            default:
                // Joins a head to a tail from a random position, which repeats or drops a stretch.
                // For "abcdef" with at = 4, a tail from 2 gives "abcdcdef" and a tail from 5 gives
                // "abcdf".
                text = text.substr(0, at) + text.substr(random() % text.size());
                break;
            }
        }
        // Every tenth round throws the edited line away for 0 to 599 arbitrary bytes, NULs
        // included.
        if (round % 10 == 0) {
            text.assign(random() % 600, '\0');
            for (char& c : text) {
                c = static_cast<char>(random() % 256);
            }
        }
        const PresetGroup& group = groups[which];
        // A guard word on both sides of the record catches writes outside it.
        Bytes buffer(group.recordSize + 8, 0xAB);
        std::string name;
        const std::string error = standin::ParsePresetLine(text, group, &name, buffer.data() + 4);
        for (size_t i = 0; i < 4; ++i) {
            ASSERT_EQ(buffer[i], 0xAB);
            ASSERT_EQ(buffer[buffer.size() - 1 - i], 0xAB);
        }
        // After a refusal the record itself must be untouched too, so a line that fails halfway
        // may not leave its first fields behind.
        if (!error.empty()) {
            ASSERT_EQ(buffer, Bytes(group.recordSize + 8, 0xAB)) << text;
            continue;
        }
        // The records are compared and not the lines, because an accepted line can spell the same
        // value differently, such as 00042 for 42. The writer must also accept any name that the
        // parser let through.
        std::string again;
        ASSERT_EQ(standin::FormatPresetLine(group, name, buffer.data() + 4, &again), "");
        Bytes reread(group.recordSize, 0);
        std::string rereadName;
        ASSERT_EQ(standin::ParsePresetLine(again, group, &rereadName, reread.data()), "");
        EXPECT_EQ(std::memcmp(reread.data(), buffer.data() + 4, group.recordSize), 0);
        EXPECT_EQ(rereadName, name);
    }
}

} // namespace
