// Controls of the stand-in progress display (ProgressPrepare .. ProgressUnprepare).
// It draws a bar with its caption on stderr when stderr is a terminal and
// drawing is on, and turns Ctrl-C into a cancel.
#pragma once

#include <cstdint>

namespace standin {

void DrawProgressOnTerminal(bool on);
// From now on, the n-th ProgressUpdateEx call (1-based) returns 0, as when the
// user cancels; 0 turns injected cancels off.
void CancelProgressAtUpdate(int32_t n);
// Number of ProgressUpdateEx calls since the last CancelProgressAtUpdate or reset.
int32_t ProgressUpdateCount();
// Ctrl-C sets a flag that makes the next ProgressUpdateEx return 0.
void CancelProgressOnInterrupt();
bool ProgressInterrupted();
void ResetProgressDisplay();

} // namespace standin
