// The C runtime's rand/srand as the Windows C runtime computes them: a 32-bit
// linear congruential state, 15-bit results (RAND_MAX 32767), initial seed 1.
// Defined here so that they take the place of the C library's in every program
// linked with this library: the plug-in's noise depends on the exact sequence.
#include <cstdint>
#include <cstdlib>

namespace {

uint32_t& RandState() {
    static uint32_t state = 1;
    return state;
}

} // namespace

extern "C" int rand(void) noexcept {
    uint32_t& state = RandState();
    state = state * 214013u + 2531011u; // wraps modulo 2^32
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

extern "C" void srand(unsigned seed) noexcept {
    RandState() = seed;
}
