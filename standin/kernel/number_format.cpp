// Numbers as the user writes them: the decimal and thousands separators, the
// format templates with their placeholders turned into those separators, and
// whole numbers grouped by thousands.
#include "standin/kernel/documents.h"
#include "standin/kernel/number_text.h"

#include "host/cvnkrn32.h"
#include "standin/host_log.h"

#include <cstring>

namespace standin {

namespace {

char decimalSeparator = '.';
char thousandsSeparator = ',';

} // namespace

void SetDecimalSeparator(char separator) {
    decimalSeparator = separator;
}

void SetThousandsSeparator(char separator) {
    thousandsSeparator = separator;
}

char DecimalSeparator() {
    return decimalSeparator;
}

char ThousandsSeparator() {
    return thousandsSeparator;
}

// Groups by threes from the right; anything after the run (a decimal part) is
// left as it is. The caller's buffer holds the separators.
size_t GroupThousands(char* digits) {
    const size_t length = std::strlen(digits);
    const size_t first = digits[0] == '-' ? 1 : 0;
    size_t end = first;
    while (end < length && digits[end] >= '0' && digits[end] <= '9') {
        ++end;
    }
    const size_t runLength = end - first;
    const size_t separators = runLength == 0 ? 0 : (runLength - 1) / 3;
    if (separators == 0) {
        return length;
    }
    // Shift the tail (with its terminating zero), then fill the run from the right.
    std::memmove(digits + end + separators, digits + end, length - end + 1);
    size_t to = end + separators;
    size_t inGroup = 0;
    for (size_t from = end; from > first; --from) {
        if (inGroup == 3) {
            digits[--to] = thousandsSeparator;
            inGroup = 0;
        }
        digits[--to] = digits[from - 1];
        ++inGroup;
    }
    return length + separators;
}

} // namespace standin

// Both placeholders are replaced in one pass, so that swapped separators
// ('#' -> ',' and ',' -> '.') do not run into each other.
extern "C" LONG WINAPI InternationalizeFmt(LPSTR destination, LPCSTR format, LONG decimalMark,
                                           LONG groupMark) {
    try {
        if (standin::HostLogging()) {
            standin::LogHostCall("InternationalizeFmt", {decimalMark, groupMark}, format);
        }
    } catch (...) {
    }
    if (destination == nullptr) {
        return 0;
    }
    LONG length = 0;
    if (format != nullptr) {
        for (; format[length] != '\0'; ++length) {
            const char c = format[length];
            const LONG code = static_cast<unsigned char>(c);
            destination[length] = code == decimalMark ? standin::DecimalSeparator()
                                  : code == groupMark ? standin::ThousandsSeparator()
                                                      : c;
        }
    }
    destination[length] = '\0';
    return length;
}

extern "C" LONG WINAPI PrettyNumber(LPSTR digits) {
    try {
        if (standin::HostLogging()) {
            standin::LogHostCall("PrettyNumber", {}, digits);
        }
    } catch (...) {
    }
    if (digits == nullptr) {
        return 0;
    }
    return static_cast<LONG>(standin::GroupThousands(digits));
}
