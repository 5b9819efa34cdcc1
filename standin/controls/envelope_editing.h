// The envelope editor's points as a person edits them, and where they lie on
// screen. The rules:
//   - a point between the first and the last moves between its neighbours'
//     positions (it may share one: a step) and within the level range;
//   - the first and the last point keep their positions (the envelope's span)
//     and move only in level;
//   - a point is added strictly inside the span, at most up to the editor's
//     maximum count; the first and the last cannot be removed, so an envelope
//     never has fewer than 2 points.
// On screen the position range runs across the client area and the level
// range up it, kEnvelopeMargin pixels in from every side, so that the handles
// at the ends show whole.
#pragma once

#include "standin/controls/control_state.h"

namespace standin {

constexpr LONG kEnvelopeMargin = 3;      // pixels between the range and the client edge
constexpr LONG kEnvelopeHandleReach = 4; // a press this near a point (either axis) takes it

size_t EnvelopePointCount(const EnvelopeState& state);

// The pixel of point `index`.
POINT EnvelopePointPixel(const EnvelopeState& state, const RECT& client, size_t index);

// The position and level under `pixel`, rounded, within the ranges.
void EnvelopeUnitsAt(const EnvelopeState& state, const RECT& client, POINT pixel, LONG* position,
                     LONG* level);

// The envelope's level at `position`, on the line between the points round it.
LONG EnvelopeLevelAt(const EnvelopeState& state, LONG position);

// The point whose handle `pixel` falls on (the nearest), or -1.
int EnvelopeHandleAt(const EnvelopeState& state, const RECT& client, POINT pixel);

// Moves point `index` to (position, level) as far as the rules let it.
void MoveEnvelopePoint(EnvelopeState* state, size_t index, int64_t position, int64_t level);

// Adds a point at (position, level); its index, or -1 when the envelope is
// full or the position is not inside the span.
int AddEnvelopePoint(EnvelopeState* state, LONG position, LONG level);

// Removes point `index` unless it is the first or the last; whether it went.
bool RemoveEnvelopePoint(EnvelopeState* state, size_t index);

} // namespace standin
