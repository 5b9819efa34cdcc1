#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The Windows C runtime's generator, written out independently.
struct ReferenceRand {
    uint32_t state;
    int Next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

TEST(CrtRand, FollowsTheWindowsSequenceForSeveralSeeds) {
    for (uint32_t seed : {1u, 0x12345678u, 0u, 0xFFFFFFFFu}) {
        srand(seed);
        ReferenceRand reference{seed};
        for (int i = 0; i < 1000; ++i) {
            const int value = rand();
            ASSERT_EQ(value, reference.Next()) << "seed " << seed << " call " << i;
            ASSERT_GE(value, 0);
            ASSERT_LE(value, 32767);
        }
    }
}

TEST(CrtRand, SeedOneStartsWithTheWellKnownValues) {
    // The first values any Windows program prints after srand(1).
    srand(1);
    EXPECT_EQ(rand(), 41);
    EXPECT_EQ(rand(), 18467);
    EXPECT_EQ(rand(), 6334);
    EXPECT_EQ(rand(), 26500);
    EXPECT_EQ(RAND_MAX, 32767);
}

// A fresh process (the threadsafe style re-runs the program for this test
// alone) draws from seed 1 without calling srand.
TEST(CrtRandDeathTest, StartsFromSeedOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(rand() == 41 && rand() == 18467 ? 0 : 1), testing::ExitedWithCode(0), "");
}

} // namespace
