// wsprintfA and wvsprintfA: the Windows formatting subset, without floating
// point. A conversion is %[-][#][0][width][.precision][l|h|I64]type, the flags
// in that order, with type one of c C d i u x X s S p and %%; any other
// character after % stands for itself. Numbers are 32-bit unless I64 makes
// them 64-bit (h and l make no difference to them); l, or upper-case S and C,
// makes a string or character wide (UTF-16). As Windows has it: the precision
// counts a minus sign, a zero precision still prints 0, '#' prefixes 0x even to
// 0 and the prefix stands outside the width, '0' pads numbers even with a
// precision but never strings. Output is capped at 1024 bytes with the NUL.
#include <windows.h>

#include "win32/ansi_text.h"

#include <cstdint>

namespace {

constexpr int kBufferLimit = 1024; // bytes, terminating NUL included

struct Output {
    char* buffer;
    int length = 0;

    bool Full() const { return length >= kBufferLimit - 1; }
    void Put(char c) {
        if (!Full()) {
            buffer[length++] = c;
        }
    }
    void Repeat(char c, int count) {
        for (int i = 0; i < count; ++i) {
            Put(c);
        }
    }
};

struct Spec {
    bool left = false;
    bool prefix = false;
    bool zero = false;
    int width = 0;
    int precision = -1;  // -1: none given
    bool wide = false;   // 'l', or upper-case S and C
    bool narrow = false; // 'h'
    bool wide64 = false; // 'I64'
};

// Writes `text` (count characters: a minus sign, then digits) with the
// precision's zeros after the sign, the prefix, and the width's padding.
void PutNumber(Output& out, const Spec& spec, const char* prefix, const char* text, int count) {
    const int sign = text[0] == '-' ? 1 : 0;
    const int precisionZeros = spec.precision > count ? spec.precision - count : 0;
    const int body = precisionZeros + count;
    const int padding = spec.width > body ? spec.width - body : 0;
    if (!spec.left && !spec.zero) {
        out.Repeat(' ', padding);
    }
    for (; *prefix != '\0'; ++prefix) {
        out.Put(*prefix);
    }
    for (int i = 0; i < sign; ++i) {
        out.Put(text[i]);
    }
    if (!spec.left && spec.zero) {
        out.Repeat('0', padding);
    }
    out.Repeat('0', precisionZeros);
    for (int i = sign; i < count; ++i) {
        out.Put(text[i]);
    }
    if (spec.left) {
        out.Repeat(' ', padding);
    }
}

void PutText(Output& out, const Spec& spec, const char* ansi, const uint16_t* wide) {
    int count = 0;
    if (ansi != nullptr) {
        while ((spec.precision < 0 || count < spec.precision) && ansi[count] != '\0') {
            ++count;
        }
    } else {
        while ((spec.precision < 0 || count < spec.precision) && wide[count] != 0) {
            ++count;
        }
    }
    const int padding = spec.width > count ? spec.width - count : 0;
    if (!spec.left) {
        out.Repeat(' ', padding);
    }
    for (int i = 0; i < count; ++i) {
        out.Put(ansi != nullptr ? ansi[i] : win32::AnsiFromUtf16Unit(wide[i]));
    }
    if (spec.left) {
        out.Repeat(' ', padding);
    }
}

const char* ParseSpec(const char* p, Spec& spec) {
    if (*p == '-') {
        spec.left = true;
        ++p;
    }
    if (*p == '#') {
        spec.prefix = true;
        ++p;
    }
    if (*p == '0') {
        spec.zero = true;
        ++p;
    }
    for (; *p >= '0' && *p <= '9'; ++p) {
        spec.width = spec.width * 10 + (*p - '0');
    }
    if (*p == '.') {
        spec.precision = 0;
        for (++p; *p >= '0' && *p <= '9'; ++p) {
            spec.precision = spec.precision * 10 + (*p - '0');
        }
    }
    if (*p == 'l' || *p == 'w') {
        spec.wide = true;
        ++p;
    } else if (*p == 'h') {
        spec.narrow = true;
        ++p;
    } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
        spec.wide64 = true;
        p += 3;
    }
    return p;
}

} // namespace

extern "C" int WINAPI wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments) {
    if (buffer == nullptr) {
        return 0;
    }
    Output out{buffer};
    if (format == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    va_list args;
    va_copy(args, arguments);
    const char* p = format;
    while (*p != '\0' && !out.Full()) {
        if (*p != '%') {
            out.Put(*p++);
            continue;
        }
        ++p;
        Spec spec;
        p = ParseSpec(p, spec);
        const char type = *p;
        if (type == '\0') {
            break;
        }
        ++p;
        char digits[24];
        int count = 0;
        switch (type) {
        case 'd':
        case 'i': {
            const int64_t value = spec.wide64 ? va_arg(args, long long) : va_arg(args, int);
            uint64_t magnitude =
                value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
            do {
                digits[23 - count++] = static_cast<char>('0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude != 0);
            if (value < 0) {
                digits[23 - count++] = '-';
            }
            PutNumber(out, spec, "", digits + 24 - count, count);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        case 'p': {
            uint64_t value = 0;
            if (type == 'p') {
                value = reinterpret_cast<uintptr_t>(va_arg(args, void*));
                spec.precision = static_cast<int>(2 * sizeof(void*));
            } else {
                value = spec.wide64 ? va_arg(args, unsigned long long) : va_arg(args, unsigned);
            }
            const uint64_t base = type == 'u' ? 10 : 16;
            const char* symbols = type == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
            do {
                digits[23 - count++] = symbols[value % base];
                value /= base;
            } while (value != 0);
            const char* prefix = "";
            if (spec.prefix && (type == 'x' || type == 'X')) {
                prefix = type == 'X' ? "0X" : "0x";
            }
            PutNumber(out, spec, prefix, digits + 24 - count, count);
            break;
        }
        case 'c':
        case 'C': {
            const int value = va_arg(args, int);
            const bool wide = type == 'C' ? !spec.narrow : spec.wide;
            const char c = wide ? win32::AnsiFromUtf16Unit(static_cast<uint16_t>(value))
                                : static_cast<char>(value);
            const char text[2] = {c, '\0'};
            Spec character = spec;
            character.precision = 1;
            PutText(out, character, text, nullptr);
            break;
        }
        case 's':
        case 'S': {
            const bool wide = type == 'S' ? !spec.narrow : spec.wide;
            if (wide) {
                const auto* text = va_arg(args, const uint16_t*);
                static const uint16_t kNull[] = {'(', 'n', 'u', 'l', 'l', ')', 0};
                PutText(out, spec, nullptr, text != nullptr ? text : kNull);
            } else {
                const char* text = va_arg(args, const char*);
                PutText(out, spec, text != nullptr ? text : "(null)", nullptr);
            }
            break;
        }
        default: // %% and unknown types stand for themselves
            out.Put(type);
            break;
        }
    }
    va_end(args);
    buffer[out.length] = '\0';
    return out.length;
}

extern "C" int WINAPIV wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = wvsprintfA(buffer, format, arguments);
    va_end(arguments);
    return length;
}
