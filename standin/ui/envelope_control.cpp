// CvEnvelope: the breakpoint-envelope editor. It holds up to its maximum
// count of points, each a pair of 32-bit words (position, level) in the units
// of its two ranges, and reports the point under the mouse to its notify
// window with 0x618 (position in the low 16 bits, level in the high 16 bits,
// both signed). Points are kept as given; the ranges place them on screen.
#include "standin/ui/control_state.h"
#include "standin/ui/custom_controls.h"

#include "host/control_messages.h"

#include <new>

namespace standin {

namespace {

void KeepAtMost(EnvelopeState* state, LONG count) {
    if (state->points.size() > static_cast<size_t>(count) * 2) {
        state->points.resize(static_cast<size_t>(count) * 2);
    }
}

// wParam points at lParam: the count is cut to the maximum, a null buffer
// gives no points.
void SetPoints(EnvelopeState* state, WPARAM count, const int32_t* points) {
    const size_t kept = points == nullptr ? 0
                        : count < static_cast<WPARAM>(state->maxPoints)
                            ? static_cast<size_t>(count)
                            : static_cast<size_t>(state->maxPoints);
    state->points.assign(points, points + kept * 2);
}

// Fills at most `room` points; returns how many were written.
LRESULT GetPoints(const EnvelopeState* state, WPARAM room, int32_t* points) {
    if (points == nullptr) {
        return 0;
    }
    size_t count = state->points.size() / 2;
    if (room < count) {
        count = static_cast<size_t>(room);
    }
    for (size_t i = 0; i < count * 2; ++i) {
        points[i] = state->points[i];
    }
    return static_cast<LRESULT>(count);
}

#if defined(_WIN32)
// The frame and the envelope's line through its points.
void PaintEnvelope(HWND window, const EnvelopeState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const int64_t positions = static_cast<int64_t>(state.positionMaximum) - state.positionMinimum;
    const int64_t levels = static_cast<int64_t>(state.levelMaximum) - state.levelMinimum;
    const LONG width = client.right - 1;
    const LONG height = client.bottom - 1;
    for (size_t i = 0; positions > 0 && levels > 0 && i + 1 < state.points.size(); i += 2) {
        const int x =
            static_cast<int>((state.points[i] - state.positionMinimum) * width / positions);
        const int y =
            static_cast<int>(height - (state.points[i + 1] - state.levelMinimum) * height / levels);
        if (i == 0) {
            MoveToEx(dc, x, y, nullptr);
        } else {
            LineTo(dc, x, y);
        }
    }
    EndPaint(window, &paint);
}
#endif

} // namespace

LRESULT CALLBACK EnvelopeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        return CreateControlState<EnvelopeState>(window);
    }
    EnvelopeState* state = EnvelopeStateOf(window);
    if (state == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    const LONG value = static_cast<LONG>(lParam);
    switch (message) {
    case WM_DESTROY:
        return DestroyControlState(window, state);
    case CVM_ENV_SETMAXPOINTS:
        state->maxPoints =
            value < 0 ? 0 : (value > kEnvelopePointLimit ? kEnvelopePointLimit : value);
        KeepAtMost(state, state->maxPoints);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case CVM_ENV_SETPOINTS:
        try {
            SetPoints(state, wParam, reinterpret_cast<const int32_t*>(lParam));
        } catch (...) {
            state->points.clear(); // no room: no points, and nothing leaves the procedure
        }
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case CVM_ENV_GETPOINTS:
        return GetPoints(state, wParam, reinterpret_cast<int32_t*>(lParam));
    case CVM_ENV_SETLEVELMIN:
        state->levelMinimum = value;
        return 0;
    case CVM_ENV_SETLEVELMAX:
        state->levelMaximum = value;
        return 0;
    case CVM_ENV_SETPOSMIN:
        state->positionMinimum = value;
        return 0;
    case CVM_ENV_SETPOSMAX:
        state->positionMaximum = value;
        return 0;
    case CVM_ENV_NOTIFYWINDOW:
        state->notifyWindow = reinterpret_cast<HWND>(lParam);
        return 0;
    case CVM_USER_POINT: {
        HWND target = state->notifyWindow != nullptr ? state->notifyWindow : GetParent(window);
        SendMessageA(target, CVM_ENV_POINTINFO, 0,
                     MAKELPARAM(static_cast<WORD>(wParam), static_cast<WORD>(lParam)));
        return 0;
    }
#if defined(_WIN32)
    case WM_PAINT:
        PaintEnvelope(window, *state);
        return 0;
#endif
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace standin
