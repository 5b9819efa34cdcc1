/*
 * Builds a one-line progress bar and redraws it in place on stderr. Each drawing starts with a
 * carriage return, and the remembered length of the last line tells the next drawing or clearing
 * how much to blank out. That length is one unsynchronized value for the whole process.
 */
#include "standin/progress/progress_terminal.h"

#include "standin/progress/progress_display.h"

#include <chrono>
#include <cstdio>
#include <string>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace standin {

namespace {

size_t drawnLength = 0; // characters of the line on the terminal now

} // namespace

std::string ProgressLine(const char* caption, int32_t position, int32_t total, int32_t barWidth) {
    const int64_t width = barWidth > 0 ? barWidth : 1;
    std::string line = caption != nullptr ? caption : "";
    line += " [";
    if (total > 0) {
        const int64_t clamped = position < 0 ? 0 : position > total ? total : position;
        // Computed in 64 bits and rounded down: position 21 of 50 with 30 cells fills 630 / 50 =
        // 12 cells and shows 42%.
        const int64_t filled = clamped * width / total;
        line.append(static_cast<size_t>(filled), '#');
        line.append(static_cast<size_t>(width - filled), '.');
        line += "] ";
        line += std::to_string(clamped * 100 / total);
        line += '%';
    } else {
        // Widened before negating, so the lowest 32-bit position is handled too. With 30 cells,
        // position 32 marks cell 2.
        const int64_t at = (position < 0 ? -int64_t{position} : int64_t{position}) % width;
        for (int64_t cell = 0; cell < width; ++cell) {
            line += cell == at ? '#' : '.';
        }
        line += ']';
    }
    return line;
}

bool StderrIsTerminal() {
#if defined(_WIN32)
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

int64_t ProgressClockMs() {
    using namespace std::chrono;
    // A steady clock does not jump when the system time is set; only differences between its
    // readings are meaningful.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void DrawProgressLine(const char* caption, int32_t position, int32_t total) {
    std::string line = ProgressLine(caption, position, total);
    const size_t length = line.size();
    // Blanks cover the tail of a longer previous line.
    if (length < drawnLength) {
        line.append(drawnLength - length, ' ');
    }
    std::fprintf(stderr, "\r%s", line.c_str());
    std::fflush(stderr);
    // The length without padding, since the padded cells are already blank.
    drawnLength = length;
}

void ClearProgressLine() {
    if (drawnLength == 0) {
        return;
    }
    std::fprintf(stderr, "\r%s\r", std::string(drawnLength, ' ').c_str());
    std::fflush(stderr);
    drawnLength = 0;
}

} // namespace standin
