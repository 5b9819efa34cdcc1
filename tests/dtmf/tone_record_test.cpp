// The tone record's validation, the key tables, the built-in presets and the
// number of frames a dial string renders to.
#include "tests/dtmf/tone_model.h"
#include "tools/dtmf/tone_key_table.h"
#include "tools/dtmf/tone_params.h"
#include "tools/dtmf/tone_presets.h"
#include "tools/dtmf/tone_sequence.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using tone_model::Record;

// Compares whole records, texts and padding bytes included, so a change in a field the test did
// not mean to touch shows up as well. This works because Record() zeroes the struct before filling
// it, leaving no stray bytes in the records compared here.
bool SameBytes(const ToneParams& a, const ToneParams& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// --- Validation ----------------------------------------------------------------------------------

struct ClampCase {
    // One row of the clamp table. The same setter writes both the input and the expected value, so
    // a single loop covers fields of different names and signedness. Values travel as uint32_t,
    // negative ones as their two's complement bits.
    const char* what;
    void (*set)(ToneParams&, uint32_t);
    uint32_t input;
    uint32_t expected;
};

void SetStyle(ToneParams& p, uint32_t v) {
    p.style = v;
}
void SetTone(ToneParams& p, uint32_t v) {
    p.toneLength = v;
}
void SetBreak(ToneParams& p, uint32_t v) {
    p.breakLength = v;
}
void SetPause(ToneParams& p, uint32_t v) {
    p.pauseLength = v;
}
void SetAmplitude(ToneParams& p, uint32_t v) {
    // Turns the bits back into a signed level: 0xFFFFFC40 from the table becomes -960 here.
    // Amplitude is the one signed field among the setters, which is why 0x80000000 must clamp to
    // the lower bound for it but to the upper bound for a pause.
    p.amplitude = static_cast<int32_t>(v);
}
void SetFade(ToneParams& p, uint32_t v) {
    p.fadeEdges = v;
}
void SetPosition(ToneParams& p, uint32_t v) {
    p.insertPosition = v;
}

// Probes the values at and just past the limits, plus negative numbers stored in unsigned fields.
// Those count as very large, so a break of -1500, which is 4294965796 unsigned, ends at 2000 and
// not at 1. The fade flag has no range: 12345 must come back unchanged, not reduced to 1.
TEST(ValidateToneParams, ClampsEachFieldByItselfAndAlwaysSucceeds) {
    const ClampCase cases[] = {
        {"style 0", SetStyle, 0, 206},
        {"style 205", SetStyle, 205, 206},
        {"style 206", SetStyle, 206, 206},
        {"style 207", SetStyle, 207, 207},
        {"style 208", SetStyle, 208, 207},
        {"tone 0", SetTone, 0, 1},
        {"tone 1", SetTone, 1, 1},
        {"tone 2000", SetTone, 2000, 2000},
        {"tone 2001", SetTone, 2001, 2000},
        {"tone -1 (unsigned)", SetTone, 0xFFFFFFFFu, 2000},
        {"break 0", SetBreak, 0, 1},
        {"break 2001", SetBreak, 2001, 2000},
        {"break -1500 (unsigned)", SetBreak, static_cast<uint32_t>(-1500), 2000},
        {"pause 0", SetPause, 0, 1},
        {"pause 5000", SetPause, 5000, 5000},
        {"pause 5001", SetPause, 5001, 5000},
        {"pause 0x80000000", SetPause, 0x80000000u, 5000},
        {"amplitude -961", SetAmplitude, static_cast<uint32_t>(-961), static_cast<uint32_t>(-960)},
        {"amplitude -960", SetAmplitude, static_cast<uint32_t>(-960), static_cast<uint32_t>(-960)},
        {"amplitude 0", SetAmplitude, 0, 0},
        {"amplitude 1", SetAmplitude, 1, 0},
        {"amplitude INT32_MIN", SetAmplitude, 0x80000000u, static_cast<uint32_t>(-960)},
        {"fade 12345 kept", SetFade, 12345, 12345},
        {"position 2", SetPosition, 2, 2},
        {"position 3", SetPosition, 3, 2},
        {"position -1 (no combo selection)", SetPosition, 0xFFFFFFFFu, 2},
    };
    for (const ClampCase& c : cases) {
        // The starting record is in range in every field and differs from the defaults of Record()
        // in its lengths, level and pause text, so a validator that reset a neighbouring field to
        // a default would be noticed.
        ToneParams p = Record(kToneStyleDtmf, "12%s", "x", 150, 60, 70, -300, 1);
        c.set(p, c.input);
        // Built from the same values as the input, with just the tested field replaced. Equality
        // therefore proves both the clamp and that nothing else moved.
        ToneParams expected = Record(kToneStyleDtmf, "12%s", "x", 150, 60, 70, -300, 1);
        c.set(expected, c.expected);
        // The result is 1 even when a value had to be corrected, so callers cannot use it to learn
        // whether the record was changed.
        EXPECT_EQ(ValidateToneParams(nullptr, &p), 1) << c.what;
        EXPECT_TRUE(SameBytes(p, expected)) << c.what;
    }
}

// The numbers of this record are already in range, so any difference after validation can only
// come from the text fields. A dial string without a NUL must not gain one, and characters that
// are no MF keys must stay.
TEST(ValidateToneParams, LeavesTextsAlone) {
    ToneParams p = Record(kToneStyleMf, "");
    std::memset(p.dialString, 'Z', sizeof p.dialString); // no NUL at all
    std::memcpy(p.pauseCharacter, "ab", 2);
    const ToneParams before = p;
    ValidateToneParams(nullptr, &p);
    EXPECT_TRUE(SameBytes(p, before));
}

// --- Key tables ----------------------------------------------------------------------------------

// Every character: a key of the table exactly when the rules list it, with
// the rules' pair (row and column as the table lays them out).
TEST(ToneKeyTables, EveryCharacterFindsItsPairOrNothing) {
    struct Style {
        uint32_t style;
        const ToneKeyTable* table;
        // The keys the style must accept. MF has no D or d, so for that table both must be refused
        // like any other foreign character.
        const char* keys;
    } styles[] = {{kToneStyleDtmf, &DtmfKeyTable, "0123456789ABCDabcd*#"},
                  {kToneStyleMf, &MfKeyTable, "0123456789ABCabc*#"}};
    for (const Style& s : styles) {
        // Starts at 1 because strchr would find the terminating NUL of the key list and report
        // character 0 as listed. Codes above 127 are included, and they are negative where char is
        // signed.
        for (int c = 1; c < 256; ++c) {
            const char key = static_cast<char>(c);
            const bool listed = std::strchr(s.keys, key) != nullptr;
            // No frequency is -7, so the value reveals whether FindToneKey wrote to its outputs.
            // On a miss it must leave both as they were.
            int row = -7;
            int column = -7;
            EXPECT_EQ(IsToneKey(key, s.table), listed) << s.style << " " << c;
            // Stops the test on a mismatch, since row and column hold frequencies only after a
            // successful search.
            ASSERT_EQ(FindToneKey(key, s.table, &row, &column), listed) << s.style << " " << c;
            tone_model::Pair pair{};
            if (!listed) {
                EXPECT_EQ(row, -7);
                EXPECT_EQ(column, -7);
                continue;
            }
            ASSERT_TRUE(tone_model::KeyPair(s.style, key, pair));
            // Compared as lower and higher because a table may hold a pair either way round: MF
            // 'a' gives row 1700 and column 900, while the rules list 900 and 1700. The order
            // itself is checked in the next test.
            EXPECT_EQ(std::min(row, column), pair.low) << s.style << " " << key;
            EXPECT_EQ(std::max(row, column), pair.high) << s.style << " " << key;
        }
    }
}

// The lower-case letters: DTMF keeps the pair's order, MF has them in its last
// (1700 Hz) row, so row and column come out the other way round.
TEST(ToneKeyTables, LowerCaseLettersSitWhereTheTablesPutThem) {
    // Here row and column are compared without sorting. 'A' and 'a' in MF name the same two
    // frequencies but sit in different cells, 900/1700 against 1700/900, so swapping them would
    // pass the test above and fail here.
    const struct {
        const ToneKeyTable* table;
        char key;
        int row;
        int column;
    } cases[] = {
        {&DtmfKeyTable, 'a', 697, 1633}, {&DtmfKeyTable, 'd', 941, 1633},
        {&DtmfKeyTable, '*', 941, 1209}, {&MfKeyTable, 'A', 900, 1700},
        {&MfKeyTable, 'a', 1700, 900},   {&MfKeyTable, 'b', 1700, 1300},
        {&MfKeyTable, 'c', 1700, 700},   {&MfKeyTable, '#', 1500, 1700},
    };
    for (const auto& c : cases) {
        int row = 0;
        int column = 0;
        ASSERT_TRUE(FindToneKey(c.key, c.table, &row, &column)) << c.key;
        EXPECT_EQ(row, c.row) << c.key;
        EXPECT_EQ(column, c.column) << c.key;
    }
}

// --- Presets -------------------------------------------------------------------------------------

TEST(ToneToolPresets, FiveRowsAsShipped) {
    // The first row has a null name, not an empty one, and the same parameters as the named DTMF
    // row after it.
    const struct {
        const char* name;
        ToneParams params;
    } expected[] = {
        {nullptr, Record(206, "1234567890ABCD*#", ",", 200, 100, 200, -120, 1)},
        {"Entire DTMF range (1234567890ABCD*#)",
         Record(206, "1234567890ABCD*#", ",", 200, 100, 200, -120, 1)},
        {"Entire MF range (1234567890ABC*#)",
         Record(207, "1234567890ABC*#", ",", 200, 100, 200, -120, 1)},
        {"Mary had a little lamb",
         Record(206, "3212333,222,333,3212333,22321", ",", 100, 100, 200, -120, 1)},
        {"Ostrel, Inc.", Record(206, "(555) 014-7720", ",", 200, 100, 200, -120, 1)},
    };
    // The loop indexes both arrays up to kTonePresetCount, so another count must fail to compile
    // before it can read past the expected rows.
    static_assert(kTonePresetCount == 5);
    for (int row = 0; row < kTonePresetCount; ++row) {
        const TonePreset& preset = ToneToolPresets[row];
        if (expected[row].name == nullptr) {
            EXPECT_EQ(preset.name, nullptr);
        } else {
            ASSERT_NE(preset.name, nullptr) << row;
            EXPECT_STREQ(preset.name, expected[row].name);
        }
        // Byte for byte, NUL padding of the texts included.
        EXPECT_TRUE(SameBytes(preset.params, expected[row].params)) << row;
        // Validation works in place, so it runs on a copy. Each preset must already be in range,
        // which means validating it changes nothing.
        ToneParams validated = preset.params;
        ValidateToneParams(nullptr, &validated);
        EXPECT_TRUE(SameBytes(validated, preset.params)) << row;
    }
}

// --- Sequence length -----------------------------------------------------------------------------

TEST(ToneSequenceLength, CountsKeysPausesAndNothingElse) {
    // A key adds its tone plus its break, the pause character adds one pause, and other characters
    // add nothing. "1,2,,3" at 8000 gives 3 x 2400 + 3 x 1600 = 12000. The key test comes first:
    // with "1" as pause character, "1,1" still counts two keys, and the comma then counts for
    // nothing.
    const struct {
        const char* what;
        ToneParams params;
        int32_t rate;
        int32_t frames;
    } cases[] = {
        {"empty", Record(206, ""), 44100, 0},
        // 8820 + 4410 per digit; parentheses, blank and hyphen skipped.
        {"(555) 014-7720", Record(206, "(555) 014-7720"), 44100, 10 * 13230},
        {"keys and pauses", Record(206, "1,2,,3"), 8000, 3 * (1600 + 800) + 3 * 1600},
        {"lower case DTMF", Record(206, "abcdABCD"), 8000, 8 * 2400},
        {"MF letters; D and d skipped", Record(207, "ABCabcDd"), 8000, 6 * 2400},
        {"MF digits and KP/ST", Record(207, "*0123456789#"), 8000, 12 * 2400},
        {"pause character that is a key", Record(206, "1,1", "1"), 8000, 2 * 2400},
        {"no pause character", Record(206, "1,1", ""), 8000, 2 * 2400},
        {"other pause character", Record(206, "1,1;", ";"), 8000, 2 * 2400 + 1600},
        {"pause only", Record(206, ",,", ",", 200, 100, 5000), 8000, 2 * 40000},
        // 1 ms at 999 frames per second is 0 frames; 2 ms is 1.
        {"below a frame", Record(206, "1,", ",", 1, 2, 1), 999, 0 + 1 + 0},
        // Tone and break are converted each by itself: 1 + 1, not 3000 / 1000.
        {"separate truncation", Record(206, "1", ",", 1, 1), 1500, 2},
        // 2000 ms x 3 000 000 does not fit in 32 bits.
        {"64-bit product", Record(206, "1", ",", 2000, 2000), 3000000, 12000000},
    };
    for (const auto& c : cases) {
        // The table is passed apart from the record, so it has to be chosen to match the style.
        // The "ABCabcDd" case depends on this: D is a key in the DTMF table but not in the MF one.
        const ToneKeyTable& table = c.params.style == kToneStyleDtmf ? DtmfKeyTable : MfKeyTable;
        EXPECT_EQ(ToneSequenceLength(&c.params, c.rate, &table), c.frames) << c.what;
    }
}

TEST(ToneSequenceLength, StopsAtTheEndOfAnUnterminatedDialString) {
    ToneParams p = Record(206, "");
    std::memset(p.dialString, '1', sizeof p.dialString); // 81 keys, no NUL
    std::memcpy(p.pauseCharacter, "11", 2);              // would add two more if read on
    // At 1000 frames per second a millisecond is one frame, so the 81 keys give 24300. Reading on
    // into the two extra digits would give 24900.
    EXPECT_EQ(ToneSequenceLength(&p, 1000, &DtmfKeyTable), 81 * (200 + 100));
}

} // namespace
