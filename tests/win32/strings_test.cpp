/*
 * Runs the lstr* string functions over tables of inputs and compares exact results: bounded
 * copying, null arguments and comparison without case. The tests share no state, so they can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

namespace {

TEST(LstrcpynA, CopiesAtMostOneLessThanTheLengthAndTerminates) {
    struct Case {
        const char* source;
        int maxLength;
        const char* expected; // null: nothing written
    };
    const Case cases[] = {
        {"hello", 3, "he"}, {"hello", 6, "hello"}, {"hello", 10, "hello"},
        {"hello", 1, ""},   {"", 4, ""},           {"hello", 0, nullptr},
    };
    for (const Case& c : cases) {
        char buffer[12];
        // The fill makes untouched bytes visible. For "hello" with length 3 the call writes "he"
        // and its terminator, so buffer[3] must still be 'Z'; with length 0 even buffer[0] must
        // be.
        std::memset(buffer, 'Z', sizeof buffer);
        EXPECT_EQ(lstrcpynA(buffer, c.source, c.maxLength), buffer);
        if (c.expected == nullptr) {
            EXPECT_EQ(buffer[0], 'Z');
        } else {
            EXPECT_STREQ(buffer, c.expected) << c.source << " " << c.maxLength;
            EXPECT_EQ(buffer[std::strlen(c.expected) + 1], 'Z') << "wrote past the terminator";
        }
    }
}

TEST(LstrFunctions, HandleNullPointers) {
    char buffer[4] = "abc";
    EXPECT_EQ(lstrlenA(nullptr), 0);
    EXPECT_EQ(lstrcpyA(buffer, nullptr), nullptr);
    EXPECT_EQ(lstrcpyA(nullptr, "x"), nullptr);
    // This null source must not empty the buffer either: the next check still expects "abc".
    EXPECT_EQ(lstrcpynA(buffer, nullptr, 4), nullptr);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(lstrcpyA(buffer, "xy"), buffer);
    EXPECT_STREQ(buffer, "xy");
    EXPECT_EQ(lstrlenA("hello"), 5);
}

// Results must be exactly -1, 0 or 1, not just of the right sign. "_" (0x5F) sorts before "a"
// (0x61) but would sort after "A" (0x41), so that row rules out comparing upper-cased bytes.
TEST(LstrcmpiA, ComparesWithoutCaseInCodePage1252) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"CvSpinner", "CVSPINNER", 0},
        {"abc", "ABD", -1},
        {"b", "A", 1},
        {"Z", "a", 1},
        {"_", "a", -1},
        {"", "", 0},
        {"ab", "abc", -1},
        {"\xC9t\xC9", "\xE9t\xE9", 0}, // accented E
        {"\x8A", "\x9A", 0},
        {nullptr, "a", -1},
        {nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lstrcmpiA(c.a, c.b), c.expected)
            << (c.a ? c.a : "(null)") << " vs " << (c.b ? c.b : "(null)");
    }
}

} // namespace
