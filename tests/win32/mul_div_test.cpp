/*
 * Checks MulDiv against a table of products and quotients, from signs and rounding up to the
 * limits of 32 bits. A failing row prints its three inputs.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>

namespace {

struct MulDivCase {
    int number, numerator, denominator, expected;
};

TEST(MulDiv, RoundsHalvesAwayFromZeroAndReportsOverflowAsMinusOne) {
    // 5 x 5 / -10 is -2.5 and becomes -3, while 1 / 3 is below a half and becomes 0. A result of
    // -1 is ambiguous: it stands for -0.5 rounded, but also for a zero denominator or an overflow.
    // The range is lopsided too: 2^31 overflows, while -2^31 fits as INT_MIN.
    const MulDivCase cases[] = {
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {1, 1, -2, -1},
        {-1, 1, -2, 1},
        {3, 1, -2, -2},
        {-3, 1, -2, 2},
        {5, 5, -10, -3},
        {-5, -5, -10, -3},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {-2, 1, 3, -1},
        {100, 3, 7, 43},
        {2, 3, 4, 2},
        {-2, 3, 4, -2},
        {7, 1, 0, -1},
        {0, 5, 0, -1},
        {0, 5, 3, 0},
        // The 64-bit intermediate: products far beyond 32 bits divide back.
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, 2, 2, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {INT_MIN, 1, 1, INT_MIN},
        // Results outside 32 signed bits.
        {INT_MAX, 2, 1, -1},
        {INT_MIN, -1, 1, -1},
        {0x40000000, 4, 2, -1},
        {-0x40000000, 4, -2, -1},
        {-0x40000000, 4, 2, INT_MIN},
        {1, INT_MIN, 1, INT_MIN},
        // The last representable halves.
        {INT_MAX, 2, 4, 1073741824},
        {-INT_MAX, 2, 4, -1073741824},
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " x " << c.numerator << " / " << c.denominator;
    }
}

} // namespace
