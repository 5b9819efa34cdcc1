// CvSpinner, CvFader and CvTrackbar: a value within a range, set and read by
// the dialog, stepped by the scroll procedures (scroll_procedures.cpp). The
// controls themselves only report the user's presses and drags to their
// parent; a drag moves the thumb, and with it the value, before it is
// reported. A fader is vertical with its maximum at the top.
#include "standin/ui/control_state.h"
#include "standin/ui/custom_controls.h"

#include "host/control_messages.h"

#include <new>

namespace standin {

namespace {

bool IsThumbCode(WORD code) {
    return code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
}

#if defined(_WIN32)
// A frame, and a thumb where the value lies (spinners: the two arrow halves).
void PaintRangeControl(HWND window, ControlKind kind, const RangeControlState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const LONG width = client.right - client.left;
    const LONG height = client.bottom - client.top;
    RECT thumb = client;
    if (kind == ControlKind::Spinner) {
        thumb.top = height / 2;
        thumb.bottom = thumb.top + 1;
    } else {
        const int64_t span = static_cast<int64_t>(state.maximum) - state.minimum;
        const LONG thumbSize = 6;
        if (kind == ControlKind::Fader) {
            const int64_t room = height > thumbSize ? height - thumbSize : 0;
            const int64_t above = static_cast<int64_t>(state.maximum) - state.value;
            thumb.top = static_cast<LONG>(span > 0 ? above * room / span : 0);
            thumb.bottom = thumb.top + thumbSize;
        } else {
            const int64_t room = width > thumbSize ? width - thumbSize : 0;
            const int64_t right = static_cast<int64_t>(state.value) - state.minimum;
            thumb.left = static_cast<LONG>(span > 0 ? right * room / span : 0);
            thumb.right = thumb.left + thumbSize;
        }
    }
    FillRect(dc, &thumb, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(window, &paint);
}
#endif

// The user pressed or dragged: a drag moves the thumb first; then the parent
// hears of it, with the full position kept for the scroll procedure.
void ReportUserScroll(HWND window, ControlKind kind, WORD code, LONG position) {
    RangeControlState* state = RangeStateOf(window);
    if (state == nullptr) {
        return;
    }
    if (IsThumbCode(code)) {
        state->thumb = ClampToRange(*state, position);
        state->value = state->thumb;
        state->reportingThumb = true;
        position = state->thumb;
        InvalidateRect(window, nullptr, TRUE);
    }
    const UINT notification = kind == ControlKind::Trackbar ? WM_HSCROLL : WM_VSCROLL;
    SendMessageA(GetParent(window), notification, MAKEWPARAM(code, static_cast<WORD>(position)),
                 reinterpret_cast<LPARAM>(window));
    // The parent may have destroyed the control meanwhile.
    state = RangeStateOf(window);
    if (state != nullptr) {
        state->reportingThumb = false;
    }
}

LRESULT RangeControlProcedure(ControlKind kind, HWND window, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    if (message == WM_CREATE) {
        return CreateControlState<RangeControlState>(window);
    }
    RangeControlState* state = RangeStateOf(window);
    if (state == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_DESTROY:
        return DestroyControlState(window, state);
    case CVM_GETVALUE:
        return state->value;
    case CVM_SETMIN:
        state->minimum = static_cast<LONG>(lParam);
        SetRangeValue(window, state, state->value);
        return 0;
    case CVM_SETMAX:
        state->maximum = static_cast<LONG>(lParam);
        SetRangeValue(window, state, state->value);
        return 0;
    case CVM_SETVALUE:
        SetRangeValue(window, state, static_cast<LONG>(lParam));
        return 0;
    case CVM_SETBUDDY:
        if (kind != ControlKind::Spinner) {
            break;
        }
        state->buddy = reinterpret_cast<HWND>(wParam);
        state->buddyKind = static_cast<LONG>(lParam);
        return 0;
    case CVM_USER_SCROLL:
        ReportUserScroll(window, kind, static_cast<WORD>(wParam), static_cast<LONG>(lParam));
        return 0;
#if defined(_WIN32)
    case WM_PAINT:
        PaintRangeControl(window, kind, *state);
        return 0;
#endif
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

LRESULT CALLBACK SpinnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RangeControlProcedure(ControlKind::Spinner, window, message, wParam, lParam);
}

LRESULT CALLBACK FaderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RangeControlProcedure(ControlKind::Fader, window, message, wParam, lParam);
}

LRESULT CALLBACK TrackbarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RangeControlProcedure(ControlKind::Trackbar, window, message, wParam, lParam);
}

} // namespace standin
