// Texts inside a preset-store line: each is one blank-free token, quoted, with
// every byte that could break the line escaped as \xHH (two hex digits).
#pragma once

#include <cstddef>
#include <string>

namespace standin {

// `length` bytes of `text` as a quoted token: bytes 0x21..0x7E stay as they
// are, except the quote and the backslash; every other byte (blanks, control
// bytes, bytes above 0x7E) becomes \xHH.
std::string QuoteText(const char* text, size_t length);
inline std::string QuoteText(const std::string& text) {
    return QuoteText(text.data(), text.size());
}

// The bytes of a quoted token, at most `maxLength` of them. "" on success;
// otherwise why the token is refused (not quoted, a bad escape, a NUL byte,
// longer than maxLength), and *text is left as it was.
std::string UnquoteText(const std::string& token, size_t maxLength, std::string* text);

} // namespace standin
