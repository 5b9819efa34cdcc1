// CvSpinner, CvFader and CvTrackbar: a value within a range, set and read by
// the dialog, stepped by the scroll procedures (scroll_procedures.cpp). The
// controls themselves only report the user's presses, drags and keys to their
// parent (range_input.cpp); a drag moves the thumb, and with it the value,
// before it is reported. A fader is vertical with its maximum at the top.
#include "standin/controls/control_state.h"
#include "standin/controls/custom_controls.h"

#include "host/control_messages.h"
#include "standin/controls/range_geometry.h"

#include <new>

namespace standin {

namespace {

bool IsThumbCode(WORD code) {
    return code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
}

#if defined(_WIN32)
// A spinner's arrow: a filled triangle pointing up or down, centred in `half`.
void PaintArrow(HDC dc, const RECT& half, bool up) {
    const LONG width = half.right - half.left;
    const LONG height = half.bottom - half.top;
    LONG size = (width < height ? width : height) / 2;
    size = size < 2 ? 2 : size;
    const LONG middle = half.left + width / 2;
    const LONG top = half.top + (height - size / 2) / 2;
    const LONG tip = up ? top : top + size / 2;
    const LONG base = up ? top + size / 2 : top;
    POINT corners[3] = {{middle, tip}, {middle - size / 2, base}, {middle + size / 2, base}};
    HGDIOBJ brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Polygon(dc, corners, 3);
    SelectObject(dc, pen);
    SelectObject(dc, brush);
}

// A frame, and a thumb where the value lies; a spinner draws its two halves
// with their arrows, the one held down sunken; the focus shows as a dotted
// rectangle.
void PaintRangeControl(HWND window, ControlKind kind, const RangeControlState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (kind == ControlKind::Spinner) {
        const LONG middle = client.bottom / 2;
        RECT halves[2] = {{0, 0, client.right, middle}, {0, middle, client.right, client.bottom}};
        for (int i = 0; i < 2; ++i) {
            const bool up = i == 0;
            const bool held = state.press == RangePress::Step && state.pointerInside &&
                              (state.pressCode == SB_LINEUP || state.pressCode == SB_PAGEUP) == up;
            DrawEdge(dc, &halves[i], held ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
            PaintArrow(dc, halves[i], up);
        }
        EndPaint(window, &paint);
        return;
    }
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT thumb = client;
    const LONG offset = ThumbOffset(kind, state, client);
    if (kind == ControlKind::Fader) {
        thumb.top = offset;
        thumb.bottom = offset + kThumbSize;
    } else {
        thumb.left = offset;
        thumb.right = offset + kThumbSize;
    }
    FillRect(dc, &thumb, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (GetFocus() == window) {
        RECT focus = client;
        InflateRect(&focus, -2, -2);
        DrawFocusRect(dc, &focus);
    }
    EndPaint(window, &paint);
}
#endif

} // namespace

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

namespace {

LRESULT RangeControlProcedure(ControlKind kind, HWND window, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    if (message == WM_CREATE) {
        return CreateControlState<RangeControlState>(window);
    }
    RangeControlState* state = RangeStateOf(window);
    if (state == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (RangeInput(kind, window, message, wParam, lParam, &result)) {
        return result;
    }
    switch (message) {
    case WM_DESTROY:
        if (kind == ControlKind::Spinner) {
            CoupleSpinnerEdit(window, nullptr);
        }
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
        CoupleSpinnerEdit(window, state->buddy);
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
