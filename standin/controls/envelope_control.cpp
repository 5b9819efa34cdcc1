// CvEnvelope: the breakpoint-envelope editor. It holds up to its maximum
// count of points, each a pair of 32-bit words (position, level) in the units
// of its two ranges, and reports the point under the mouse to its notify
// window with 0x618 (position in the low 16 bits, level in the high 16 bits,
// both signed). Points are kept as given; the ranges place them on screen.
//
// A person edits them (the rules are envelope_editing.h's):
//   press on a handle     selects the point; dragging moves it
//   double-click          on a handle removes the point, elsewhere adds one
//                         at the pointer
//   arrow keys            move the selected point a unit (Shift: ten units)
//   Page Up, Page Down    select the previous, the next point
//   Home, End             select the first, the last point
//   Delete                removes the selected point
// While the mouse moves over the editor it reports the point it drags or the
// handle under it, and elsewhere the envelope's own level at the pointer's
// position; a key's edit reports the point it moved or selected.
#include "standin/controls/control_state.h"
#include "standin/controls/custom_controls.h"

#include "host/control_messages.h"
#include "standin/controls/envelope_editing.h"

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

constexpr LONG kKeyStep = 1;
constexpr LONG kShiftKeyStep = 10;

void Report(HWND window, const EnvelopeState& state, LONG position, LONG level) {
    HWND target = state.notifyWindow != nullptr ? state.notifyWindow : GetParent(window);
    SendMessageA(target, CVM_ENV_POINTINFO, 0,
                 MAKELPARAM(static_cast<WORD>(position), static_cast<WORD>(level)));
}

void ReportPoint(HWND window, const EnvelopeState& state, size_t index) {
    if (index < EnvelopePointCount(state)) {
        Report(window, state, state.points[2 * index], state.points[2 * index + 1]);
    }
}

// What is under the pointer: the point being dragged, a handle, or the
// envelope at the pointer's position.
void ReportPointer(HWND window, const EnvelopeState& state, POINT pixel) {
    const RECT client = ClientOf(window);
    const int handle = state.dragging ? state.selected : EnvelopeHandleAt(state, client, pixel);
    if (handle >= 0) {
        ReportPoint(window, state, static_cast<size_t>(handle));
        return;
    }
    LONG position = 0;
    LONG level = 0;
    EnvelopeUnitsAt(state, client, pixel, &position, &level);
    Report(window, state, position, EnvelopeLevelAt(state, position));
}

void Press(HWND window, EnvelopeState* state, POINT pixel) {
    SetFocus(window);
    state = EnvelopeStateOf(window); // the focus change may have gone through the dialog
    if (state == nullptr) {
        return;
    }
    const RECT client = ClientOf(window);
    state->selected = EnvelopeHandleAt(*state, client, pixel);
    if (state->selected >= 0) {
        const POINT at = EnvelopePointPixel(*state, client, static_cast<size_t>(state->selected));
        state->grab = {pixel.x - at.x, pixel.y - at.y};
        state->dragging = true;
        SetCapture(window);
    }
    InvalidateRect(window, nullptr, TRUE);
    ReportPointer(window, *state, pixel);
}

void Drag(HWND window, EnvelopeState* state, POINT pixel) {
    LONG position = 0;
    LONG level = 0;
    const RECT client = ClientOf(window);
    const size_t index = static_cast<size_t>(state->selected);
    const POINT aimed = {pixel.x - state->grab.x, pixel.y - state->grab.y};
    EnvelopeUnitsAt(*state, client, aimed, &position, &level);
    // Along an axis on which the pointer is still on the point's own pixel, the
    // point keeps its value: a drag across does not round its level away.
    const POINT at = EnvelopePointPixel(*state, client, index);
    position = aimed.x == at.x ? state->points[2 * index] : position;
    level = aimed.y == at.y ? state->points[2 * index + 1] : level;
    MoveEnvelopePoint(state, index, position, level);
    InvalidateRect(window, nullptr, TRUE);
}

void EndDrag(HWND window, EnvelopeState* state) {
    if (!state->dragging) {
        return;
    }
    state->dragging = false;
    if (GetCapture() == window) {
        ReleaseCapture();
    }
}

void DoubleClick(HWND window, EnvelopeState* state, POINT pixel) {
    const RECT client = ClientOf(window);
    EndDrag(window, state);
    const int handle = EnvelopeHandleAt(*state, client, pixel);
    if (handle >= 0) {
        if (RemoveEnvelopePoint(state, static_cast<size_t>(handle))) {
            state->selected = -1;
        }
    } else {
        LONG position = 0;
        LONG level = 0;
        EnvelopeUnitsAt(*state, client, pixel, &position, &level);
        const int added = AddEnvelopePoint(state, position, level);
        if (added >= 0) {
            state->selected = added;
        }
    }
    InvalidateRect(window, nullptr, TRUE);
    ReportPointer(window, *state, pixel);
}

// False for keys the editor leaves to the dialog.
bool Key(HWND window, EnvelopeState* state, WPARAM key) {
    const int count = static_cast<int>(EnvelopePointCount(*state));
    const LONG step = GetKeyState(VK_SHIFT) < 0 ? kShiftKeyStep : kKeyStep;
    const int selected = state->selected;
    const bool chosen = selected >= 0 && selected < count;
    int64_t dPosition = 0;
    int64_t dLevel = 0;
    switch (key) {
    case VK_LEFT:
        dPosition = -step;
        break;
    case VK_RIGHT:
        dPosition = step;
        break;
    case VK_UP:
        dLevel = step;
        break;
    case VK_DOWN:
        dLevel = -step;
        break;
    case VK_PRIOR:
        state->selected = chosen && selected > 0 ? selected - 1 : (chosen ? 0 : count - 1);
        break;
    case VK_NEXT:
        state->selected = chosen && selected + 1 < count ? selected + 1 : (chosen ? selected : 0);
        break;
    case VK_HOME:
        state->selected = count > 0 ? 0 : -1;
        break;
    case VK_END:
        state->selected = count - 1;
        break;
    case VK_DELETE:
        if (chosen && RemoveEnvelopePoint(state, static_cast<size_t>(selected))) {
            state->selected = selected - 1;
        }
        break;
    default:
        return false;
    }
    if (chosen && (dPosition != 0 || dLevel != 0)) {
        const size_t index = static_cast<size_t>(selected);
        MoveEnvelopePoint(state, index, state->points[2 * index] + dPosition,
                          state->points[2 * index + 1] + dLevel);
    }
    InvalidateRect(window, nullptr, TRUE);
    if (state->selected >= 0) {
        ReportPoint(window, *state, static_cast<size_t>(state->selected));
    }
    return true;
}

#if defined(_WIN32)
// The envelope's line through its points, a handle on each (the selected one
// filled), and the focus as a dotted rectangle.
void PaintEnvelope(HWND window, const EnvelopeState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const size_t count = EnvelopePointCount(state);
    for (size_t i = 0; i < count; ++i) {
        const POINT at = EnvelopePointPixel(state, client, i);
        if (i == 0) {
            MoveToEx(dc, at.x, at.y, nullptr);
        } else {
            LineTo(dc, at.x, at.y);
        }
    }
    for (size_t i = 0; i < count; ++i) {
        const POINT at = EnvelopePointPixel(state, client, i);
        RECT handle = {at.x - 2, at.y - 2, at.x + 3, at.y + 3};
        const bool selected = static_cast<int>(i) == state.selected;
        FillRect(dc, &handle,
                 static_cast<HBRUSH>(GetStockObject(selected ? BLACK_BRUSH : WHITE_BRUSH)));
        FrameRect(dc, &handle, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    if (GetFocus() == window) {
        RECT focus = client;
        InflateRect(&focus, -1, -1);
        DrawFocusRect(dc, &focus);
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
        // Another envelope (another operator): nothing of the last one stays selected.
        state->selected = -1;
        EndDrag(window, state);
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
    case CVM_USER_POINT:
        Report(window, *state, static_cast<LONG>(wParam), static_cast<LONG>(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        Press(window, state, PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (state->dragging) {
            Drag(window, state, PointOf(lParam));
        }
        ReportPointer(window, *state, PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        EndDrag(window, state);
        return 0;
    case WM_LBUTTONDBLCLK:
        DoubleClick(window, state, PointOf(lParam));
        return 0;
    case WM_KEYDOWN:
        if (Key(window, state, wParam)) {
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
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
