#include "generators/output.h"

WindowFrames FindWindowFrames(const DocumentContext* document, int32_t channels) {
    // Only a window at a non-negative offset is taken directly: there the
    // window test's signed 32-bit subtraction cannot wrap, and it reduces to
    // windowStart <= b and b <= windowEnd for every sample of the frame.
    WindowFrames none{0, -1, nullptr, 0};
    const int32_t frameBytes = 2 * channels;
    const bool layoutKnown =
        (channels == 1 && document->channels == 1) || (channels == 2 && document->channels == 2);
    const int32_t start = document->windowStart;
    const int32_t lastSample = document->windowEnd - (frameBytes - 2);
    if (!layoutKnown || document->window == nullptr || start < 0 || lastSample < start) {
        return none;
    }
    WindowFrames frames;
    frames.first = start / frameBytes + (start % frameBytes != 0 ? 1 : 0);
    frames.last = lastSample / frameBytes;
    frames.bytes = reinterpret_cast<char*>(document->window);
    frames.start = start;
    return frames;
}
