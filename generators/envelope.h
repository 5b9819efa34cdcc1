// The breakpoint envelope walk of one render. At a breakpoint frame the gain
// is exactly that point's gain; between breakpoints it moves by one constant
// integer step per frame, truncated toward zero, so a segment's frames fall
// short of the straight line by less than one unit each and the next
// breakpoint sets the gain exactly. Reaching the last point ends the render at
// that frame, which is not written.
//
// Points that do not lie after the frame at which the walk reaches them (two
// points on one frame, or a point placed before the one ahead of it) are passed
// at that same frame: the frame keeps the gain of the first point reached, and
// the walk goes on from the last of them towards the next point that lies
// ahead. So no distance is ever zero, no more than pointCount points are read,
// and the gain stays between the gains of the points around it.
#pragma once

#include "generators/operator.h"

#include <cstdint>

struct EnvelopeCursor {
    int32_t nextBreakpoint; // frame of the breakpoint the walk waits for
    uint32_t index;         // the point waited for: the number of points passed
    int32_t gain;           // billionths of full scale, the segment's running gain
    int32_t step;           // billionths per frame
};
static_assert(sizeof(EnvelopeCursor) == 16);

// The points a render reads: pointCount, within the record's eight entries.
// A record without points has nothing to render: its point 0 ends the render.
inline uint32_t UsablePointCount(const Operator* op) {
    const uint32_t count = op->pointCount;
    return count < 1 ? 1 : (count > kMaxEnvelopePoints ? kMaxEnvelopePoints : count);
}

// The cursor of a render whose range begins at `start`. Point 0 is reached at
// its own position, or at `start` when it lies before it.
inline EnvelopeCursor StartEnvelope(const Operator* op, int32_t start) {
    const int32_t first = op->points[0].position;
    return EnvelopeCursor{first > start ? first : start, 0, 0, 0};
}

// What passing the breakpoints of a frame gives: the cursor for the frames
// after it and the frame's gain, or the end of the render.
struct BreakpointPass {
    EnvelopeCursor cursor;
    int32_t gain;
    bool ended;
};

// At the frame `cursor.nextBreakpoint`. Taken and given by value, so that the
// frame loop keeps its cursor in registers.
BreakpointPass PassBreakpoints(EnvelopeCursor cursor, const Operator* op, int32_t frame);

// Once per frame: the frame's gain, or false when the render ends at `frame`.
inline bool AdvanceEnvelope(EnvelopeCursor& cursor, const Operator* op, int32_t frame,
                            int32_t& gain) {
    if (frame != cursor.nextBreakpoint) {
        cursor.gain += cursor.step;
        gain = cursor.gain;
        return true;
    }
    const BreakpointPass pass = PassBreakpoints(cursor, op, frame);
    cursor = pass.cursor;
    gain = pass.gain;
    return !pass.ended;
}
