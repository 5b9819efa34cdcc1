// The protocol of the plug-in's progress callback during the host's long calls.
#include "standin/kernel/document_edit.h"

namespace standin {

bool DriveProgressCallback(HostProgressCallback callback, int64_t units) {
    if (callback == nullptr) {
        return true;
    }
    const int64_t steps =
        units <= kProgressStepUnits ? 1 : (units + kProgressStepUnits - 1) / kProgressStepUnits;
    callback(0, static_cast<LONG>(steps));
    for (int64_t step = 0; step < steps; ++step) {
        if (callback(1, static_cast<LONG>(step)) == 0) {
            return false;
        }
    }
    return true;
}

} // namespace standin
