/*
 * Converts a binary record to a line of tokens and back, led by a field list built from a format
 * string. ParseFieldFormat lays out the list first; FormatRecordFields and ParseRecordFields then
 * walk it in order, one token to a field. Quoting keeps blanks out of texts, which lets
 * SplitTokens cut a line at blanks alone. Both parsers build their result aside and hand it over
 * only when everything has been accepted.
 */
#include "standin/presets/record_fields.h"

#include "standin/presets/preset_text.h"

#include <cstring>

namespace standin {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// `index` counts from 0, the message from 1.
std::string FieldError(size_t index, const char* what) {
    return "field " + std::to_string(index + 1) + " " + what;
}

// Decimal digits only; false when empty, not digits, or above `limit`.
bool ParseDigits(const std::string& digits, uint64_t limit, uint64_t* value) {
    if (digits.empty()) {
        return false;
    }
    uint64_t result = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        // Cannot overflow for the 32-bit limits used here: the check after each digit keeps the
        // result at or below `limit` before the next multiplication by ten.
        result = result * 10 + static_cast<uint64_t>(c - '0');
        if (result > limit) {
            return false;
        }
    }
    *value = result;
    return true;
}

// Run before ParseDigits so that the two failures get different messages: "12x" is not a number,
// while 4294967296 is a number out of range.
bool AllDigits(const std::string& text, size_t from) {
    if (from >= text.size()) {
        return false;
    }
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

// Goes byte by byte, so the word may start at an odd offset, as after a "%5s" field, and the
// layout does not depend on the host's byte order.
void StoreWord(unsigned char* record, uint32_t offset, uint32_t word) {
    record[offset] = static_cast<unsigned char>(word);
    record[offset + 1] = static_cast<unsigned char>(word >> 8);
    record[offset + 2] = static_cast<unsigned char>(word >> 16);
    record[offset + 3] = static_cast<unsigned char>(word >> 24);
}

uint32_t LoadWord(const unsigned char* record, uint32_t offset) {
    return static_cast<uint32_t>(record[offset]) | static_cast<uint32_t>(record[offset + 1]) << 8 |
           static_cast<uint32_t>(record[offset + 2]) << 16 |
           static_cast<uint32_t>(record[offset + 3]) << 24;
}

} // namespace

// Walks the format once while `offset` sums the field sizes. For "%u%8s%d" the fields start at 0,
// 4 and 12 and need a recordSize of 16. *fields is replaced only on success.
std::string ParseFieldFormat(const char* format, uint32_t recordSize,
                             std::vector<RecordField>* fields) {
    if (format == nullptr) {
        return "the record has no field format";
    }
    std::vector<RecordField> parsed;
    uint64_t offset = 0;
    const char* p = format;
    while (*p != '\0') {
        if (IsBlank(*p)) {
            ++p;
            continue;
        }
        if (*p != '%') {
            return "the field format has text outside a conversion";
        }
        ++p;
        // The cast loses nothing, because `offset` was checked against the 32-bit recordSize after
        // the previous field. Kind and size are preset for "%u" and "%lu"; the other branches
        // change what differs.
        RecordField field{FieldKind::Unsigned, static_cast<uint32_t>(offset), 4};
        if (p[0] == 'u') {
            p += 1;
        } else if (p[0] == 'l' && p[1] == 'u') {
            p += 2;
        } else if (p[0] == 'd') {
            field.kind = FieldKind::Signed;
            p += 1;
        } else if (*p >= '0' && *p <= '9') {
            uint64_t width = 0;
            while (*p >= '0' && *p <= '9') {
                width = width * 10 + static_cast<uint64_t>(*p - '0');
                // Checked at each digit, so a long run of digits cannot overflow `width`, and the
                // later cast to 32 bits is exact.
                if (width > recordSize) {
                    return "a text field of the field format is wider than the record";
                }
                ++p;
            }
            if (*p != 's') {
                return "the field format has an unknown conversion";
            }
            if (width == 0) {
                return "a text field of the field format has no width";
            }
            ++p;
            field.kind = FieldKind::Text;
            field.size = static_cast<uint32_t>(width);
        } else {
            return "the field format has an unknown conversion";
        }
        offset += field.size;
        if (offset > recordSize) {
            return "the fields of the field format exceed the record size";
        }
        parsed.push_back(field);
    }
    // Too large a sum has already returned above, so this catches formats that fall short: "%u%d"
    // for a 12-byte record reports 8 of 12 bytes.
    if (offset != recordSize) {
        return "the fields of the field format do not fill the record (" + std::to_string(offset) +
               " of " + std::to_string(recordSize) + " bytes)";
    }
    *fields = std::move(parsed);
    return "";
}

std::string FormatRecordFields(const std::vector<RecordField>& fields, const void* record) {
    const unsigned char* bytes = static_cast<const unsigned char*>(record);
    std::string text;
    for (const RecordField& field : fields) {
        // Every field adds at least one character, so `text` is empty only before the first one.
        if (!text.empty()) {
            text += ' ';
        }
        switch (field.kind) {
        case FieldKind::Unsigned:
            text += std::to_string(LoadWord(bytes, field.offset));
            break;
        case FieldKind::Signed:
            // The cast gives the sign back: the word 0xFFFFFF88 is written as -120.
            text += std::to_string(static_cast<int32_t>(LoadWord(bytes, field.offset)));
            break;
        case FieldKind::Text: {
            // An array without its NUL keeps N-1 bytes, as many as it can load.
            const char* chars = reinterpret_cast<const char*>(bytes + field.offset);
            size_t length = 0;
            while (length + 1 < field.size && chars[length] != '\0') {
                ++length;
            }
            // An empty array still yields the token "", so the number of tokens matches the number
            // of fields on reading.
            text += QuoteText(chars, length);
            break;
        }
        }
    }
    return text;
}

std::string ParseRecordFields(const std::string& text, const std::vector<RecordField>& fields,
                              void* record, uint32_t recordSize) {
    const std::vector<std::string> tokens = SplitTokens(text);
    if (tokens.size() != fields.size()) {
        return "the preset has " + std::to_string(tokens.size()) + " fields, the record " +
               std::to_string(fields.size());
    }
    // Fields are decoded here first, so a bad token halfway leaves the caller's record alone. The
    // zero fill also supplies the NULs after a short text.
    std::vector<unsigned char> scratch(recordSize, 0);
    for (size_t i = 0; i < fields.size(); ++i) {
        const RecordField& field = fields[i];
        // The list comes from the caller and may not belong to this recordSize. The sum is taken
        // in 64 bits because a 32-bit one could wrap and pass.
        if (static_cast<uint64_t>(field.offset) + field.size > recordSize) {
            return FieldError(i, "lies outside the record");
        }
        const std::string& token = tokens[i];
        switch (field.kind) {
        case FieldKind::Unsigned: {
            uint64_t value = 0;
            if (!AllDigits(token, 0)) {
                return FieldError(i, "is not an unsigned number");
            }
            if (!ParseDigits(token, UINT32_MAX, &value)) {
                return FieldError(i, "is out of the unsigned 32-bit range");
            }
            StoreWord(scratch.data(), field.offset, static_cast<uint32_t>(value));
            break;
        }
        case FieldKind::Signed: {
            const bool negative = !token.empty() && token[0] == '-';
            const size_t first = negative ? 1 : 0;
            if (!AllDigits(token, first)) {
                return FieldError(i, "is not a signed number");
            }
            uint64_t magnitude = 0;
            // The negative side reaches one further, so -2147483648 is accepted and 2147483648 is
            // not. A leading plus sign is refused as not a number.
            const uint64_t limit = negative ? 2147483648u : 2147483647u;
            if (!ParseDigits(token.substr(first), limit, &magnitude)) {
                return FieldError(i, "is out of the signed 32-bit range");
            }
            // Negated in 64 bits, since the magnitude 2147483648 does not fit a signed 32-bit
            // integer.
            const int64_t value =
                negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
            // The cast wraps modulo 2^32: -1 becomes 0xFFFFFFFF, which LoadWord and the signed
            // cast turn back into -1.
            StoreWord(scratch.data(), field.offset, static_cast<uint32_t>(value));
            break;
        }
        case FieldKind::Text: {
            std::string chars;
            // One byte is kept for the closing NUL, so an 8-byte array takes at most 7. The size
            // must be at least 1, which ParseFieldFormat ensures by refusing a zero width.
            const std::string error = UnquoteText(token, field.size - 1, &chars);
            if (!error.empty()) {
                return "field " + std::to_string(i + 1) + ": " + error;
            }
            std::memcpy(scratch.data() + field.offset, chars.data(), chars.size());
            break;
        }
        }
    }
    std::memcpy(record, scratch.data(), recordSize);
    return "";
}

// Knows nothing of quotes: a bare blank inside a quoted text would split it, which is why
// QuoteText escapes blanks.
std::vector<std::string> SplitTokens(const std::string& text) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        const size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) {
            ++i;
        }
        // Blanks at the end of the text leave an empty range, which must not count as a token.
        if (i > start) {
            tokens.emplace_back(text, start, i - start);
        }
    }
    return tokens;
}

} // namespace standin
