// Controls of the stand-in progress display (ProgressPrepare .. ProgressUnprepare).
// It draws a bar with its caption on stderr when stderr is a terminal and
// drawing is on, and turns Ctrl-C into a cancel.
#pragma once

#include <cstdint>
#include <string>

namespace standin {

void DrawProgressOnTerminal(bool on);
// From now on, the n-th ProgressUpdateEx call (1-based) returns 0, as when the
// user cancels; 0 turns injected cancels off. Restarts the count.
void CancelProgressAtUpdate(int32_t n);
// Number of ProgressUpdateEx calls since the last CancelProgressAtUpdate or reset.
int32_t ProgressUpdateCount();
// Ctrl-C sets a flag that makes the next ProgressUpdateEx return 0 (and every
// later one, until ResetProgressDisplay).
void CancelProgressOnInterrupt();
bool ProgressInterrupted();
// Injected cancels off, count 0, interrupt flag clear, drawing off.
void ResetProgressDisplay();

// The line drawn on the terminal: "caption [#####.....] 42%" with a bar of
// `barWidth` cells; for a display without a total (0: indeterminate) a single
// '#' walks along the bar with the position and no percentage is shown.
std::string ProgressLine(const char* caption, int32_t position, int32_t total,
                         int32_t barWidth = 30);

} // namespace standin
