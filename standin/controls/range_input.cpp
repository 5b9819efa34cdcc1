// A person's mouse, wheel and keys on a spinner, fader or trackbar, turned into
// the scroll notifications the dialog hears (ReportUserScroll); the dialog's
// scroll procedure decides the value, as it does for every notification.
//
//   spinner   a press on the upper half: SB_LINEUP, the lower: SB_LINEDOWN
//             (SB_PAGEUP / SB_PAGEDOWN with Shift), each after the press-start
//             code; held, it repeats after kRepeatDelayMs every kRepeatRateMs
//             (after the auto-repeat code) while the pointer stays on that half.
//             Up, Down, Page Up and Page Down in the coupled edit spin too.
//   fader,    a drag of the thumb: SB_THUMBTRACK while it moves and
//   trackbar  SB_THUMBPOSITION when it is let go; a press beside the thumb
//             pages towards the pointer (SB_PAGEUP is towards the maximum:
//             up on a fader, right on a trackbar) and repeats, as the
//             spinner does, until the thumb reaches the pointer. The press
//             takes the keyboard focus.
//   keys      Up and Right: SB_LINEUP; Down and Left: SB_LINEDOWN; Page Up:
//             SB_PAGEUP; Page Down: SB_PAGEDOWN; Home and End: the ends
//             where the track starts and stops (a fader's top is its maximum,
//             SB_TOP; a trackbar's left its minimum, SB_BOTTOM).
//   wheel     each notch away from the user: SB_LINEUP; towards: SB_LINEDOWN.
#include "host/control_messages.h"
#include "standin/controls/control_state.h"
#include "standin/controls/range_geometry.h"

namespace standin {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kRepeatDelayMs = 400;
constexpr UINT kRepeatRateMs = 50;

bool ShiftHeld(WPARAM mouseKeys) {
    return (mouseKeys & MK_SHIFT) != 0 || GetKeyState(VK_SHIFT) < 0;
}

// The spinner's half that the press began on.
bool OnPressedHalf(HWND window, WORD code, POINT point) {
    const RECT client = ClientOf(window);
    const LONG middle = (client.bottom - client.top) / 2;
    const bool up = code == SB_LINEUP || code == SB_PAGEUP;
    const bool inside = point.x >= client.left && point.x < client.right && point.y >= client.top &&
                        point.y < client.bottom;
    return inside && (up ? point.y < middle : point.y >= middle);
}

// Whether a fader's or trackbar's thumb has still to move towards the pointer
// for the paging press `code`.
bool ThumbShortOfPointer(ControlKind kind, HWND window, const RangeControlState& state) {
    const RECT client = ClientOf(window);
    const LONG thumb = ThumbOffset(kind, state, client);
    const bool towardsEnd =
        kind == ControlKind::Fader ? state.pressCode == SB_PAGEDOWN : state.pressCode == SB_PAGEUP;
    return towardsEnd ? state.pointer >= thumb + kThumbSize : state.pointer < thumb;
}

void StartPress(HWND window, RangeControlState* state, RangePress press, WORD code) {
    state->press = press;
    state->pressCode = code;
    state->pressRepeating = false;
    state->pointerInside = true;
    SetCapture(window);
    InvalidateRect(window, nullptr, TRUE); // a spinner's half shows held
    if (press == RangePress::Step) {
        SetTimer(window, kRepeatTimer, kRepeatDelayMs, nullptr);
    }
}

// The button went up (or the capture went elsewhere): a dragged thumb is
// reported where it was let go.
void EndPress(ControlKind kind, HWND window) {
    RangeControlState* state = RangeStateOf(window);
    if (state == nullptr || state->press == RangePress::None) {
        return;
    }
    const RangePress press = state->press;
    state->press = RangePress::None;
    KillTimer(window, kRepeatTimer);
    InvalidateRect(window, nullptr, TRUE);
    if (GetCapture() == window) {
        ReleaseCapture();
    }
    if (press == RangePress::Thumb) {
        ReportUserScroll(window, kind, SB_THUMBPOSITION, state->dragValue);
    }
}

void PressFaderOrTrackbar(ControlKind kind, HWND window, RangeControlState* state, POINT point) {
    SetFocus(window);
    state = RangeStateOf(window); // the focus change may have gone through the dialog
    if (state == nullptr) {
        return;
    }
    const RECT client = ClientOf(window);
    const LONG along = AlongTrack(kind, point);
    const LONG thumb = ThumbOffset(kind, *state, client);
    if (along >= thumb && along < thumb + kThumbSize) {
        state->grabOffset = along - thumb;
        state->dragValue = state->value;
        StartPress(window, state, RangePress::Thumb, SB_THUMBTRACK);
        return;
    }
    const bool beforeThumb = along < thumb;
    const WORD code = kind == ControlKind::Fader ? (beforeThumb ? SB_PAGEUP : SB_PAGEDOWN)
                                                 : (beforeThumb ? SB_PAGEDOWN : SB_PAGEUP);
    state->pointer = along;
    StartPress(window, state, RangePress::Step, code);
    ReportUserScroll(window, kind, code, 0);
}

void MovePointer(ControlKind kind, HWND window, RangeControlState* state, POINT point) {
    if (state->press == RangePress::Thumb) {
        const LONG offset = AlongTrack(kind, point) - state->grabOffset;
        const LONG value = ValueAtThumbOffset(kind, *state, ClientOf(window), offset);
        if (value != state->dragValue) {
            state->dragValue = value;
            ReportUserScroll(window, kind, SB_THUMBTRACK, value);
        }
    } else if (state->press == RangePress::Step) {
        if (kind == ControlKind::Spinner) {
            const bool inside = OnPressedHalf(window, state->pressCode, point);
            if (inside != state->pointerInside) {
                state->pointerInside = inside;
                InvalidateRect(window, nullptr, TRUE);
            }
        } else {
            state->pointer = AlongTrack(kind, point);
        }
    }
}

void RepeatPress(ControlKind kind, HWND window, RangeControlState* state) {
    if (state->press != RangePress::Step) {
        KillTimer(window, kRepeatTimer);
        return;
    }
    if (!state->pressRepeating) {
        state->pressRepeating = true;
        SetTimer(window, kRepeatTimer, kRepeatRateMs, nullptr);
    }
    if (kind == ControlKind::Spinner) {
        if (state->pointerInside) {
            SpinOnce(window, state->pressCode, true);
        }
    } else if (ThumbShortOfPointer(kind, window, *state)) {
        ReportUserScroll(window, kind, state->pressCode, 0);
    }
}

// The scroll code of a key, or false for keys the control leaves alone.
bool KeyCode(ControlKind kind, WPARAM key, WORD* code) {
    switch (key) {
    case VK_UP:
    case VK_RIGHT:
        *code = SB_LINEUP;
        return true;
    case VK_DOWN:
    case VK_LEFT:
        *code = SB_LINEDOWN;
        return true;
    case VK_PRIOR:
        *code = SB_PAGEUP;
        return true;
    case VK_NEXT:
        *code = SB_PAGEDOWN;
        return true;
    case VK_HOME:
        *code = kind == ControlKind::Fader ? SB_TOP : SB_BOTTOM;
        return kind != ControlKind::Spinner;
    case VK_END:
        *code = kind == ControlKind::Fader ? SB_BOTTOM : SB_TOP;
        return kind != ControlKind::Spinner;
    default:
        return false;
    }
}

void Step(ControlKind kind, HWND window, WORD code, bool repeat) {
    if (kind == ControlKind::Spinner) {
        SpinOnce(window, code, repeat);
    } else {
        ReportUserScroll(window, kind, code, 0);
    }
}

void Wheel(ControlKind kind, HWND window, RangeControlState* state, WPARAM wParam) {
    state->wheelRest += GET_WHEEL_DELTA_WPARAM(wParam);
    while (state != nullptr &&
           (state->wheelRest >= WHEEL_DELTA || state->wheelRest <= -WHEEL_DELTA)) {
        const bool up = state->wheelRest > 0;
        state->wheelRest += up ? -WHEEL_DELTA : WHEEL_DELTA;
        Step(kind, window, up ? SB_LINEUP : SB_LINEDOWN, false);
        state = RangeStateOf(window);
    }
}

} // namespace

void SpinOnce(HWND spinner, WORD code, bool repeat) {
    ReportUserScroll(spinner, ControlKind::Spinner, repeat ? CV_SB_SPINREPEAT : CV_SB_SPINSTART, 0);
    if (RangeStateOf(spinner) != nullptr) {
        ReportUserScroll(spinner, ControlKind::Spinner, code, 0);
    }
}

bool RangeInput(ControlKind kind, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                LRESULT* result) {
    RangeControlState* state = RangeStateOf(window);
    if (state == nullptr) {
        return false;
    }
    *result = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (state->press != RangePress::None) {
            return true;
        }
        if (kind == ControlKind::Spinner) {
            const RECT client = ClientOf(window);
            const bool up = PointOf(lParam).y < (client.bottom - client.top) / 2;
            const bool page = ShiftHeld(wParam);
            const WORD code =
                up ? (page ? SB_PAGEUP : SB_LINEUP) : (page ? SB_PAGEDOWN : SB_LINEDOWN);
            StartPress(window, state, RangePress::Step, code);
            SpinOnce(window, code, false);
        } else {
            PressFaderOrTrackbar(kind, window, state, PointOf(lParam));
        }
        return true;
    case WM_MOUSEMOVE:
        MovePointer(kind, window, state, PointOf(lParam));
        return true;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        EndPress(kind, window);
        return true;
    case WM_TIMER:
        if (wParam != kRepeatTimer) {
            return false;
        }
        RepeatPress(kind, window, state);
        return true;
    case WM_KEYDOWN: {
        WORD code = 0;
        if (!KeyCode(kind, wParam, &code)) {
            return false;
        }
        // Bit 30: the key was already down (the keyboard's own repeat).
        Step(kind, window, code, (static_cast<DWORD>(lParam) & 0x40000000u) != 0);
        return true;
    }
    case WM_MOUSEWHEEL:
        Wheel(kind, window, state, wParam);
        return true;
    case WM_GETDLGCODE:
        *result = DLGC_WANTARROWS;
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(window, nullptr, TRUE);
        return true;
    default:
        return false;
    }
}

} // namespace standin
