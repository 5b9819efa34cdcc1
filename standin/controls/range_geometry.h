// Where a fader's or trackbar's thumb lies for a value, and which value a
// thumb position stands for: one mapping for drawing and for the mouse. A
// fader's track runs down from its maximum at the top; a trackbar's from its
// minimum at the left. Offsets are in pixels along the track from its start
// (the top or the left of the client area) to the thumb's leading edge.
#pragma once

#include "standin/controls/control_state.h"

namespace standin {

// The thumb's extent along the track.
constexpr LONG kThumbSize = 6;

// The client area's extent along the track, and a point's coordinate along it.
LONG TrackLength(ControlKind kind, const RECT& client);
LONG AlongTrack(ControlKind kind, POINT point);

// The thumb's leading edge for the control's value.
LONG ThumbOffset(ControlKind kind, const RangeControlState& state, const RECT& client);

// The value whose thumb lies nearest `offset` (clamped to the track).
LONG ValueAtThumbOffset(ControlKind kind, const RangeControlState& state, const RECT& client,
                        LONG offset);

} // namespace standin
