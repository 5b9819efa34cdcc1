// Drawing the progress display on stderr, one line redrawn in place.
#pragma once

#include <cstdint>

namespace standin {

// Whether stderr is a terminal.
bool StderrIsTerminal();
// Milliseconds of a steady clock, for spacing the redraws.
int64_t ProgressClockMs();
// Draws the line over the previous one (\r, padded over a longer old line).
void DrawProgressLine(const char* caption, int32_t position, int32_t total);
// Blanks the line and returns the cursor to its start.
void ClearProgressLine();

} // namespace standin
