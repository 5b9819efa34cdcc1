// MulDiv: number x numerator / denominator with a 64-bit intermediate, rounded
// to the nearest integer with halves away from zero. -1 when the denominator
// is 0 or the result does not fit in 32 signed bits.
#include <windows.h>

#include <cstdint>
#include <limits>

extern "C" int WINAPI MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    const int64_t product = static_cast<int64_t>(number) * numerator; // at most 2^62
    const bool negative = (product < 0) != (denominator < 0);
    const uint64_t magnitude =
        product < 0 ? static_cast<uint64_t>(-(product + 1)) + 1 : static_cast<uint64_t>(product);
    const uint64_t divisor = denominator < 0
                                 ? static_cast<uint64_t>(-static_cast<int64_t>(denominator))
                                 : static_cast<uint64_t>(denominator);
    const uint64_t quotient = (magnitude + divisor / 2) / divisor;
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (quotient > limit) {
        return -1;
    }
    return negative ? static_cast<int>(-static_cast<int64_t>(quotient))
                    : static_cast<int>(quotient);
}
