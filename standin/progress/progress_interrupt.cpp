// Ctrl-C as the progress display's cancel button. The handler only sets a
// flag (async-signal-safe); ProgressUpdateEx reads it.
#include "standin/progress/progress_display.h"

#include "standin/progress/progress_interrupt.h"

#include <csignal>

namespace standin {

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
    interrupted = 1;
}

} // namespace

void CancelProgressOnInterrupt() {
    std::signal(SIGINT, OnInterrupt);
}

bool ProgressInterrupted() {
    return interrupted != 0;
}

void ClearProgressInterrupt() {
    interrupted = 0;
}

} // namespace standin
