// A parameter record seen field by field through its field-format string, the
// way the preset store writes and reads it. Conversions: "%u" and "%lu" an
// unsigned 32-bit field, "%d" a signed 32-bit field, "%Ns" an N-byte
// NUL-terminated character array; blanks between conversions stand for no
// field. Fields follow each other without padding, 32-bit words little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

enum class FieldKind { Unsigned, Signed, Text };

struct RecordField {
    FieldKind kind;
    uint32_t offset; // bytes from the start of the record
    uint32_t size;   // 4 for numbers, N for texts
};

// The fields of `format`; "" on success, else why the format is refused (an
// unknown conversion, a zero width, sizes that do not add up to recordSize).
std::string ParseFieldFormat(const char* format, uint32_t recordSize,
                             std::vector<RecordField>* fields);

// The record's fields as blank-separated tokens: numbers in decimal, texts
// quoted (standin/presets/preset_text.h), at most N-1 bytes of an N-byte array.
std::string FormatRecordFields(const std::vector<RecordField>& fields, const void* record);

// Reads tokens written by FormatRecordFields into `record` (recordSize bytes).
// "" on success; otherwise why the text is refused (field count, a number
// that is not one or out of 32-bit range, a text too long or badly escaped),
// and the record is left untouched. Text arrays are NUL-padded to their width.
std::string ParseRecordFields(const std::string& text, const std::vector<RecordField>& fields,
                              void* record, uint32_t recordSize);

// Splits at runs of blanks and tabs.
std::vector<std::string> SplitTokens(const std::string& text);

} // namespace standin
