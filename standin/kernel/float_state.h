// The stand-in kernel computes its numbers (the percentage of a level, a
// parsed number) in one floating-point state, 53-bit precision and rounding
// to nearest, whatever the caller left in the x87 control word, so that its
// answers do not depend on the caller's state; the caller gets its own state
// back. Where doubles are not kept on the x87 unit it does nothing.
#pragma once

#include <cstdint>

namespace standin {

class KernelFloatState {
  public:
    KernelFloatState();
    ~KernelFloatState();
    KernelFloatState(const KernelFloatState&) = delete;
    KernelFloatState& operator=(const KernelFloatState&) = delete;

  private:
    [[maybe_unused]] uint32_t callerEnvironment_[7]; // as fnstenv stores it (x87 only)
};

} // namespace standin
