// Text in the ANSI code page of this subset, Windows code page 1252: conversion
// from the UTF-16 of compiled resources, and case mapping as CharUpperA and
// CharLowerA do it for that code page. Internal to the Win32 subset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace win32 {

// One UTF-16 unit in code page 1252; '?' for a character the page lacks.
char AnsiFromUtf16Unit(uint16_t unit);
// `count` UTF-16 units stored little-endian at `bytes` (any alignment).
std::string AnsiFromUtf16Bytes(const unsigned char* bytes, size_t count);

unsigned char AnsiUpper(unsigned char c);
unsigned char AnsiLower(unsigned char c);

// Case-insensitive comparison, byte by byte after mapping both to lower case:
// -1, 0 or 1. A null text sorts before any other; two nulls are equal.
int AnsiCompareNoCase(const char* a, const char* b);
inline bool AnsiEqualNoCase(const char* a, const char* b) {
    return AnsiCompareNoCase(a, b) == 0;
}

} // namespace win32
