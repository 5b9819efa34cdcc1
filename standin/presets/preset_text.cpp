/*
 * Writes bytes as a quoted token without blanks and reads such a token back. Both directions use
 * the same test for bytes that may stand bare, so the reader takes unescaped exactly what the
 * writer leaves unescaped. They differ on NUL: the writer escapes it as \x00, the reader refuses
 * it.
 */
#include "standin/presets/preset_text.h"

namespace standin {

namespace {

bool IsPlainByte(unsigned char byte) {
    return byte >= 0x21 && byte <= 0x7E && byte != '"' && byte != '\\';
}

int HexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

} // namespace

std::string QuoteText(const char* text, size_t length) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string token = "\"";
    for (size_t i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (IsPlainByte(byte)) {
            token += static_cast<char>(byte);
        } else {
            token += "\\x";
            // High nibble first: a blank, 0x20, becomes \x20.
            token += kHex[byte >> 4];
            token += kHex[byte & 0x0F];
        }
    }
    token += '"';
    return token;
}

std::string UnquoteText(const std::string& token, size_t maxLength, std::string* text) {
    if (token.size() < 2 || token.front() != '"' || token.back() != '"') {
        return "a text is not in quotes";
    }
    std::string bytes;
    const size_t end = token.size() - 1;
    for (size_t i = 1; i < end; ++i) {
        const unsigned char byte = static_cast<unsigned char>(token[i]);
        unsigned char decoded = byte;
        if (byte == '\\') {
            // A whole escape takes four characters before the closing quote. For "\x20" end - i is
            // 4 and passes; for "\x2" it is 3, so the digits read below never include the closing
            // quote.
            if (end - i < 4 || token[i + 1] != 'x') {
                return "a text has a bad escape";
            }
            const int high = HexDigitValue(token[i + 2]);
            const int low = HexDigitValue(token[i + 3]);
            if (high < 0 || low < 0) {
                return "a text has a bad escape";
            }
            decoded = static_cast<unsigned char>(high * 16 + low);
            if (decoded == 0) {
                return "a text holds a NUL byte";
            }
            i += 3;
        } else if (!IsPlainByte(byte)) {
            return "a text holds an unescaped character";
        }
        // Counts decoded bytes, so an escape costs one, and a text of exactly maxLength bytes
        // still passes.
        if (bytes.size() == maxLength) {
            return "a text is too long";
        }
        bytes += static_cast<char>(decoded);
    }
    *text = bytes;
    return "";
}

} // namespace standin
