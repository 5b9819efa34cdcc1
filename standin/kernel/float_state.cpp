#include "standin/kernel/float_state.h"

namespace standin {

#if defined(__i386__)

// Out of line, entered and left by calls, so no double is in an x87
// register at the switch. 0x027F: 53-bit precision, to nearest, all masked.
__attribute__((noinline)) KernelFloatState::KernelFloatState() {
    const uint16_t control = 0x027F;
    __asm__ volatile("fnstenv %0\n\tfnclex\n\tfldcw %1" : "=m"(callerEnvironment_) : "m"(control));
}

__attribute__((noinline)) KernelFloatState::~KernelFloatState() {
    __asm__ volatile("fldenv %0" : : "m"(callerEnvironment_));
}

#else

KernelFloatState::KernelFloatState() : callerEnvironment_{} {}
KernelFloatState::~KernelFloatState() = default;

#endif

} // namespace standin
