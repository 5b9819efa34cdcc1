#include "plugin/float_state.h"

#if defined(__i386__)

X87Environment* HostFloatEnvironment = nullptr;

namespace {

// Precision control 10 (53 bits), rounding control 00 (to nearest), the six
// exception masks set; bit 6 is reserved as 1.
constexpr uint16_t kPlugInControlWord = 0x027F;

} // namespace

// fnstenv also masks every exception in the live control word until the
// next load, so nothing traps between a save and the load that follows it.
__attribute__((noinline)) void SaveX87Environment(X87Environment* environment) {
    __asm__ volatile("fnstenv %0" : "=m"(*environment));
}

__attribute__((noinline)) void LoadX87Environment(const X87Environment* environment) {
    __asm__ volatile("fldenv %0" : : "m"(*environment));
}

__attribute__((noinline)) void LoadPlugInControlWord() {
    const uint16_t control = kPlugInControlWord;
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(control));
}

#endif
