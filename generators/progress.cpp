#include "generators/progress.h"

#include "host/cvnusr32.h"
#include "plugin/float_state.h"

uint32_t ProgressCounter = 0;

bool ReportProgress() {
    // 32-bit wrap as on the target, should a very long operation ever get there.
    ProgressPosition = static_cast<int32_t>(static_cast<uint32_t>(ProgressPosition) +
                                            static_cast<uint32_t>(kProgressPerReport));
    return CallHost(ProgressUpdateEx, &SharedProgress, 0, ProgressPosition, 1) != 0;
}
