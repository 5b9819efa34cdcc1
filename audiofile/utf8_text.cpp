/*
 * Checks whether text is valid UTF-8 and, if not, encodes it anew byte by byte from Windows-1252.
 * The check covers the whole string, so a single bad sequence makes every byte count as a code
 * page character, valid sequences among them.
 */
#include "audiofile/utf8_text.h"

#include <cstdint>

namespace audiofile {

namespace {

// Windows-1252's bytes 0x80 to 0x9F; 0xFFFD where it defines none. Every
// other byte is the code point of its value (Latin-1).
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Three bytes are enough, as the callers' points come from a 16-bit table or a single byte. U+20AC
// becomes E2 82 AC.
void AppendUtf8(uint32_t point, std::string* out) {
    if (point < 0x80) {
        *out += static_cast<char>(point);
    } else if (point < 0x800) {
        *out += static_cast<char>(0xC0 | (point >> 6));
        *out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        *out += static_cast<char>(0xE0 | (point >> 12));
        *out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

} // namespace

bool IsUtf8(const std::string& text) {
    size_t at = 0;
    while (at < text.size()) {
        const uint8_t lead = static_cast<uint8_t>(text[at]);
        size_t length = 0;
        uint32_t point = 0;
        uint32_t least = 0; // the smallest code point of that length (no overlong forms)
        if (lead < 0x80) {
            ++at;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, point = lead & 0x1Fu, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, point = lead & 0x0Fu, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, point = lead & 0x07u, least = 0x10000;
        } else {
            // A continuation byte (0x80 to 0xBF) cannot lead, nor can 0xF8 and above.
            return false;
        }
        if (text.size() - at < length) {
            return false;
        }
        for (size_t i = 1; i < length; ++i) {
            const uint8_t next = static_cast<uint8_t>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            // Each following byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
            point = point << 6 | (next & 0x3Fu);
        }
        // Refuses overlong forms (C0 80 would give 0, below 0x80), points past Unicode's end and
        // UTF-16 surrogates.
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string Utf8FromCodePage(const std::string& text) {
    if (IsUtf8(text)) {
        return text;
    }
    std::string out;
    for (char c : text) {
        // char may be signed; without the cast 0xE9 could be negative and miss the range tests.
        const uint8_t byte = static_cast<uint8_t>(c);
        AppendUtf8(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte, &out);
    }
    return out;
}

} // namespace audiofile
