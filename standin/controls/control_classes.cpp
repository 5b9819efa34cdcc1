// Registration of the host's window classes, and finding a control's state.
#include "standin/controls/control_state.h"
#include "standin/controls/custom_controls.h"

#include "host/control_messages.h"

#if defined(_WIN32)
// Keeps one table that pairs each control's class name with its window procedure and its
// ControlKind, and uses it both ways: registration walks it to create the classes, and a window's
// class name is looked up in it to learn what the window is. The state lookups check that kind
// before they cast GWLP_USERDATA, so a foreign window gives null instead of a misread pointer. The
// info getters and the range setter work on the state found this way. The classes must be
// registered before a dialog template that names them is created.
extern "C" IMAGE_DOS_HEADER __ImageBase;
#endif

namespace standin {

const char kPresetFrameClass[] = "CvPresetDialogFrame";

namespace {

struct ClassRow {
    const char* name;
    WNDPROC procedure;
    ControlKind kind;
};

// The preset frame and the preview picture are registered separately and have no row here, so
// ControlKindOf answers false for them and their user data is not taken for a control's state.
const ClassRow kControlClasses[] = {
    {CV_SPINNER_CLASS, SpinnerProcedure, ControlKind::Spinner},
    {CV_FADER_CLASS, FaderProcedure, ControlKind::Fader},
    {CV_TRACKBAR_CLASS, TrackbarProcedure, ControlKind::Trackbar},
    {CV_ENVELOPE_CLASS, EnvelopeProcedure, ControlKind::Envelope},
    {CV_STATIC_CLASS, StaticProcedure, ControlKind::Static},
};

bool RegisterOne(const char* name, WNDPROC procedure, UINT style) {
    WNDCLASSA windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = HostInstance();
    windowClass.lpszClassName = name;
#if defined(_WIN32)
    // Under a real window system the frame and the controls are drawn on the
    // dialogs' own colour, with the arrow.
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A class background may be a system colour index plus one in place of a brush handle; the one
    // keeps index 0 apart from "no brush".
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
#endif
    return RegisterClassA(&windowClass) != 0;
}

// The result is also null for a control of the right kind while no state is stored: before
// WM_CREATE and after WM_DESTROY has cleared it. The window procedures meet such messages, so
// callers must test for null.
template <typename State> State* StateBehind(HWND control, ControlKind wanted) {
    ControlKind kind;
    if (!ControlKindOf(control, &kind) || kind != wanted) {
        return nullptr;
    }
    return reinterpret_cast<State*>(GetWindowLongPtrA(control, GWLP_USERDATA));
}

} // namespace

HINSTANCE HostInstance() {
#if defined(_WIN32)
    // The library's own module, so that the classes live as long as it does.
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
#else
    return GetModuleHandleA(nullptr);
#endif
}

bool RegisterHostControls() {
    // The static's initializer runs on the first call only, and its result is kept: after a
    // failure, later calls return false without trying again.
    static const bool registered = [] {
        bool ok = true;
        for (const ClassRow& row : kControlClasses) {
            // `&& ok` stands after the call so that one failure does not skip the remaining
            // classes. CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK, by which the
            // envelope editor adds and removes points.
            ok = RegisterOne(row.name, row.procedure, CS_GLOBALCLASS | CS_DBLCLKS) && ok;
        }
        ok = RegisterOne(kPreviewWaveClass, PreviewWaveProcedure, CS_GLOBALCLASS) && ok;
        return RegisterOne(kPresetFrameClass, PresetFrameProcedure, CS_GLOBALCLASS) && ok;
    }();
    return registered;
}

bool ControlKindOf(HWND window, ControlKind* kind) {
    char name[32];
    if (window == nullptr || GetClassNameA(window, name, sizeof name) == 0) {
        return false;
    }
    for (const ClassRow& row : kControlClasses) {
        // Window class names are matched without regard to case, so the comparison ignores it too.
        if (lstrcmpiA(name, row.name) == 0) {
            *kind = row.kind;
            return true;
        }
    }
    return false;
}

RangeControlState* RangeStateOf(HWND control) {
    ControlKind kind;
    if (!ControlKindOf(control, &kind) ||
        (kind != ControlKind::Spinner && kind != ControlKind::Fader &&
         kind != ControlKind::Trackbar)) {
        return nullptr;
    }
    return reinterpret_cast<RangeControlState*>(GetWindowLongPtrA(control, GWLP_USERDATA));
}

EnvelopeState* EnvelopeStateOf(HWND control) {
    return StateBehind<EnvelopeState>(control, ControlKind::Envelope);
}

StaticState* StaticStateOf(HWND control) {
    return StateBehind<StaticState>(control, ControlKind::Static);
}

// The 64-bit argument lets a caller add a step to a LONG without overflow before clamping. The
// minimum is applied last: with minimum 10 and maximum 5, a value of 7 becomes 5 and then 10.
LONG ClampToRange(const RangeControlState& state, int64_t value) {
    if (value > state.maximum) {
        value = state.maximum;
    }
    if (value < state.minimum) {
        value = state.minimum;
    }
    return static_cast<LONG>(value);
}

void SetRangeValue(HWND control, RangeControlState* state, int64_t value) {
    state->value = ClampToRange(*state, value);
    InvalidateRect(control, nullptr, TRUE);
}

bool GetRangeControlInfo(HWND control, RangeControlInfo* info) {
    const RangeControlState* state = RangeStateOf(control);
    if (state == nullptr) {
        return false;
    }
    *info = {state->minimum, state->maximum, state->value, state->buddy, state->buddyKind};
    return true;
}

bool GetEnvelopeInfo(HWND control, EnvelopeInfo* info) {
    const EnvelopeState* state = EnvelopeStateOf(control);
    if (state == nullptr) {
        return false;
    }
    info->levelMinimum = state->levelMinimum;
    info->levelMaximum = state->levelMaximum;
    info->positionMinimum = state->positionMinimum;
    info->positionMaximum = state->positionMaximum;
    info->maxPoints = state->maxPoints;
    info->notifyWindow = state->notifyWindow;
    info->points = state->points;
    return true;
}

bool GetStaticBitmap(HWND control, HINSTANCE* module, LONG* bitmapId) {
    const StaticState* state = StaticStateOf(control);
    if (state == nullptr) {
        return false;
    }
    *module = state->module;
    *bitmapId = state->bitmapId;
    return true;
}

} // namespace standin
