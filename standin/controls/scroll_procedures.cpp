// The scroll procedures: the new value of a spinner, fader or trackbar after
// one of its scroll notifications, by scroll code (low word of wParam):
//
//   SB_LINEUP   + small step        SB_TOP     the maximum
//   SB_LINEDOWN - small step        SB_BOTTOM  the minimum
//   SB_PAGEUP   + large step        SB_THUMBPOSITION, SB_THUMBTRACK
//   SB_PAGEDOWN - large step                   the thumb position
//
// "Up" always means towards the maximum: up on a fader, right on a trackbar.
// A large step of 0 is the control's own page: a tenth of its range, at least
// 1 (the FM dialog's configuration and feedback trackbars ask for it).
// A spinner's press-start (8) and auto-repeat (9) codes change nothing here:
// the dialog takes over the typed text on them, and the step itself comes
// with the line codes that follow. Every other code keeps the value. The
// result is clamped to the control's range and the control shows it.
#include "standin/controls/control_state.h"

#include "host/cvnusr32.h"

namespace standin {

namespace {

// The thumb position: the whole 32-bit position while the control itself is
// reporting its thumb, otherwise the notification's high word, signed.
int64_t ThumbPosition(const RangeControlState* state, WPARAM wParam) {
    if (state != nullptr && state->reportingThumb) {
        return state->thumb;
    }
    return static_cast<SHORT>(HIWORD(wParam));
}

LONG StepValue(UINT message, WPARAM wParam, HWND control, LONG smallStep, LONG largeStep,
               LONG current) {
    RangeControlState* state = RangeStateOf(control);
    if (message != WM_VSCROLL && message != WM_HSCROLL) {
        return current;
    }
    if (largeStep == 0 && state != nullptr) {
        const int64_t page = (static_cast<int64_t>(state->maximum) - state->minimum) / 10;
        largeStep = static_cast<LONG>(page > 1 ? page : 1);
    }
    int64_t next = current;
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        next = static_cast<int64_t>(current) + smallStep;
        break;
    case SB_LINEDOWN:
        next = static_cast<int64_t>(current) - smallStep;
        break;
    case SB_PAGEUP:
        next = static_cast<int64_t>(current) + largeStep;
        break;
    case SB_PAGEDOWN:
        next = static_cast<int64_t>(current) - largeStep;
        break;
    case SB_TOP:
        next = state != nullptr ? state->maximum : current;
        break;
    case SB_BOTTOM:
        next = state != nullptr ? state->minimum : current;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        next = ThumbPosition(state, wParam);
        break;
    default:
        break;
    }
    if (state == nullptr) {
        // Not one of the host's controls: no range to keep, only the width.
        return static_cast<LONG>(next > INT32_MAX ? INT32_MAX
                                                  : (next < INT32_MIN ? INT32_MIN : next));
    }
    SetRangeValue(control, state, next);
    return state->value;
}

LONG OwnValue(HWND control) {
    const RangeControlState* state = RangeStateOf(control);
    return state != nullptr ? state->value : 0;
}

} // namespace

} // namespace standin

extern "C" {

LONG WINAPI Spinner_DefScrollProc(UINT message, WPARAM wParam, HWND control, LONG smallStep,
                                  LONG largeStep, LONG current) {
    return standin::StepValue(message, wParam, control, smallStep, largeStep, current);
}

LONG WINAPI Fader_DefScrollProc(UINT message, WPARAM wParam, HWND control, LONG smallStep,
                                LONG largeStep) {
    return standin::StepValue(message, wParam, control, smallStep, largeStep,
                              standin::OwnValue(control));
}

LONG WINAPI Trackbar_DefScrollProc(UINT message, WPARAM wParam, HWND control, LONG smallStep,
                                   LONG largeStep) {
    return standin::StepValue(message, wParam, control, smallStep, largeStep,
                              standin::OwnValue(control));
}

} // extern "C"
