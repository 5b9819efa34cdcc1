// The thumb's place on a fader's or trackbar's track (range_geometry.h).
#include "standin/controls/range_geometry.h"

namespace standin {

namespace {

// The pixels over which the thumb's leading edge moves.
int64_t Room(ControlKind kind, const RECT& client) {
    const LONG length = TrackLength(kind, client);
    // A track no longer than the thumb leaves it nowhere to go, so it stays at offset 0.
    return length > kThumbSize ? length - kThumbSize : 0;
}

} // namespace

LONG TrackLength(ControlKind kind, const RECT& client) {
    return kind == ControlKind::Fader ? client.bottom - client.top : client.right - client.left;
}

LONG AlongTrack(ControlKind kind, POINT point) {
    return kind == ControlKind::Fader ? point.y : point.x;
}

LONG ThumbOffset(ControlKind kind, const RangeControlState& state, const RECT& client) {
    // Widened before subtracting, since the two ends of the range can lie further apart than a
    // LONG holds.
    const int64_t span = static_cast<int64_t>(state.maximum) - state.minimum;
    if (span <= 0) {
        return 0;
    }
    const int64_t fromStart = kind == ControlKind::Fader
                                  ? static_cast<int64_t>(state.maximum) - state.value
                                  : static_cast<int64_t>(state.value) - state.minimum;
    // The fraction is dropped: a fader from 0 to 100 at 75, on a 106-pixel track, has 100 pixels
    // of room and a thumb offset of 25.
    return static_cast<LONG>(fromStart * Room(kind, client) / span);
}

LONG ValueAtThumbOffset(ControlKind kind, const RangeControlState& state, const RECT& client,
                        LONG offset) {
    const int64_t span = static_cast<int64_t>(state.maximum) - state.minimum;
    const int64_t room = Room(kind, client);
    // Either zero would break the division below, so the value stays as it is.
    if (span <= 0 || room == 0) {
        return state.value;
    }
    int64_t along = offset < 0 ? 0 : offset;
    along = along > room ? room : along;
    // Rounded to the nearest value: half a pixel's worth either way.
    const int64_t fromStart = (2 * along * span + room) / (2 * room);
    // The clamped offset keeps this within the range; from 0 to 10 over 100 pixels of room, offset
    // 24 gives 2 steps from the start and 25 gives 3.
    return static_cast<LONG>(kind == ControlKind::Fader ? state.maximum - fromStart
                                                        : state.minimum + fromStart);
}

} // namespace standin
