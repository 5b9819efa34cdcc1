// The envelope editor's editing rules and its screen mapping (envelope_editing.h).
#include "standin/controls/envelope_editing.h"

namespace standin {

namespace {

// Maps an envelope's points between their own units and client pixels, and edits the point list.
// Points lie in one flat vector as position, level pairs, so point i occupies elements 2i and 2i +
// 1. A pointer position becomes either a point index, by the handle search, or a position and
// level, which the move, add and remove functions then take. These keep the first and last points
// as fixed ends and hold a moved point between its neighbours. Adding or removing shifts the
// indexes of later points, so an index held by the caller must be renewed.
int64_t Clamp(int64_t value, int64_t low, int64_t high) {
    return value < low ? low : (value > high ? high : value);
}

// Taken in 64 bits because the distance between two LONGs can exceed a LONG. It is zero or
// negative for an empty or upside-down range, which callers test before dividing.
int64_t Span(LONG minimum, LONG maximum) {
    return static_cast<int64_t>(maximum) - minimum;
}

// The pixels across (or up) the client area that the range covers: the last
// pixel's distance from the first.
int64_t Extent(LONG size) {
    // The margin is left free on both sides. The result is at least 1, even for a window of size
    // 0, because EnvelopeUnitsAt divides by it.
    const int64_t extent = static_cast<int64_t>(size) - 1 - 2 * kEnvelopeMargin;
    return extent > 1 ? extent : 1;
}

// a * b / c rounded to the nearest, halves away from zero; c above 0.
int64_t ScaleRounded(int64_t a, int64_t b, int64_t c) {
    const int64_t product = a * b;
    // Integer division drops the fraction toward zero, so a negative product is negated, rounded
    // and negated back. With c = 2, a product of 5 gives 12 / 4 = 3 and -5 gives -3.
    return product >= 0 ? (2 * product + c) / (2 * c) : -((-2 * product + c) / (2 * c));
}

LONG PositionOf(const EnvelopeState& state, size_t index) {
    return state.points[2 * index];
}

LONG LevelOf(const EnvelopeState& state, size_t index) {
    return state.points[2 * index + 1];
}

} // namespace

size_t EnvelopePointCount(const EnvelopeState& state) {
    return state.points.size() / 2;
}

// For positions 0 to 1000 over an extent of 200 pixels, position 250 lies 50 pixels right of the
// margin. Levels are measured upward from the bottom, hence the subtraction for y. An empty range
// puts the point at the left or bottom edge.
POINT EnvelopePointPixel(const EnvelopeState& state, const RECT& client, size_t index) {
    const int64_t positions = Span(state.positionMinimum, state.positionMaximum);
    const int64_t levels = Span(state.levelMinimum, state.levelMaximum);
    const int64_t across = Extent(client.right - client.left);
    const int64_t up = Extent(client.bottom - client.top);
    const int64_t x =
        positions > 0
            ? ScaleRounded(static_cast<int64_t>(PositionOf(state, index)) - state.positionMinimum,
                           across, positions)
            : 0;
    const int64_t y =
        levels > 0 ? ScaleRounded(static_cast<int64_t>(LevelOf(state, index)) - state.levelMinimum,
                                  up, levels)
                   : 0;
    // Points are stored as given and may lie far outside the ranges; the limit keeps their pixels
    // within what a LONG can hold, while they still fall outside the visible area.
    return {static_cast<LONG>(client.left + kEnvelopeMargin + Clamp(x, -0x4000, 0x4000)),
            static_cast<LONG>(client.top + kEnvelopeMargin + up - Clamp(y, -0x4000, 0x4000))};
}

// The inverse of EnvelopePointPixel, but only to the nearest pixel: with 1000 units over 200
// pixels, position 252 is shown at pixel 50, which reads back as 250. A pointer outside the area
// counts as being on its nearest edge.
void EnvelopeUnitsAt(const EnvelopeState& state, const RECT& client, POINT pixel, LONG* position,
                     LONG* level) {
    const int64_t positions = Span(state.positionMinimum, state.positionMaximum);
    const int64_t levels = Span(state.levelMinimum, state.levelMaximum);
    const int64_t across = Extent(client.right - client.left);
    const int64_t up = Extent(client.bottom - client.top);
    const int64_t x =
        Clamp(static_cast<int64_t>(pixel.x) - client.left - kEnvelopeMargin, 0, across);
    const int64_t y =
        Clamp(static_cast<int64_t>(client.top) + kEnvelopeMargin + up - pixel.y, 0, up);
    *position = static_cast<LONG>(state.positionMinimum +
                                  (positions > 0 ? ScaleRounded(x, positions, across) : 0));
    *level = static_cast<LONG>(state.levelMinimum + (levels > 0 ? ScaleRounded(y, levels, up) : 0));
}

LONG EnvelopeLevelAt(const EnvelopeState& state, LONG position) {
    const size_t count = EnvelopePointCount(state);
    if (count == 0) {
        return state.levelMinimum;
    }
    if (position <= PositionOf(state, 0)) {
        return LevelOf(state, 0);
    }
    for (size_t i = 1; i < count; ++i) {
        // The first point at or beyond the position ends the search, so where two points share a
        // position the earlier one's level is returned. Between (0, 0) and (100, 50), position 30
        // gives 30 * 50 / 100 = 15.
        if (position <= PositionOf(state, i)) {
            const int64_t from = PositionOf(state, i - 1);
            const int64_t distance = static_cast<int64_t>(PositionOf(state, i)) - from;
            const int64_t rise = static_cast<int64_t>(LevelOf(state, i)) - LevelOf(state, i - 1);
            if (distance <= 0) {
                return LevelOf(state, i);
            }
            return static_cast<LONG>(LevelOf(state, i - 1) +
                                     ScaleRounded(position - from, rise, distance));
        }
    }
    return LevelOf(state, count - 1);
}

int EnvelopeHandleAt(const EnvelopeState& state, const RECT& client, POINT pixel) {
    int found = -1;
    int64_t nearest = 0;
    for (size_t i = 0; i < EnvelopePointCount(state); ++i) {
        const POINT at = EnvelopePointPixel(state, client, i);
        const int64_t dx = static_cast<int64_t>(pixel.x) - at.x;
        const int64_t dy = static_cast<int64_t>(pixel.y) - at.y;
        if (dx < -kEnvelopeHandleReach || dx > kEnvelopeHandleReach || dy < -kEnvelopeHandleReach ||
            dy > kEnvelopeHandleReach) {
            continue;
        }
        const int64_t distance = dx * dx + dy * dy;
        // Squared distances suffice for comparing. Being strict, the test leaves a tie with the
        // earlier point, so of two handles on the same pixel the lower index is found.
        if (found < 0 || distance < nearest) {
            found = static_cast<int>(i);
            nearest = distance;
        }
    }
    return found;
}

void MoveEnvelopePoint(EnvelopeState* state, size_t index, int64_t position, int64_t level) {
    const size_t count = EnvelopePointCount(*state);
    if (index >= count) {
        return;
    }
    if (index == 0 || index + 1 == count) {
        position = PositionOf(*state, index);
    } else {
        // Neighbours may be met but not passed: between 100 and 300, a request for 350 gives 300.
        // This keeps positions in ascending order, on which EnvelopeLevelAt's search depends.
        position = Clamp(position, PositionOf(*state, index - 1), PositionOf(*state, index + 1));
    }
    // The range is applied after the neighbours and so has the last word; it also applies to an
    // end point's own position.
    position = Clamp(position, state->positionMinimum, state->positionMaximum);
    level = Clamp(level, state->levelMinimum, state->levelMaximum);
    state->points[2 * index] = static_cast<int32_t>(position);
    state->points[2 * index + 1] = static_cast<int32_t>(level);
}

int AddEnvelopePoint(EnvelopeState* state, LONG position, LONG level) {
    const size_t count = EnvelopePointCount(*state);
    // A new point must lie strictly between the two ends, so an envelope with fewer than two
    // points cannot take one.
    if (count < 2 || count >= static_cast<size_t>(state->maxPoints) ||
        position <= PositionOf(*state, 0) || position >= PositionOf(*state, count - 1)) {
        return -1;
    }
    size_t at = 1;
    // Passes points at the same position, so the new one goes after them: with positions 0, 100,
    // 200, adding at 100 gives index 2.
    while (at + 1 < count && PositionOf(*state, at) <= position) {
        ++at;
    }
    const int32_t kept =
        static_cast<int32_t>(Clamp(level, state->levelMinimum, state->levelMaximum));
    try {
        state->points.insert(state->points.begin() + static_cast<std::ptrdiff_t>(2 * at),
                             {position, kept});
    } catch (...) {
        return -1; // no room: the envelope stays as it was
    }
    return static_cast<int>(at);
}

bool RemoveEnvelopePoint(EnvelopeState* state, size_t index) {
    const size_t count = EnvelopePointCount(*state);
    // Index 0 covers the empty list, and the second test covers both the last point and an index
    // past the end.
    if (index == 0 || index + 1 >= count) {
        return false;
    }
    const auto first = state->points.begin() + static_cast<std::ptrdiff_t>(2 * index);
    state->points.erase(first, first + 2);
    return true;
}

} // namespace standin
