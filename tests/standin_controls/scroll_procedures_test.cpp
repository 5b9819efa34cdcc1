// The scroll procedures' steps and clamps, by scroll code, and the value the
// control shows afterwards.
#include "control_window.h"

#include "host/control_messages.h"
#include "host/cvnusr32.h"

#include <gtest/gtest.h>

namespace {

using ui_test::ControlWindow;

struct StepCase {
    UINT message;
    WORD code;
    // Counts for the thumb codes, where it is the position; the other rows leave it at 0.
    WORD high; // the notification's high word
    LONG small;
    // May be 0 for the fader and the trackbar, which then work out a page step from their range.
    LONG large;
    LONG current; // spinner: the dialog's value; fader, trackbar: the control's own
    LONG expected;
};

LONG Value(HWND control) {
    return static_cast<LONG>(SendMessageA(control, CVM_GETVALUE, 0, 0));
}

// Adds a control and sets its limits. The value is left to the caller, who must set it afterwards
// because the control clamps to these limits.
HWND RangeControl(ControlWindow& parent, const char* className, LONG minimum, LONG maximum) {
    HWND control = parent.Add(className, 1);
    SendMessageA(control, CVM_SETMIN, 0, minimum);
    SendMessageA(control, CVM_SETMAX, 0, maximum);
    return control;
}

TEST(SpinnerScroll, StepsFromTheDialogsValueWithinTheRange) {
    const WORD negativeOne = static_cast<WORD>(-1);
    // All rows run against the range 1..60000. A step that leaves it stops at the limit: 59500 +
    // 1000 gives 60000, and 10 - 1000 gives 1. The INT32_MAX and INT32_MIN rows would overflow
    // 32-bit arithmetic and must still end at the right limit. Position 40000 reads as -25536 in a
    // signed word, hence 1. Codes without a step still clamp, so 70000 becomes 60000.
    const StepCase cases[] = {
        {WM_VSCROLL, SB_LINEUP, 0, 1, 1000, 10, 11},
        {WM_VSCROLL, SB_LINEDOWN, 0, 1, 1000, 10, 9},
        {WM_VSCROLL, SB_PAGEUP, 0, 1, 1000, 10, 1010},
        {WM_VSCROLL, SB_PAGEDOWN, 0, 1, 1000, 1010, 10},
        {WM_VSCROLL, SB_PAGEDOWN, 0, 1, 1000, 10, 1},
        {WM_VSCROLL, SB_LINEDOWN, 0, 1, 1000, 1, 1},
        {WM_VSCROLL, SB_LINEUP, 0, 1, 1000, 60000, 60000},
        {WM_VSCROLL, SB_PAGEUP, 0, 1, 1000, 59500, 60000},
        {WM_VSCROLL, SB_LINEUP, 0, INT32_MAX, 0, INT32_MAX, 60000},
        {WM_VSCROLL, SB_LINEDOWN, 0, INT32_MAX, 0, INT32_MIN, 1},
        {WM_VSCROLL, SB_TOP, 0, 1, 1000, 10, 60000},
        {WM_VSCROLL, SB_BOTTOM, 0, 1, 1000, 10, 1},
        {WM_VSCROLL, SB_THUMBPOSITION, 300, 1, 1000, 10, 300},
        {WM_VSCROLL, SB_THUMBTRACK, 40000, 1, 1000, 10, 1}, // the high word is signed
        {WM_VSCROLL, SB_THUMBTRACK, negativeOne, 1, 1000, 10, 1},
        {WM_VSCROLL, 8, 0, 1, 1000, 10, 10}, // press start: no step
        {WM_VSCROLL, 9, 0, 1, 1000, 10, 10}, // auto-repeat: no step
        {WM_VSCROLL, 8, 0, 1, 1000, 70000, 60000},
        {WM_VSCROLL, 0x20, 0, 1, 1000, 0, 1},
        {WM_HSCROLL, SB_LINEUP, 0, 1, 1000, 10, 11},
        {WM_COMMAND, SB_LINEUP, 0, 1, 1000, 70000, 70000}, // not a scroll: untouched
    };
    ControlWindow parent;
    HWND spinner = RangeControl(parent, CV_SPINNER_CLASS, 1, 60000);
    for (const StepCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " from " + std::to_string(c.current));
        // No row expects 5, so a correct result shows both that the step started from c.current
        // and that the procedure wrote the new value into the control.
        SendMessageA(spinner, CVM_SETVALUE, 1, 5);
        const LONG result = Spinner_DefScrollProc(c.message, MAKEWPARAM(c.code, c.high), spinner,
                                                  c.small, c.large, c.current);
        EXPECT_EQ(result, c.expected);
        // WM_COMMAND is no scroll message, so that row checks the returned value alone.
        if (c.message != WM_COMMAND) {
            EXPECT_EQ(Value(spinner), c.expected) << "the spinner shows the new value";
        }
    }
}

TEST(FaderAndTrackbarScroll, StepFromTheControlsOwnValue) {
    struct Case {
        const char* className;
        LONG minimum;
        LONG maximum;
        StepCase step;
    };
    // Negative positions travel as the low 16 bits of the number: -300 is sent as 65236 and read
    // back as signed.
    const WORD minus300 = static_cast<WORD>(-300);
    const WORD minus2000 = static_cast<WORD>(-2000);
    // With a large step of 0 the range 0..1000 gives a page of 100, so 871 goes to 771, and 950
    // stops at 1000. The trackbar's range 1..13 spans 12, whose tenth is cut to 1, so 5 goes to 6.
    const Case cases[] = {
        {CV_FADER_CLASS, -960, 0, {WM_VSCROLL, SB_LINEUP, 0, 1, 10, -120, -119}},
        {CV_FADER_CLASS, -960, 0, {WM_VSCROLL, SB_LINEDOWN, 0, 1, 10, -120, -121}},
        {CV_FADER_CLASS, -960, 0, {WM_VSCROLL, SB_PAGEUP, 0, 1, 10, -120, -110}},
        {CV_FADER_CLASS, -960, 0, {WM_VSCROLL, SB_PAGEDOWN, 0, 1, 10, -120, -130}},
        {CV_FADER_CLASS, -960, 0, {WM_VSCROLL, SB_PAGEUP, 0, 1, 10, -5, 0}},
        {CV_FADER_CLASS, -960, 0, {WM_VSCROLL, SB_LINEUP, 0, 1, 10, 0, 0}},
        {CV_FADER_CLASS, -960, 0, {WM_VSCROLL, SB_LINEDOWN, 0, 1, 10, -960, -960}},
        {CV_FADER_CLASS, -960, 0, {WM_VSCROLL, SB_TOP, 0, 1, 10, -120, 0}},
        {CV_FADER_CLASS, -960, 0, {WM_VSCROLL, SB_BOTTOM, 0, 1, 10, -120, -960}},
        {CV_FADER_CLASS, -960, 0, {WM_VSCROLL, SB_THUMBTRACK, minus300, 1, 10, -120, -300}},
        {CV_FADER_CLASS, -960, 0, {WM_VSCROLL, SB_THUMBPOSITION, minus2000, 1, 10, -120, -960}},
        {CV_FADER_CLASS, -960, 0, {WM_VSCROLL, 8, 0, 1, 10, -120, -120}},
        {CV_FADER_CLASS, 0, 1000, {WM_HSCROLL, SB_LINEUP, 0, 1, 0, 871, 872}},
        // A large step of 0: a tenth of the range, at least 1.
        {CV_FADER_CLASS, 0, 1000, {WM_HSCROLL, SB_PAGEDOWN, 0, 1, 0, 871, 771}},
        {CV_FADER_CLASS, 0, 1000, {WM_HSCROLL, SB_PAGEUP, 0, 1, 0, 950, 1000}},
        {CV_TRACKBAR_CLASS, 1, 13, {WM_HSCROLL, SB_LINEUP, 0, 1, 0, 5, 6}},
        {CV_TRACKBAR_CLASS, 1, 13, {WM_HSCROLL, SB_LINEDOWN, 0, 1, 0, 1, 1}},
        {CV_TRACKBAR_CLASS, 1, 13, {WM_HSCROLL, SB_PAGEUP, 0, 1, 0, 5, 6}},
        {CV_TRACKBAR_CLASS, 1, 13, {WM_HSCROLL, SB_PAGEDOWN, 0, 1, 0, 1, 1}},
        {CV_TRACKBAR_CLASS, 1, 13, {WM_HSCROLL, SB_THUMBPOSITION, 20, 1, 0, 5, 13}},
        {CV_TRACKBAR_CLASS, 1, 13, {WM_HSCROLL, SB_THUMBTRACK, 8, 1, 0, 5, 8}},
        {CV_TRACKBAR_CLASS, 1, 13, {WM_HSCROLL, SB_TOP, 0, 1, 0, 5, 13}},
        {CV_TRACKBAR_CLASS, 1, 13, {WM_HSCROLL, SB_BOTTOM, 0, 1, 0, 5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " code " + std::to_string(c.step.code) + " from " +
                     std::to_string(c.step.current));
        // A new window for each row keeps the range and value of one control from reaching the
        // next row.
        ControlWindow parent;
        HWND control = RangeControl(parent, c.className, c.minimum, c.maximum);
        // These procedures take no start value, so the row's value has to be in the control before
        // the call.
        SendMessageA(control, CVM_SETVALUE, 1, c.step.current);
        const WPARAM wParam = MAKEWPARAM(c.step.code, c.step.high);
        // Comparing through std::string checks the characters of the class name, not the pointer.
        const LONG result =
            std::string(c.className) == CV_FADER_CLASS
                ? Fader_DefScrollProc(c.step.message, wParam, control, c.step.small, c.step.large)
                : Trackbar_DefScrollProc(c.step.message, wParam, control, c.step.small,
                                         c.step.large);
        EXPECT_EQ(result, c.step.expected);
        EXPECT_EQ(Value(control), c.step.expected) << "the control keeps the new value";
    }
}

TEST(SpinnerScroll, OutsideTheHostsControlsOnlyTheWidthLimits) {
    ControlWindow parent;
    HWND edit = parent.Add("EDIT", 2);
    // An EDIT has no range to clamp to, so 70000 becomes 70001. The bare code as wParam leaves the
    // high word 0.
    EXPECT_EQ(Spinner_DefScrollProc(WM_VSCROLL, SB_LINEUP, edit, 1, 10, 70000), 70001);
    // With no control at all the sum stops at the limits of a 32-bit LONG: INT32_MAX + 5 stays
    // INT32_MAX instead of wrapping to a negative number.
    EXPECT_EQ(Spinner_DefScrollProc(WM_VSCROLL, SB_LINEUP, nullptr, 5, 10, INT32_MAX), INT32_MAX);
    EXPECT_EQ(Spinner_DefScrollProc(WM_VSCROLL, SB_PAGEDOWN, nullptr, 5, 10, INT32_MIN), INT32_MIN);
}

} // namespace
