#include "generators/envelope.h"

BreakpointPass PassBreakpoints(EnvelopeCursor cursor, const Operator* op, int32_t frame) {
    const EnvelopePoint* points = op->points;
    const uint32_t count = UsablePointCount(op);
    uint32_t last = cursor.index;
    for (;;) {
        if (last + 1 >= count) {
            return BreakpointPass{cursor, 0, true};
        }
        if (points[last + 1].position > frame) {
            break;
        }
        ++last;
    }
    const uint32_t next = last + 1;
    const int32_t gain = points[cursor.index].gain;
    // Both differences in 64 bits; the distance is at least 1. A step that
    // does not fit 32 bits can only come with a distance of 1, where it is
    // never added.
    const int64_t rise = static_cast<int64_t>(points[next].gain) - points[last].gain;
    const int64_t distance = static_cast<int64_t>(points[next].position) - frame;
    cursor.step = static_cast<int32_t>(rise / distance);
    cursor.gain = points[last].gain;
    cursor.index = next;
    cursor.nextBreakpoint = points[next].position;
    return BreakpointPass{cursor, gain, false};
}
