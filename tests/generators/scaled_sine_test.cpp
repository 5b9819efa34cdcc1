// The polynomial sine against std::sin where the integers could part: angles
// a few ulps around each point where 32767 sin crosses an integer (where
// truncation changes) or a half (where rounding halves away from zero
// changes), near 0 and far out along the axis, on both sides of each peak;
// angles past the polynomial's limit, not a number, infinite and tiny; and a
// rounding mode other than to nearest. Every integer must be std::sin's.
#include "generators/scaled_sine.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

template <SineRounding kRounding> void ExpectStdSinesNow(const std::vector<double>& angles) {
    std::vector<int32_t> raw(angles.size());
    // An odd count: the last angles go one at a time.
    ScaledSines<kRounding>(angles.data(), raw.data(), static_cast<int32_t>(angles.size()));
    size_t wrong = 0;
    for (size_t i = 0; i < angles.size(); ++i) {
        const int32_t expected = RoundedSine<kRounding>(32767.0 * std::sin(angles[i]));
        if (raw[i] != expected && wrong++ < 5) {
            ADD_FAILURE() << "angle " << angles[i] << " (" << std::hexfloat << angles[i]
                          << std::defaultfloat << "): " << raw[i] << " against " << expected;
        }
    }
    EXPECT_EQ(wrong, 0u);
}

// Both ways: four at a time where the processor can, and one at a time.
template <SineRounding kRounding> void ExpectStdSines(const std::vector<double>& angles) {
    const bool vector = VectorSinesInUse();
    for (const bool useVector : {false, vector}) {
        SCOPED_TRACE(useVector ? "four at a time" : "one at a time");
        UseVectorSines(useVector);
        ExpectStdSinesNow<kRounding>(angles);
    }
    UseVectorSines(vector);
}

// Angles within `ulps` steps of each angle whose 32767 sin is `boundary`, in
// the cycles `cycles` turns out, on both sides of the peak.
void AddAround(double boundary, const std::vector<double>& cycles, int ulps,
               std::vector<double>& angles) {
    const double base = std::asin(boundary / 32767.0);
    for (const double cycle : cycles) {
        for (const double angle : {base, 3.141592653589793 - base}) {
            double x = angle + 6.283185307179586 * cycle;
            for (int i = 0; i < ulps; ++i) {
                x = std::nextafter(x, -std::numeric_limits<double>::infinity());
            }
            for (int i = -ulps; i <= ulps; ++i) {
                angles.push_back(x);
                angles.push_back(-x);
                x = std::nextafter(x, std::numeric_limits<double>::infinity());
            }
        }
    }
}

std::vector<double> BoundaryAngles(double offset) {
    const std::vector<double> cycles = {0, 1, 37, 5000, 166000}; // up to the limit
    std::vector<double> angles;
    for (int k = -32767; k <= 32767; k += 11) {
        AddAround(k + offset, cycles, 12, angles);
    }
    for (const int k : {-32767, -32766, -2, -1, 0, 1, 2, 32766, 32767}) {
        AddAround(k + offset, cycles, 200, angles);
    }
    return angles;
}

TEST(ScaledSine, TruncatedAtTheIntegersItIsStdSines) {
    ExpectStdSines<SineRounding::kTruncate>(BoundaryAngles(0.0));
}

TEST(ScaledSine, RoundedHalvesAwayAtTheHalvesItIsStdSines) {
    ExpectStdSines<SineRounding::kHalfAway>(BoundaryAngles(0.5));
    ExpectStdSines<SineRounding::kHalfAway>(BoundaryAngles(-0.5));
}

TEST(ScaledSine, AnywhereAndInEveryRoundingModeItIsStdSines) {
    std::mt19937_64 random(28);
    std::uniform_real_distribution<double> near(-8.0, 8.0);
    std::uniform_real_distribution<double> far(-2.0 * kFastAngleLimit, 2.0 * kFastAngleLimit);
    std::vector<double> angles = {0.0,
                                  0.5,
                                  -0.0,
                                  1e-300,
                                  -4.9e-324,
                                  kFastAngleLimit,
                                  std::nextafter(kFastAngleLimit, 1e300),
                                  -kFastAngleLimit,
                                  1e18,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (int i = 0; i < 200000; ++i) {
        angles.push_back(near(random));
        angles.push_back(far(random));
    }
    // The walks of the renders: multiples of a step, as the phase grows.
    for (int i = 0; i < 100000; ++i) {
        angles.push_back(i * (6.2831853 / 218.0));
    }
    ExpectStdSines<SineRounding::kTruncate>(angles);
    ExpectStdSines<SineRounding::kHalfAway>(angles);
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        const int saved = std::fegetround();
        std::fesetround(mode);
        ExpectStdSines<SineRounding::kTruncate>(angles);
        ExpectStdSines<SineRounding::kHalfAway>(angles);
        std::fesetround(saved);
    }
}

} // namespace
