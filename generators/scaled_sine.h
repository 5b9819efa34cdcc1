// 32767 sin(angle) as the raw values of the sines keep it (an integer, by
// truncation or by rounding halves away from zero), taken by a polynomial
// where that integer is certain to be the one std::sin gives, and by std::sin
// itself wherever it could differ. For the sines computed ahead on helper
// threads (sine_ahead.h): the same integers as the serial path's, faster.
//
// Why the integers are the same. Let s = sin(x) for the double x, and v the
// double 32767 * std::sin(x) that the serial path rounds or truncates.
// - Reduction, for |x| <= kFastAngleLimit (2^20): n = x 2/pi rounded to a
//   whole number (|n| < 2^20), r = ((x - n P1) - n P2) - n P3 with P1, P2, P3
//   the first three 33-bit parts of pi/2. n P1, n P2 and n P3 are exact (33 +
//   20 bits); x - n P1 is exact (Sterbenz: n P1 lies within a factor of 2 of
//   x, or n = 0); each later subtraction rounds by at most half an ulp of
//   |r| <= 0.79, and pi/2 - (P1 + P2 + P3) < 9e-32 adds n times that: r lies
//   within 2e-16 of x - n pi/2. n may be one off where x 2/pi rounds near a
//   half, so |r| <= pi/4 + 1e-9 < 0.786.
// - sin x = +-sin r or +-cos r by n mod 4. The Taylor series to r^15 (sine)
//   and r^16 (cosine) leave less than 0.786^17 / 17! < 5e-17; their
//   evaluation (coefficients rounded, Horner in r^2) rounds by less than
//   2e-15. So the polynomial's p lies within 3e-15 of s.
// - std::sin is within 1 ulp (1.2e-16) of s; each product by 32767 rounds by
//   at most 3.7e-12. So w = 32767 p (as computed) lies within
//   32767 x 3.2e-15 + 2 x 3.7e-12 < 1.1e-10 of v.
// - Truncation changes only at the integers, and rounding halves away from
//   zero (v + 0.5 or v - 0.5 by v's sign, each rounded by less than 3.7e-12,
//   then truncated) only at the halves and at 0 (where both sides give 0). A
//   w farther than kBoundaryMargin (2^-20, 9.5e-7: thousands of times the
//   bound above) from every such point lies on the same side of each as v,
//   and gives v's integer. A w nearer than that, an angle past the limit or
//   not a number, and any rounding mode other than to nearest take std::sin.
// About two frames in a million come that near; they cost one std::sin each.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>

enum class SineRounding {
    kTruncate, // static_cast<int32_t>(v)
    kHalfAway, // v + 0.5 or v - 0.5 by its sign, then truncated
};

constexpr double kFastAngleLimit = 1048576.0; // 2^20
constexpr double kBoundaryMargin = 1.0 / 1048576.0;

constexpr double kTwoOverPi = 0.63661977236758134308;
constexpr double kPio2Part1 = 1.57079632673412561417e+00; // 33 bits
constexpr double kPio2Part2 = 6.07710050630396597660e-11; // the next 33
constexpr double kPio2Part3 = 2.02226624871116645580e-21; // the next 33
constexpr double kRounder = 6755399441055744.0;           // 1.5 x 2^52
// The Taylor terms 1/k!, the highest first: the sine's from k = 15 down to
// 3 (times r^3, the term r added last), the cosine's from 16 down to 2.
constexpr double kSineTerms[] = {
    -1.0 / 1307674368000, 1.0 / 6227020800, -1.0 / 39916800, 1.0 / 362880,
    -1.0 / 5040,          1.0 / 120,        -1.0 / 6};
constexpr double kCosineTerms[] = {
    1.0 / 20922789888000, -1.0 / 87178291200, 1.0 / 479001600, -1.0 / 3628800,
    1.0 / 40320,          -1.0 / 720,         1.0 / 24,        -1.0 / 2};

// Whether the processor takes four sines at a time (AVX2 and FMA on
// x86-64), and for tests the choice of the one-at-a-time path on any.
bool VectorSinesInUse();
void UseVectorSines(bool use);
// 32767 sin of each angle into `scaled`, four at a time (count rounded down
// to a multiple of 4), and whether it is clear of kRounding's boundaries
// (halfAway: SineRounding::kHalfAway) and within the limit into `clear`.
void VectorScaledSines(const double* angles, double* scaled, uint8_t* clear, int32_t count,
                       bool halfAway);

// 32767 sin(angle) by the polynomial, for |angle| <= kFastAngleLimit in the
// rounding to nearest.
inline double PolynomialScaledSine(double angle) {
    const double shifted = angle * kTwoOverPi + kRounder;
    const double n = shifted - kRounder; // angle 2/pi, to the nearest whole number
    const uint32_t quadrant = static_cast<uint32_t>(static_cast<int64_t>(n)) & 3u;
    const double r = ((angle - n * kPio2Part1) - n * kPio2Part2) - n * kPio2Part3;
    const double r2 = r * r;
    double sinePart = kSineTerms[0];
    for (size_t k = 1; k < sizeof(kSineTerms) / sizeof(kSineTerms[0]); ++k) {
        sinePart = sinePart * r2 + kSineTerms[k];
    }
    const double sine = r + r * r2 * sinePart;
    double cosinePart = kCosineTerms[0];
    for (size_t k = 1; k < sizeof(kCosineTerms) / sizeof(kCosineTerms[0]); ++k) {
        cosinePart = cosinePart * r2 + kCosineTerms[k];
    }
    const double cosine = 1.0 + r2 * cosinePart;
    const double value = (quadrant & 1u) != 0 ? cosine : sine;
    return 32767.0 * ((quadrant & 2u) != 0 ? -value : value);
}

// The integer of v as kRounding takes it.
template <SineRounding kRounding> inline int32_t RoundedSine(double v) {
    if constexpr (kRounding == SineRounding::kHalfAway) {
        return static_cast<int32_t>(v > 0.0 ? v + 0.5 : v - 0.5);
    } else {
        return static_cast<int32_t>(v);
    }
}

// Whether w lies farther than the margin from every point where kRounding's
// integer changes (|w| <= 32768).
// (Rounding halves away from zero gives 0 on both sides of 0: no boundary.)
template <SineRounding kRounding> inline bool ClearOfBoundaries(double w) {
    const double shifted = kRounding == SineRounding::kHalfAway ? w + 0.5 : w;
    const double nearest = (shifted + kRounder) - kRounder; // the nearest whole number
    return std::fabs(shifted - nearest) > kBoundaryMargin;
}

// The integers of 32767 sin(angles[i]) as kRounding takes them, exactly as
// RoundedSine<kRounding>(32767.0 * std::sin(angles[i])) gives them.
// (Inlined into each caller's loop over its angles.)
template <SineRounding kRounding>
__attribute__((always_inline)) inline void ScaledSines(const double* angles, int32_t* raw,
                                                       int32_t count) {
    const bool nearest = std::fegetround() == FE_TONEAREST;
    int32_t i = 0;
    if (nearest && VectorSinesInUse()) {
        constexpr int32_t kBlock = 256;
        double scaled[kBlock];
        uint8_t clear[kBlock];
        for (; i + 4 <= count; i += kBlock) {
            const int32_t block = count - i < kBlock ? (count - i) & ~3 : kBlock;
            VectorScaledSines(angles + i, scaled, clear, block,
                              kRounding == SineRounding::kHalfAway);
            for (int32_t k = 0; k < block; ++k) {
                raw[i + k] = clear[k] != 0
                                 ? RoundedSine<kRounding>(scaled[k])
                                 : RoundedSine<kRounding>(32767.0 * std::sin(angles[i + k]));
            }
            if (block < kBlock) {
                i += block;
                break;
            }
        }
    }
    for (; i < count; ++i) {
        const double angle = angles[i];
        if (nearest && std::fabs(angle) <= kFastAngleLimit) {
            const double w = PolynomialScaledSine(angle);
            if (ClearOfBoundaries<kRounding>(w)) {
                raw[i] = RoundedSine<kRounding>(w);
                continue;
            }
        }
        raw[i] = RoundedSine<kRounding>(32767.0 * std::sin(angle));
    }
}
