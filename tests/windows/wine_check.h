// The test hosts' own small check framework: each CHECK counts a pass or
// prints the failing expression and counts a failure; Summary() prints the
// closing "N passed, N failed" line and gives the exit status.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace wine_check {

// What the checks that follow are about (a row, a message), shown with a failure.
inline char* ContextText() {
    static char text[128] = "";
    return text;
}
__attribute__((format(printf, 1, 2))) inline void Context(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(ContextText(), 128, format, arguments);
    va_end(arguments);
}

inline int& Passed() {
    static int passed = 0;
    return passed;
}
inline int& Failed() {
    static int failed = 0;
    return failed;
}

inline bool Record(bool ok, const char* file, int line, const char* what) {
    if (ok) {
        ++Passed();
    } else {
        ++Failed();
        std::printf("FAILED %s:%d: %s%s%s\n", file, line, ContextText(),
                    ContextText()[0] != '\0' ? ": " : "", what);
    }
    return ok;
}

inline bool RecordEqual(int64_t actual, int64_t expected, const char* file, int line,
                        const char* what) {
    const bool ok = actual == expected;
    if (Record(ok, file, line, what) == false) {
        std::printf("    got %lld (0x%llx), expected %lld (0x%llx)\n",
                    static_cast<long long>(actual), static_cast<unsigned long long>(actual),
                    static_cast<long long>(expected), static_cast<unsigned long long>(expected));
    }
    return ok;
}

inline bool RecordText(const char* actual, const char* expected, const char* file, int line,
                       const char* what) {
    const bool ok = actual != nullptr && std::strcmp(actual, expected) == 0;
    if (Record(ok, file, line, what) == false) {
        std::printf("    got \"%s\", expected \"%s\"\n", actual != nullptr ? actual : "(null)",
                    expected);
    }
    return ok;
}

inline int Summary() {
    std::printf("%d passed, %d failed\n", Passed(), Failed());
    std::fflush(stdout);
    return Failed() == 0 ? 0 : 1;
}

} // namespace wine_check

#define CHECK(condition) wine_check::Record((condition), __FILE__, __LINE__, #condition)
#define CHECK_EQ(actual, expected)                                                                 \
    wine_check::RecordEqual(static_cast<int64_t>(actual), static_cast<int64_t>(expected),          \
                            __FILE__, __LINE__, #actual " == " #expected)
#define CHECK_TEXT(actual, expected)                                                               \
    wine_check::RecordText((actual), (expected), __FILE__, __LINE__, #actual " is " #expected)
