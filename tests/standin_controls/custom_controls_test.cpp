// The custom controls' messages as the tools' dialogs send them, and the
// notifications the controls send their parent when the user acts on them.
#include "control_window.h"

#include "host/control_messages.h"
#include "host/cvnusr32.h"
#include "standin/controls/custom_controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ui_test::ControlWindow;

LONG Value(HWND control) {
    return static_cast<LONG>(SendMessageA(control, CVM_GETVALUE, 0, 0));
}

standin::RangeControlInfo Info(HWND control) {
    standin::RangeControlInfo info{};
    // A window that is no range control fails the calling test here, and the zeroed struct is
    // returned.
    EXPECT_TRUE(standin::GetRangeControlInfo(control, &info));
    return info;
}

TEST(RangeControls, KeepTheirValueWithinTheirRange) {
    struct Step {
        UINT message;
        LPARAM lParam;
        LONG value; // afterwards, by 0x600
    };
    // The rows build on each other, so their order matters. After SETMIN -100 the value moves from
    // -960 to -100, SETMAX 60000 leaves it there, and SETMIN 1 lifts it to 1. The last rows leave
    // the range at 1..2, which is why INT32_MIN ends as 1.
    const Step steps[] = {
        {CVM_SETMIN, -960, 0},        {CVM_SETMAX, 0, 0},
        {CVM_SETVALUE, -500, -500},   {CVM_SETVALUE, -961, -960},
        {CVM_SETVALUE, 1, 0},         {CVM_SETVALUE, -960, -960},
        {CVM_SETMIN, -100, -100}, // a narrower range takes the value with it
        {CVM_SETMAX, 60000, -100},    {CVM_SETMIN, 1, 1},
        {CVM_SETVALUE, 60000, 60000}, {CVM_SETVALUE, 60001, 60000},
        {CVM_SETMAX, 2, 2},           {CVM_SETVALUE, static_cast<LPARAM>(INT32_MIN), 1},
    };
    // All three controls live in this parent with the same id 1; they are addressed by handle, so
    // the ids may repeat.
    ControlWindow parent;
    for (const char* className : {CV_SPINNER_CLASS, CV_FADER_CLASS, CV_TRACKBAR_CLASS}) {
        SCOPED_TRACE(className);
        HWND control = parent.Add(className, 1);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(Value(control), 0);
        for (const Step& step : steps) {
            SendMessageA(control, step.message, 1, step.lParam);
            EXPECT_EQ(Value(control), step.value) << "after 0x" << std::hex << step.message;
        }
        // The range left by the last SETMIN (1) and the last SETMAX (2), read directly instead of
        // through its effect on the value.
        const standin::RangeControlInfo info = Info(control);
        EXPECT_EQ(info.minimum, 1);
        EXPECT_EQ(info.maximum, 2);
    }
}

TEST(RangeControls, OnlyTheSpinnerRemembersItsEdit) {
    ControlWindow parent;
    HWND edit = parent.Add("EDIT", 2);
    HWND spinner = parent.Add(CV_SPINNER_CLASS, 3);
    HWND fader = parent.Add(CV_FADER_CLASS, 4);
    // For CVM_SETBUDDY wParam carries the edit's handle and lParam the kind. The fader gets the
    // same message but keeps no buddy.
    SendMessageA(spinner, CVM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 12);
    SendMessageA(fader, CVM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 8);
    EXPECT_EQ(Info(spinner).buddy, edit);
    EXPECT_EQ(Info(spinner).buddyKind, 12);
    EXPECT_EQ(Info(fader).buddy, nullptr);
    // A second coupling replaces the first: kind 12 becomes 8.
    SendMessageA(spinner, CVM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 8);
    EXPECT_EQ(Info(spinner).buddyKind, 8);
    // Coupling shows nothing: the dialog writes the edit itself.
    char text[8] = "x";
    // The buffer starts as "x", so an empty result shows that the edit's text was really read and
    // is empty.
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "");
    standin::RangeControlInfo none{};
    // An EDIT is not a range control, so the query reports failure instead of filling the struct.
    EXPECT_FALSE(standin::GetRangeControlInfo(edit, &none));
}

// What the parent hears when the user presses or drags, and the value the
// scroll procedure gives it from inside the notification.
TEST(RangeControls, ReportTheUsersScrollsToTheirParent) {
    struct Case {
        const char* className;
        WPARAM code;
        // Used by the thumb codes; the line and page rows pass 0.
        LPARAM position;
        UINT message;  // heard by the parent
        WPARAM wParam; // heard by the parent
        LONG newValue; // from the scroll procedure
        LONG value;    // the control's afterwards
    };
    // Spinner 0..100000 starting from the record's 500; fader -960..0 at -120;
    // trackbar 1..13 at 5.
    const Case cases[] = {
        {CV_SPINNER_CLASS, SB_LINEUP, 0, WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 501, 501},
        {CV_SPINNER_CLASS, 8, 0, WM_VSCROLL, MAKEWPARAM(8, 0), 500, 500},
        {CV_SPINNER_CLASS, SB_THUMBPOSITION, 70000, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 70000),
         70000, 70000},
        {CV_SPINNER_CLASS, SB_THUMBTRACK, 200000, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 100000),
         100000, 100000},
        {CV_FADER_CLASS, SB_LINEUP, 0, WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), -119, -119},
        {CV_FADER_CLASS, SB_PAGEDOWN, 0, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), -130, -130},
        {CV_FADER_CLASS, SB_THUMBTRACK, -300, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, -300), -300,
         -300},
        {CV_FADER_CLASS, SB_THUMBPOSITION, -5000, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, -960),
         -960, -960},
        {CV_TRACKBAR_CLASS, SB_LINEUP, 0, WM_HSCROLL, MAKEWPARAM(SB_LINEUP, 0), 6, 6},
        {CV_TRACKBAR_CLASS, SB_PAGEUP, 0, WM_HSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 6, 6},
        {CV_TRACKBAR_CLASS, SB_THUMBPOSITION, 9, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9), 9, 9},
    };
    // Each case gets a new parent, so its list of heard notifications starts empty and the count
    // of 1 below is exact.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " code " + std::to_string(c.code));
        ControlWindow parent;
        // The spinner steps from this record value and not from its own: 500 with SB_LINEUP gives
        // 501, and code 8 leaves it at 500.
        parent.spinnerCurrent = 500;
        HWND control = parent.Add(c.className, 7);
        // A std::string makes the comparisons below compare characters; two const char pointers
        // would compare addresses.
        const std::string name = c.className;
        const LONG minimum = name == CV_SPINNER_CLASS ? 0 : name == CV_FADER_CLASS ? -960 : 1;
        const LONG maximum = name == CV_SPINNER_CLASS ? 100000 : name == CV_FADER_CLASS ? 0 : 13;
        const LONG start = name == CV_SPINNER_CLASS ? 500 : name == CV_FADER_CLASS ? -120 : 5;
        SendMessageA(control, CVM_SETMIN, 0, minimum);
        SendMessageA(control, CVM_SETMAX, 0, maximum);
        // The value goes in after the range because the control clamps it to the range in force at
        // that moment.
        SendMessageA(control, CVM_SETVALUE, 1, start);

        // Plays the user's scroll. The control notifies its parent before this call returns, so
        // the result can be checked at once.
        SendMessageA(control, standin::CVM_USER_SCROLL, c.code, c.position);
        ASSERT_EQ(parent.heard().size(), 1u);
        const ui_test::Notification& heard = parent.heard()[0];
        EXPECT_EQ(heard.message, c.message);
        // The high word holds 16 bits, so position 70000 arrives as 4464 and 100000 as 34464. The
        // scroll procedure still returns the full 70000 and 100000, so during a notification the
        // value cannot come from wParam alone.
        EXPECT_EQ(heard.wParam, c.wParam);
        EXPECT_EQ(heard.control, control);
        EXPECT_EQ(heard.newValue, c.newValue);
        EXPECT_EQ(Value(control), c.value);
    }
}

TEST(EnvelopeControl, HoldsAtMostItsPointCountAndReportsThePointerPoint) {
    ControlWindow parent;
    HWND envelope = parent.Add(CV_ENVELOPE_CLASS, 110);
    ASSERT_NE(envelope, nullptr);
    SendMessageA(envelope, CVM_ENV_SETLEVELMIN, 0, 0);
    SendMessageA(envelope, CVM_ENV_SETLEVELMAX, 0, 100);
    SendMessageA(envelope, CVM_ENV_SETPOSMIN, 0, 0);
    SendMessageA(envelope, CVM_ENV_SETPOSMAX, 0, 500);
    SendMessageA(envelope, CVM_ENV_SETMAXPOINTS, 0, 3);
    standin::EnvelopeInfo info;
    ASSERT_TRUE(standin::GetEnvelopeInfo(envelope, &info));
    EXPECT_EQ(info.levelMaximum, 100);
    EXPECT_EQ(info.positionMaximum, 500);
    EXPECT_EQ(info.maxPoints, 3);

    // Pairs of position and level. Four points are sent to a control that holds three, so the last
    // pair (500, 0) is dropped.
    const int32_t points[] = {0, 100, 250, 50, 400, 70, 500, 0};
    SendMessageA(envelope, CVM_ENV_SETPOINTS, 4, reinterpret_cast<LPARAM>(points));
    int32_t room[10];
    // The marker -7 shows where writing stops: three points fill six entries, and room[6] must
    // still be -7.
    std::fill(std::begin(room), std::end(room), -7);
    // The caller has room for 5 points, but the answer is the number copied, 3.
    EXPECT_EQ(SendMessageA(envelope, CVM_ENV_GETPOINTS, 5, reinterpret_cast<LPARAM>(room)), 3);
    EXPECT_EQ(std::vector<int32_t>(room, room + 7),
              (std::vector<int32_t>{0, 100, 250, 50, 400, 70, -7}));
    // With room for fewer points than are held, the copy stops at the caller's count.
    EXPECT_EQ(SendMessageA(envelope, CVM_ENV_GETPOINTS, 2, reinterpret_cast<LPARAM>(room)), 2);
    // A null buffer gets 0, not the number of points held.
    EXPECT_EQ(SendMessageA(envelope, CVM_ENV_GETPOINTS, 8, 0), 0);
    // Fewer points allowed: the extra ones go.
    SendMessageA(envelope, CVM_ENV_SETMAXPOINTS, 0, 2);
    EXPECT_EQ(SendMessageA(envelope, CVM_ENV_GETPOINTS, 8, reinterpret_cast<LPARAM>(room)), 2);
    // Without an array the list is emptied, although the count says 2.
    SendMessageA(envelope, CVM_ENV_SETPOINTS, 2, 0);
    EXPECT_EQ(SendMessageA(envelope, CVM_ENV_GETPOINTS, 8, reinterpret_cast<LPARAM>(room)), 0);

    // The point under the mouse goes to the notify window: position low, level high.
    SendMessageA(envelope, CVM_ENV_NOTIFYWINDOW, 0, reinterpret_cast<LPARAM>(parent.window()));
    // Position -3 lies below the minimum of 0 set above and is still reported as it is, not
    // clamped.
    SendMessageA(envelope, standin::CVM_USER_POINT, static_cast<WPARAM>(-3), 95);
    ASSERT_EQ(parent.heard().size(), 1u);
    EXPECT_EQ(parent.heard()[0].message, CVM_ENV_POINTINFO);
    const LPARAM reported = parent.heard()[0].lParam;
    // Each half is a signed 16-bit number: -3 travels as 0xFFFD, and without the cast to SHORT it
    // would read as 65533.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(reported)), -3);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(reported)), 95);
}

TEST(StaticControl, RemembersItsBitmapAndFont) {
    ControlWindow parent;
    HWND picture = parent.Add(CV_STATIC_CLASS, 116);
    HINSTANCE module = nullptr;
    // Starts at -1 so that the 0 expected below must have been written by the call.
    LONG bitmap = -1;
    ASSERT_TRUE(standin::GetStaticBitmap(picture, &module, &bitmap));
    EXPECT_EQ(bitmap, 0) << "a text static until given a bitmap";
    // An arbitrary non-null handle; the test only checks that the control gives it back.
    HINSTANCE plugIn = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x10000000));
    SendMessageA(picture, CVM_STATIC_SETBITMAP, reinterpret_cast<WPARAM>(plugIn), 12);
    ASSERT_TRUE(standin::GetStaticBitmap(picture, &module, &bitmap));
    EXPECT_EQ(module, plugIn);
    EXPECT_EQ(bitmap, 12);

    HFONT font = CvGetUIFont(102);
    ASSERT_NE(font, nullptr);
    // Ids 100 and 102 share one font handle, while 7 has no font.
    EXPECT_EQ(CvGetUIFont(100), font);
    EXPECT_EQ(CvGetUIFont(7), nullptr);
    SendMessageA(picture, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(picture, WM_GETFONT, 0, 0)), font);
    SetWindowTextA(picture, "95.0 % (-0.4 dB) at 0.200");
    char text[64];
    GetWindowTextA(picture, text, sizeof text);
    EXPECT_STREQ(text, "95.0 % (-0.4 dB) at 0.200");
    // The parent window is not a static control, so the query must fail.
    EXPECT_FALSE(standin::GetStaticBitmap(parent.window(), &module, &bitmap));
}

} // namespace
