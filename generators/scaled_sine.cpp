#include "generators/scaled_sine.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The C library's header declares its functions with C's _Bool, which clang
// does not take in C++: clang builds (the fuzz targets) probe instead.
#if defined(__has_include) && !defined(__clang__)
#if __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#endif
#endif
#endif

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
// Whether the processor and the system let this process use AVX2 and FMA:
// from what the C library's loader has found already where it says so, which
// spares the compiler's own probe of the processor at every start (its
// CPUID instructions cost tens of microseconds in a virtual machine).
bool VectorSinesAvailable() {
#if defined(CPU_FEATURE_ACTIVE)
    return CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(FMA);
#else
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#endif
}

bool vectorInUse = VectorSinesAvailable();
#else
bool vectorInUse = false;
#endif

} // namespace

bool VectorSinesInUse() {
    return vectorInUse;
}

void UseVectorSines(bool use) {
#if defined(__x86_64__) && defined(__GNUC__)
    vectorInUse = use && VectorSinesAvailable();
#else
    (void)use;
#endif
}

#if defined(__x86_64__) && defined(__GNUC__)

// PolynomialScaledSine four angles at a time, in the same steps (a fused
// multiply-add rounds once where the scalar steps round twice, which only
// narrows the bound in scaled_sine.h); `clear` is 1 where ClearOfBoundaries
// holds and the angle is within the limit, else 0.
__attribute__((target("avx2,fma"))) void VectorScaledSines(const double* angles, double* scaled,
                                                           uint8_t* clear, int32_t count,
                                                           bool halfAway) {
    const __m256d twoOverPi = _mm256_set1_pd(kTwoOverPi);
    const __m256d rounder = _mm256_set1_pd(kRounder);
    const __m256d part1 = _mm256_set1_pd(kPio2Part1);
    const __m256d part2 = _mm256_set1_pd(kPio2Part2);
    const __m256d part3 = _mm256_set1_pd(kPio2Part3);
    const __m256d signBit = _mm256_set1_pd(-0.0);
    const __m256d limit = _mm256_set1_pd(kFastAngleLimit);
    const __m256d margin = _mm256_set1_pd(kBoundaryMargin);
    const __m256d shift = _mm256_set1_pd(halfAway ? 0.5 : 0.0);
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d scale = _mm256_set1_pd(32767.0);
    const __m256i bit0 = _mm256_set1_epi64x(1);
    const __m256i bit1 = _mm256_set1_epi64x(2);
    for (int32_t i = 0; i + 4 <= count; i += 4) {
        const __m256d x = _mm256_loadu_pd(angles + i);
        const __m256d inRange = _mm256_cmp_pd(_mm256_andnot_pd(signBit, x), limit, _CMP_LE_OQ);
        const __m256d shifted = _mm256_fmadd_pd(x, twoOverPi, rounder);
        const __m256d n = _mm256_sub_pd(shifted, rounder);
        const __m256i quadrant = _mm256_castpd_si256(shifted);
        __m256d r = _mm256_fnmadd_pd(n, part1, x);
        r = _mm256_fnmadd_pd(n, part2, r);
        r = _mm256_fnmadd_pd(n, part3, r);
        const __m256d r2 = _mm256_mul_pd(r, r);
        __m256d s = _mm256_set1_pd(kSineTerms[0]);
        for (size_t k = 1; k < sizeof(kSineTerms) / sizeof(kSineTerms[0]); ++k) {
            s = _mm256_fmadd_pd(s, r2, _mm256_set1_pd(kSineTerms[k]));
        }
        const __m256d sine = _mm256_fmadd_pd(_mm256_mul_pd(r, r2), s, r);
        __m256d c = _mm256_set1_pd(kCosineTerms[0]);
        for (size_t k = 1; k < sizeof(kCosineTerms) / sizeof(kCosineTerms[0]); ++k) {
            c = _mm256_fmadd_pd(c, r2, _mm256_set1_pd(kCosineTerms[k]));
        }
        const __m256d cosine = _mm256_fmadd_pd(r2, c, one);
        const __m256d odd =
            _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(quadrant, bit0), bit0));
        const __m256d negative =
            _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(quadrant, bit1), bit1));
        const __m256d value =
            _mm256_xor_pd(_mm256_blendv_pd(sine, cosine, odd), _mm256_and_pd(negative, signBit));
        const __m256d w = _mm256_mul_pd(scale, value);
        const __m256d from = _mm256_add_pd(w, shift);
        const __m256d nearest = _mm256_sub_pd(_mm256_add_pd(from, rounder), rounder);
        const __m256d distance = _mm256_andnot_pd(signBit, _mm256_sub_pd(from, nearest));
        const __m256d ok = _mm256_and_pd(inRange, _mm256_cmp_pd(distance, margin, _CMP_GT_OQ));
        _mm256_storeu_pd(scaled + i, w);
        const int mask = _mm256_movemask_pd(ok);
        for (int lane = 0; lane < 4; ++lane) {
            clear[i + lane] = static_cast<uint8_t>((mask >> lane) & 1);
        }
    }
}

#else

void VectorScaledSines(const double*, double*, uint8_t*, int32_t, bool) {}

#endif
