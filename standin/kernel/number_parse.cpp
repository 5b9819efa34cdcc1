// Reading back a number the user typed in the user's own format: what
// PrettyNumber and InternationalizeFmt write is accepted, and nothing looser.
//
//   [blanks] [+|-] digits [ (sep ddd)... ] [ dec [digits] ] [blanks]
//   [blanks] [+|-] dec digits [blanks]
//
// sep is the thousands separator (the first group has 1 to 3 digits, each
// later one exactly 3), dec the decimal separator. No exponent.
#include "standin/kernel/documents.h"
#include "standin/kernel/float_state.h"

#include "host/cvnkrn32.h"
#include "standin/host_log.h"

#include <charconv>
#include <string>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The number in C form ("-1234.5"), or empty when the text is not a number.
std::string CanonicalNumber(const char* text, char decimal, char group) {
    const char* p = text;
    while (IsBlank(*p)) {
        ++p;
    }
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') {
        ++p;
    }
    std::string whole;
    size_t groupDigits = 0; // digits since the last separator (or the start)
    bool grouped = false;
    for (; IsDigit(*p) || (*p == group && *p != decimal); ++p) {
        if (IsDigit(*p)) {
            whole += *p;
            ++groupDigits;
            continue;
        }
        const bool groupComplete =
            grouped ? groupDigits == 3 : groupDigits >= 1 && groupDigits <= 3;
        if (!groupComplete) {
            return {};
        }
        grouped = true;
        groupDigits = 0;
    }
    if (grouped && groupDigits != 3) {
        return {};
    }
    std::string fraction;
    if (*p == decimal) {
        for (++p; IsDigit(*p); ++p) {
            fraction += *p;
        }
    }
    while (IsBlank(*p)) {
        ++p;
    }
    if (*p != '\0' || (whole.empty() && fraction.empty())) {
        return {};
    }
    std::string number = negative ? "-" : "";
    number += whole.empty() ? "0" : whole;
    if (!fraction.empty()) {
        number += '.';
        number += fraction;
    }
    return number;
}

} // namespace

extern "C" LONG WINAPI myatof(LPCSTR text, double* value) {
    try {
        if (standin::HostLogging()) {
            standin::LogHostCall("myatof", {}, text);
        }
        if (text == nullptr || value == nullptr) {
            return 1;
        }
        const std::string number =
            CanonicalNumber(text, standin::DecimalSeparator(), standin::ThousandsSeparator());
        if (number.empty()) {
            return 1;
        }
        const standin::KernelFloatState arithmetic;
        double parsed = 0.0;
        const char* first = number.c_str();
        const char* last = first + number.size();
        const std::from_chars_result result = std::from_chars(first, last, parsed);
        if (result.ec != std::errc() || result.ptr != last) {
            return 1;
        }
        *value = parsed;
        return 0;
    } catch (...) {
        return 1;
    }
}
