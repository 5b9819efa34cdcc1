/*
 * Holds one shared set of injected failures; resetting assigns defaults in place, so references
 * from Faults stay valid.
 */
#include "standin/kernel/documents.h"

namespace standin {

KernelFaults& Faults() {
    static KernelFaults faults;
    return faults;
}

void ResetFaults() {
    Faults() = KernelFaults{};
}

} // namespace standin
