// The two constant key tables of the tone tool. A key sounds the row frequency
// of its row together with the column frequency of its column; a NUL entry is
// no key. Upper- and lower-case letters are separate entries.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kToneKeyRows = 6;
constexpr int kToneKeyColumns = 6;

struct ToneKeyTable {
    int32_t rowHz[kToneKeyRows];              // whole hertz, one per row
    int32_t columnHz[kToneKeyColumns];        // whole hertz, one per column
    char keys[kToneKeyRows][kToneKeyColumns]; // row by row
};
static_assert(sizeof(ToneKeyTable) == 84);
static_assert(offsetof(ToneKeyTable, columnHz) == 24 && offsetof(ToneKeyTable, keys) == 48);

// 0-9, A-D, a-d, * and # (a lower-case letter sounds as its upper-case one).
extern const ToneKeyTable DtmfKeyTable;
// 0-9, A-C, a-c, * and #; the lower-case letters sit in the last row, with
// their two frequencies the other way round.
extern const ToneKeyTable MfKeyTable;

// Whether `key` is an entry of the table (callers never pass NUL).
bool IsToneKey(char key, const ToneKeyTable* table);

// Searches row by row, each row column by column; on the first match sets the
// two frequencies and returns true. Not found: false, outputs untouched.
bool FindToneKey(char key, const ToneKeyTable* table, int32_t* rowHz, int32_t* columnHz);
