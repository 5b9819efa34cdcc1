/*
 * Holds the key layouts of both styles and looks keys up in them by a plain scan. The cell where a
 * key is found gives its two frequencies: '5' is row 1, column 1 in DtmfKeyTable, 770 and 1336 Hz,
 * but row 1, column 3 in MfKeyTable, 900 and 1300 Hz.
 */
#include "tools/dtmf/tone_key_table.h"

// Rows 697..941 Hz, columns 1209..1633 Hz; the repeated 941 Hz row and 1633 Hz
// column hold nothing and the lower-case letters respectively.
const ToneKeyTable DtmfKeyTable = {
    {697, 770, 852, 941, 941, 0},
    {1209, 1336, 1477, 1633, 1633, 0},
    {
        {'1', '2', '3', 'A', 'a', '\0'},
        {'4', '5', '6', 'B', 'b', '\0'},
        {'7', '8', '9', 'C', 'c', '\0'},
        {'*', '0', '#', 'D', 'd', '\0'},
        {'\0', '\0', '\0', '\0', '\0', '\0'},
        {'\0', '\0', '\0', '\0', '\0', '\0'},
    },
};

// Two of the six frequencies 700..1700 Hz; the upper triangle holds the keys.
const ToneKeyTable MfKeyTable = {
    {700, 900, 1100, 1300, 1500, 1700},
    {700, 900, 1100, 1300, 1500, 1700},
    {
        {'\0', '1', '2', '4', '7', 'C'},
        {'\0', '\0', '3', '5', '8', 'A'},
        {'\0', '\0', '\0', '6', '9', '*'},
        {'\0', '\0', '\0', '\0', '0', 'B'},
        {'\0', '\0', '\0', '\0', '\0', '#'},
        {'c', 'a', '\0', 'b', '\0', '\0'},
    },
};

// Scans the unused cells too, so a NUL key would count as found.
bool IsToneKey(char key, const ToneKeyTable* table) {
    for (int row = 0; row < kToneKeyRows; ++row) {
        for (int column = 0; column < kToneKeyColumns; ++column) {
            if (table->keys[row][column] == key) {
                return true;
            }
        }
    }
    return false;
}

// Must accept the same characters as IsToneKey, because the sequence length is counted with that
// one and the tones are rendered with this one.
bool FindToneKey(char key, const ToneKeyTable* table, int32_t* rowHz, int32_t* columnHz) {
    for (int row = 0; row < kToneKeyRows; ++row) {
        for (int column = 0; column < kToneKeyColumns; ++column) {
            if (table->keys[row][column] == key) {
                *rowHz = table->rowHz[row];
                *columnHz = table->columnHz[column];
                return true;
            }
        }
    }
    return false;
}
