/*
 * Handles code page 1252 text with fixed rules of its own, so results do not depend on the
 * system's locale: conversion from UTF-16, case mapping byte by byte, and a comparison built on
 * the lower-case mapping.
 */
#include "win32/ansi_text.h"

namespace win32 {

namespace {

// The characters of bytes 0x80..0x9F in code page 1252; 0 where the page has
// no character (those five bytes map to the same C1 code points).
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

char AnsiFromUtf16Unit(uint16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<char>(unit);
    }
    for (unsigned i = 0; i < 32; ++i) {
        const uint16_t mapped = kHighControls[i];
        // A zero entry stands for byte 0x81, 0x8D, 0x8F, 0x90 or 0x9D and matches the unit of that
        // same value. Otherwise the index gives the byte: 0x20AC is entry 0 and becomes 0x80.
        if (mapped == unit || (mapped == 0 && unit == 0x80 + i)) {
            return static_cast<char>(0x80 + i);
        }
    }
    // Each half of a surrogate pair ends here, so one such character becomes two question marks.
    return '?';
}

// `count` is in 16-bit units, so 2 x count bytes are read, low byte first. Zero units are kept and
// do not end the text.
std::string AnsiFromUtf16Bytes(const unsigned char* bytes, size_t count) {
    std::string text;
    text.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint16_t unit = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        text.push_back(AnsiFromUtf16Unit(unit));
    }
    return text;
}

unsigned char AnsiUpper(unsigned char c) {
    // The division sign 0xF7 sits among the letters but has no case; the sharp s, 0xDF, lies below
    // the range and stays as it is.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return static_cast<unsigned char>(c - 0x20);
    }
    switch (c) {
    case 0x9A: // s caron
    case 0x9C: // oe
    case 0x9E: // z caron
        return static_cast<unsigned char>(c - 0x10);
    case 0xFF: // y diaeresis
        return 0x9F;
    default:
        return c;
    }
}

unsigned char AnsiLower(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return static_cast<unsigned char>(c + 0x20);
    }
    switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
        return static_cast<unsigned char>(c + 0x10);
    case 0x9F:
        return 0xFF;
    default:
        return c;
    }
}

// Null sorts before any string and equals only null. Otherwise the order is by lower-cased byte
// value, so an underscore (0x5F) comes before Z, which is compared as 0x7A.
int AnsiCompareNoCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    }
    for (;; ++a, ++b) {
        const unsigned char x = AnsiLower(static_cast<unsigned char>(*a));
        const unsigned char y = AnsiLower(static_cast<unsigned char>(*b));
        if (x != y) {
            return x < y ? -1 : 1;
        }
        if (x == 0) {
            return 0;
        }
    }
}

} // namespace win32
