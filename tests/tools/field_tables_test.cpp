// The tools' field tables against their records: each field's place in the
// field format is the record member it names, of the kind its control needs,
// and its range is the one the tool's own validation clamps to. cvnsyn reads
// and sets the records through these tables alone, so a wrong place or range
// would set or report another field than the dialog's.
#include "standin/presets/record_fields.h"
#include "tools/dtmf/tone_presets.h"
#include "tools/fm/fm_presets.h"
#include "tools/simple/simple_presets.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using standin::FieldKind;
using standin::RecordField;

// What a table row should say, written out independently with offsetof so that the table is not
// checked against itself.
struct Member {
    const char* option; // the table's word for the field
    size_t offset;      // the record member's
};

// One field table with the record it describes. fieldCount is the number of fields in the whole
// format, while count is the number of rows in the table; the two can differ, as when a table
// covers a single operator of the FM patch.
struct ToolCase {
    const char* name;
    const char* fieldFormat;
    uint32_t fieldCount;
    const ToolField* fields;
    size_t count;
    // Added to a row's own field number to get its index in the parsed format; 0 when the table
    // counts from the record's start.
    uint32_t firstField; // places counted from here (an FM operator's)
    // In the same order as the rows of fields, since the two are compared index by index.
    std::vector<Member> members;
    std::vector<unsigned char> record; // the default record
    std::function<void(std::vector<unsigned char>*)> validate;
};

// Copies the record's bytes as they lie in memory, so T must be trivially copyable.
template <typename T> std::vector<unsigned char> Bytes(const T& record) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    return std::vector<unsigned char>(bytes, bytes + sizeof record);
}

// Runs a typed clamp on a byte record by copying it into a real T and back, which avoids reading
// the vector's bytes through a T pointer. The vector must hold at least sizeof(T) bytes. Callers
// name T themselves, because it cannot be deduced from a lambda.
template <typename T> void Validate(std::vector<unsigned char>* bytes, void (*clamp)(T*)) {
    T record;
    std::memcpy(&record, bytes->data(), sizeof record);
    clamp(&record);
    std::memcpy(bytes->data(), &record, sizeof record);
}

// The sample rate handed to the simple and FM clamps; limits that depend on it are not compared
// here.
constexpr uint32_t kRate = 44100;
// Where the first operator begins in the patch; a member's offset inside Operator is added to it.
constexpr size_t kOperator0 = offsetof(FmPatch, operators);

// The FM patch appears twice with the same format and default record: once for the patch's own
// options, once for the keys of its first operator, counted from kFmFirstOperatorField.
std::vector<ToolCase> Cases() {
    return {
        {"simple",
         kSimpleFieldFormat,
         kSimpleFieldCount,
         kSimpleFields,
         std::size(kSimpleFields),
         0,
         {{"--shape", offsetof(SimpleParams, shape)},
          {"--frequency", offsetof(SimpleParams, frequency)},
          {"--length", offsetof(SimpleParams, lengthMs)},
          {"--amplitude", offsetof(SimpleParams, amplitude)}},
         Bytes(SimpleToolPresets[0].params),
         [](std::vector<unsigned char>* bytes) {
             Validate<SimpleParams>(bytes, [](SimpleParams* p) { ClampSimpleParams(p, kRate); });
         }},
        {"dtmf",
         kToneFieldFormat,
         kToneFieldCount,
         kToneFields,
         std::size(kToneFields),
         0,
         {{"--style", offsetof(ToneParams, style)},
          {"--tone", offsetof(ToneParams, toneLength)},
          {"--break", offsetof(ToneParams, breakLength)},
          {"--pause", offsetof(ToneParams, pauseLength)},
          {"--pause-character", offsetof(ToneParams, pauseCharacter)},
          {"--fade", offsetof(ToneParams, fadeEdges)},
          {"--amplitude", offsetof(ToneParams, amplitude)},
          {"", offsetof(ToneParams, dialString)}},
         Bytes(ToneToolPresets[0].params),
         [](std::vector<unsigned char>* bytes) {
             Validate<ToneParams>(bytes, [](ToneParams* p) { ValidateToneParams(nullptr, p); });
         }},
        {"fm",
         kFmFieldFormat,
         kFmFieldCount,
         kFmFields,
         std::size(kFmFields),
         0,
         {{"--configuration", offsetof(FmPatch, configuration)},
          {"--length", offsetof(FmPatch, lengthMs)},
          {"--operator", kOperator0}},
         Bytes(FmToolPresets[0].patch),
         [](std::vector<unsigned char>* bytes) {
             Validate<FmPatch>(bytes, [](FmPatch* p) { ClampFmPatch(p, kRate); });
         }},
        {"fm operator 1",
         kFmFieldFormat,
         kFmFieldCount,
         kFmOperatorKeys,
         std::size(kFmOperatorKeys),
         kFmFirstOperatorField,
         {{"shape", kOperator0 + offsetof(Operator, shape)},
          {"frequency", kOperator0 + offsetof(Operator, frequency)},
          {"amplitude", kOperator0 + offsetof(Operator, amplitude)},
          {"feedback", kOperator0 + offsetof(Operator, feedback)},
          {"envelope", kOperator0 + offsetof(Operator, points)}},
         Bytes(FmToolPresets[0].patch),
         [](std::vector<unsigned char>* bytes) {
             Validate<FmPatch>(bytes, [](FmPatch* p) { ClampFmPatch(p, kRate); });
         }},
    };
}

// Faders need a signed field because their values may be negative. Whatever is neither fader nor
// text counts as unsigned, including Operator, which the caller therefore leaves out.
FieldKind KindFor(FieldControl control) {
    return control == FieldControl::Fader  ? FieldKind::Signed
           : control == FieldControl::Text ? FieldKind::Text
                                           : FieldKind::Unsigned;
}

// Stores the low 32 bits, so -1 becomes 0xFFFFFFFF. memcpy is used because the offset need not be
// aligned for the vector's bytes; four bytes must remain from there.
void PutWord(std::vector<unsigned char>* record, size_t offset, int64_t value) {
    const uint32_t word = static_cast<uint32_t>(value);
    std::memcpy(record->data() + offset, &word, sizeof word);
}

// The reverse of PutWord: 0xFFFFFFFF reads back as -1 from a signed field and as 4294967295 from
// any other. The 64-bit result holds both without loss.
int64_t WordAt(const std::vector<unsigned char>& record, size_t offset, FieldKind kind) {
    uint32_t word = 0;
    std::memcpy(&word, record.data() + offset, sizeof word);
    return kind == FieldKind::Signed ? static_cast<int64_t>(static_cast<int32_t>(word))
                                     : static_cast<int64_t>(word);
}

TEST(FieldTables, PlaceEachFieldOnItsRecordMemberWithItsKind) {
    for (const ToolCase& tool : Cases()) {
        std::vector<RecordField> fields;
        // The parser returns an empty string on success and is given the record's size along with
        // the format.
        ASSERT_EQ(standin::ParseFieldFormat(tool.fieldFormat,
                                            static_cast<uint32_t>(tool.record.size()), &fields),
                  "")
            << tool.name;
        ASSERT_EQ(fields.size(), tool.fieldCount) << tool.name;
        // Checked before the loop, which uses the same index for both lists.
        ASSERT_EQ(tool.count, tool.members.size()) << tool.name;
        for (size_t i = 0; i < tool.count; ++i) {
            const ToolField& field = tool.fields[i];
            SCOPED_TRACE(std::string(tool.name) + " " + field.option);
            EXPECT_STREQ(field.option, tool.members[i].option);
            const uint32_t place = tool.firstField + field.field;
            // An assertion that stops the test, since the next lines index fields with place.
            ASSERT_LT(place, fields.size());
            EXPECT_EQ(fields[place].offset, tool.members[i].offset);
            // An operator row stands for a group of fields, so only its offset is compared, not a
            // kind.
            if (field.control != FieldControl::Operator) {
                EXPECT_EQ(fields[place].kind, KindFor(field.control));
            }
            // A choice with an empty word could not be named by a user.
            for (uint32_t c = 0; c < field.choiceCount; ++c) {
                EXPECT_NE(field.choices[c].word[0], '\0');
            }
        }
    }
}

// A value past either end of a field's range comes back from the tool's
// validation as that end (a maximum of 0 is set by the rate).
TEST(FieldTables, GiveTheRangesTheValidationClampsTo) {
    for (const ToolCase& tool : Cases()) {
        std::vector<RecordField> fields;
        ASSERT_EQ(standin::ParseFieldFormat(tool.fieldFormat,
                                            static_cast<uint32_t>(tool.record.size()), &fields),
                  "");
        for (size_t i = 0; i < tool.count; ++i) {
            const ToolField& field = tool.fields[i];
            // Only these controls have two numeric ends to go past.
            if (field.control != FieldControl::Number && field.control != FieldControl::Fader &&
                field.control != FieldControl::Trackbar) {
                continue;
            }
            SCOPED_TRACE(std::string(tool.name) + " " + field.option);
            const RecordField& place = fields[tool.firstField + field.field];
            if (field.maximum != 0) {
                // A fresh copy of the default record for each try, so that only the field under
                // test is out of range.
                std::vector<unsigned char> record = tool.record;
                // One past the end is the closest value that must be clamped: with a maximum of
                // 100, 101 has to come back as 100.
                PutWord(&record, place.offset, field.maximum + 1);
                tool.validate(&record);
                EXPECT_EQ(WordAt(record, place.offset, place.kind), field.maximum);
            }
            // In an unsigned field with a minimum of 0, one less is stored as 4294967295, which is
            // a value past the maximum and says nothing about the lower end.
            if (field.minimum != 0 || place.kind == FieldKind::Signed) { // else it wraps
                std::vector<unsigned char> record = tool.record;
                PutWord(&record, place.offset, field.minimum - 1);
                tool.validate(&record);
                EXPECT_EQ(WordAt(record, place.offset, place.kind), field.minimum);
            }
        }
    }
}

} // namespace
