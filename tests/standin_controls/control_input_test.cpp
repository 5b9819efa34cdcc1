// A person's mouse, wheel and keys on the custom controls: what the parent
// hears (the scroll notifications and the envelope editor's 0x618), the value
// the scroll procedure gives it, and what the controls hold afterwards.
#include "control_window.h"

#include "host/control_messages.h"
#include "standin/controls/custom_controls.h"
#include "win32/native.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui_test::ControlWindow;

LPARAM At(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// Lets `milliseconds` pass on a fixed clock, the timers delivered as a
// message loop delivers them.
void PassTime(DWORD milliseconds) {
    for (DWORD passed = 0; passed < milliseconds; passed += 10) {
        Win32AdvanceTickCount(10);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
    }
}

class FixedClock {
  public:
    FixedClock() { Win32FixTickCount(100000); }
    ~FixedClock() { Win32ReleaseTickCount(); }
};

std::vector<WORD> Codes(const std::vector<ui_test::Notification>& heard) {
    std::vector<WORD> codes;
    for (const ui_test::Notification& notification : heard) {
        codes.push_back(LOWORD(notification.wParam));
    }
    return codes;
}

LONG Value(HWND control) {
    return static_cast<LONG>(SendMessageA(control, CVM_GETVALUE, 0, 0));
}

HWND RangeControl(ControlWindow* parent, const char* className, int width, int height, LONG minimum,
                  LONG maximum, LONG value) {
    HWND control = parent->Add(className, 7, width, height);
    SendMessageA(control, CVM_SETMIN, 0, minimum);
    SendMessageA(control, CVM_SETMAX, 0, maximum);
    SendMessageA(control, CVM_SETVALUE, 1, value);
    return control;
}

constexpr WORD kStart = CV_SB_SPINSTART;
constexpr WORD kRepeat = CV_SB_SPINREPEAT;

// A press on either half of a spinner (10 x 24: the upper half is rows 0..11)
// steps once, after the press-start code; Shift pages.
TEST(SpinnerInput, APressStepsByTheHalfPressed) {
    struct Case {
        int y;
        WPARAM keys; // of the mouse message
        std::vector<WORD> codes;
        LONG newValue; // from the record's 500, steps 1 and 10
    };
    const Case cases[] = {
        {0, MK_LBUTTON, {kStart, SB_LINEUP}, 501},
        {11, MK_LBUTTON, {kStart, SB_LINEUP}, 501},
        {12, MK_LBUTTON, {kStart, SB_LINEDOWN}, 499},
        {23, MK_LBUTTON, {kStart, SB_LINEDOWN}, 499},
        {3, MK_LBUTTON | MK_SHIFT, {kStart, SB_PAGEUP}, 510},
        {20, MK_LBUTTON | MK_SHIFT, {kStart, SB_PAGEDOWN}, 490},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("y " + std::to_string(c.y) + " keys " + std::to_string(c.keys));
        ControlWindow parent;
        parent.spinnerCurrent = 500;
        HWND spinner = RangeControl(&parent, CV_SPINNER_CLASS, 10, 24, 0, 100000, 500);
        SendMessageA(spinner, WM_LBUTTONDOWN, c.keys, At(4, c.y));
        SendMessageA(spinner, WM_LBUTTONUP, 0, At(4, c.y));
        EXPECT_EQ(Codes(parent.heard()), c.codes);
        ASSERT_FALSE(parent.heard().empty());
        EXPECT_EQ(parent.heard().back().newValue, c.newValue);
        EXPECT_EQ(parent.heard().back().message, static_cast<UINT>(WM_VSCROLL));
        EXPECT_EQ(parent.heard().back().control, spinner);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// Held, a press repeats after 400 ms and then every 50 ms, while the pointer
// stays on the half pressed; letting go ends it.
TEST(SpinnerInput, AHeldPressRepeatsWhileThePointerStaysOnItsHalf) {
    FixedClock clock;
    ControlWindow parent;
    HWND spinner = RangeControl(&parent, CV_SPINNER_CLASS, 10, 24, 0, 100000, 500);
    SendMessageA(spinner, WM_LBUTTONDOWN, MK_LBUTTON, At(4, 2));
    EXPECT_EQ(GetCapture(), spinner);
    PassTime(390);
    EXPECT_EQ(Codes(parent.heard()), (std::vector<WORD>{kStart, SB_LINEUP}));
    PassTime(10);  // 400 ms: the first repeat
    PassTime(100); // two more
    EXPECT_EQ(Codes(parent.heard()), (std::vector<WORD>{kStart, SB_LINEUP, kRepeat, SB_LINEUP,
                                                        kRepeat, SB_LINEUP, kRepeat, SB_LINEUP}));
    parent.heard().clear();
    SendMessageA(spinner, WM_MOUSEMOVE, MK_LBUTTON, At(4, 18)); // onto the other half
    PassTime(200);
    EXPECT_TRUE(parent.heard().empty());
    SendMessageA(spinner, WM_MOUSEMOVE, MK_LBUTTON, At(4, 5)); // back
    PassTime(50);
    EXPECT_EQ(Codes(parent.heard()), (std::vector<WORD>{kRepeat, SB_LINEUP}));
    parent.heard().clear();
    SendMessageA(spinner, WM_LBUTTONUP, 0, At(4, 5));
    PassTime(1000);
    EXPECT_TRUE(parent.heard().empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

// Up, Down, Page Up and Page Down in the coupled edit spin; the keyboard's
// own repeat gives the auto-repeat code; other keys stay the edit's.
TEST(SpinnerInput, TheCoupledEditSpinsWithItsKeys) {
    struct Case {
        WPARAM key;
        LPARAM flags;
        std::vector<WORD> codes;
    };
    const LPARAM wasDown = 0x40000000;
    const Case cases[] = {
        {VK_UP, 1, {kStart, SB_LINEUP}},
        {VK_DOWN, 1, {kStart, SB_LINEDOWN}},
        {VK_PRIOR, 1, {kStart, SB_PAGEUP}},
        {VK_NEXT, 1, {kStart, SB_PAGEDOWN}},
        {VK_UP, wasDown | 1, {kRepeat, SB_LINEUP}},
        {VK_LEFT, 1, {}},
        {VK_HOME, 1, {}},
    };
    ControlWindow parent;
    HWND edit = parent.Add("EDIT", 2);
    const LONG_PTR editProcedure = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    HWND spinner = RangeControl(&parent, CV_SPINNER_CLASS, 10, 24, 0, 100000, 500);
    SendMessageA(spinner, CVM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 12);
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        parent.heard().clear();
        SendMessageA(edit, WM_KEYDOWN, c.key, c.flags);
        EXPECT_EQ(Codes(parent.heard()), c.codes);
        for (const ui_test::Notification& heard : parent.heard()) {
            EXPECT_EQ(heard.control, spinner);
        }
    }
    // The edit still takes typing, and gets its own procedure back with the
    // spinner gone.
    SendMessageA(edit, WM_CHAR, '7', 1);
    char text[8] = "";
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "7");
    DestroyWindow(spinner);
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), editProcedure);
    parent.heard().clear();
    SendMessageA(edit, WM_KEYDOWN, VK_UP, 1);
    EXPECT_TRUE(parent.heard().empty());
}

// A fader 10 x 80 over -960..0 and a trackbar 100 x 12 over 1..13; the thumb
// is 6 pixels long, so the fader's thumb edge moves over 74 pixels (top:
// 0 dB) and the trackbar's over 94 (left: 1).
struct TrackCase {
    const char* name;
    const char* className;
    LONG start;              // the control's value before
    std::vector<POINT> path; // press at the first point, move through the rest, let go
    WPARAM keys;             // of the press
    std::vector<WORD> codes;
    std::vector<LONG> newValues; // from the scroll procedure, in order
    LONG value;                  // the control's afterwards
};

HWND TrackControl(ControlWindow* parent, const TrackCase& c) {
    const bool fader = std::string(c.className) == CV_FADER_CLASS;
    return fader ? RangeControl(parent, CV_FADER_CLASS, 10, 80, -960, 0, c.start)
                 : RangeControl(parent, CV_TRACKBAR_CLASS, 100, 12, 1, 13, c.start);
}

TEST(FaderAndTrackbarInput, DraggingTheThumbTracksAndAClickBesideItPages) {
    const TrackCase cases[] = {
        // -480: the thumb edge at 37. Grabbed at 39 (2 below the edge),
        // dragged up to 20 (edge 18: -234), past the top (0), then down to 12
        // (edge 10: -130) and let go there.
        {"fader drag to the top and back",
         CV_FADER_CLASS,
         -480,
         {{5, 39}, {5, 20}, {5, -30}, {5, 12}},
         0,
         {SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION},
         {-234, 0, -130, -130},
         -130},
        {"fader drag to the bottom",
         CV_FADER_CLASS,
         -480,
         {{5, 37}, {5, 200}},
         0,
         {SB_THUMBTRACK, SB_THUMBPOSITION},
         {-960, -960},
         -960},
        {"fader thumb pressed, not moved",
         CV_FADER_CLASS,
         -480,
         {{5, 42}},
         0,
         {SB_THUMBPOSITION},
         {-480},
         -480},
        {"fader above the thumb", CV_FADER_CLASS, -480, {{5, 10}}, 0, {SB_PAGEUP}, {-470}, -470},
        {"fader below the thumb", CV_FADER_CLASS, -480, {{5, 60}}, 0, {SB_PAGEDOWN}, {-490}, -490},
        // 5: the thumb edge at 31.
        {"trackbar drag right",
         CV_TRACKBAR_CLASS,
         5,
         {{33, 6}, {72, 6}, {200, 6}},
         0,
         {SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION},
         {10, 13, 13},
         13},
        {"trackbar drag left",
         CV_TRACKBAR_CLASS,
         5,
         {{31, 6}, {10, 6}, {-5, 6}},
         0,
         {SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION},
         {2, 1, 1},
         1},
        {"trackbar right of the thumb", CV_TRACKBAR_CLASS, 5, {{80, 6}}, 0, {SB_PAGEUP}, {6}, 6},
        {"trackbar left of the thumb", CV_TRACKBAR_CLASS, 5, {{2, 6}}, 0, {SB_PAGEDOWN}, {4}, 4},
    };
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(c.name);
        ControlWindow parent;
        HWND control = TrackControl(&parent, c);
        SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON | c.keys, At(c.path[0].x, c.path[0].y));
        EXPECT_EQ(GetFocus(), control);
        for (size_t i = 1; i < c.path.size(); ++i) {
            SendMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, At(c.path[i].x, c.path[i].y));
        }
        SendMessageA(control, WM_LBUTTONUP, 0, At(c.path.back().x, c.path.back().y));
        EXPECT_EQ(Codes(parent.heard()), c.codes);
        std::vector<LONG> newValues;
        for (const ui_test::Notification& heard : parent.heard()) {
            newValues.push_back(heard.newValue);
            EXPECT_EQ(heard.message, std::string(c.className) == CV_FADER_CLASS
                                         ? static_cast<UINT>(WM_VSCROLL)
                                         : static_cast<UINT>(WM_HSCROLL));
        }
        EXPECT_EQ(newValues, c.newValues);
        EXPECT_EQ(Value(control), c.value);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// Held beside the thumb, the track pages on until the thumb reaches the pointer.
TEST(FaderAndTrackbarInput, AHeldPressBesideTheThumbPagesUpToThePointer) {
    FixedClock clock;
    ControlWindow parent;
    HWND fader = RangeControl(&parent, CV_FADER_CLASS, 10, 80, -960, 0, -480);
    // The pointer at 20: the thumb edge is at or above it from -270 (edge 20) on.
    SendMessageA(fader, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 20));
    PassTime(2000);
    SendMessageA(fader, WM_LBUTTONUP, 0, At(5, 20));
    ASSERT_FALSE(parent.heard().empty());
    for (const ui_test::Notification& heard : parent.heard()) {
        EXPECT_EQ(LOWORD(heard.wParam), SB_PAGEUP);
    }
    EXPECT_EQ(Value(fader), -270);
}

TEST(FaderAndTrackbarInput, KeysAndTheWheelStep) {
    struct Case {
        const char* className;
        UINT message;
        WPARAM wParam;
        std::vector<WORD> codes;
        LONG value; // afterwards, from the fader's -480 or the trackbar's 5
    };
    const WPARAM notchAway = MAKEWPARAM(0, WHEEL_DELTA);
    const WPARAM twoNotchesTowards = MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA));
    const Case cases[] = {
        {CV_FADER_CLASS, WM_KEYDOWN, VK_UP, {SB_LINEUP}, -479},
        {CV_FADER_CLASS, WM_KEYDOWN, VK_RIGHT, {SB_LINEUP}, -479},
        {CV_FADER_CLASS, WM_KEYDOWN, VK_DOWN, {SB_LINEDOWN}, -481},
        {CV_FADER_CLASS, WM_KEYDOWN, VK_LEFT, {SB_LINEDOWN}, -481},
        {CV_FADER_CLASS, WM_KEYDOWN, VK_PRIOR, {SB_PAGEUP}, -470},
        {CV_FADER_CLASS, WM_KEYDOWN, VK_NEXT, {SB_PAGEDOWN}, -490},
        {CV_FADER_CLASS, WM_KEYDOWN, VK_HOME, {SB_TOP}, 0},
        {CV_FADER_CLASS, WM_KEYDOWN, VK_END, {SB_BOTTOM}, -960},
        {CV_FADER_CLASS, WM_KEYDOWN, 'A', {}, -480},
        {CV_FADER_CLASS, WM_MOUSEWHEEL, notchAway, {SB_LINEUP}, -479},
        {CV_FADER_CLASS, WM_MOUSEWHEEL, twoNotchesTowards, {SB_LINEDOWN, SB_LINEDOWN}, -482},
        {CV_TRACKBAR_CLASS, WM_KEYDOWN, VK_RIGHT, {SB_LINEUP}, 6},
        {CV_TRACKBAR_CLASS, WM_KEYDOWN, VK_LEFT, {SB_LINEDOWN}, 4},
        {CV_TRACKBAR_CLASS, WM_KEYDOWN, VK_PRIOR, {SB_PAGEUP}, 6},
        {CV_TRACKBAR_CLASS, WM_KEYDOWN, VK_HOME, {SB_BOTTOM}, 1},
        {CV_TRACKBAR_CLASS, WM_KEYDOWN, VK_END, {SB_TOP}, 13},
        {CV_TRACKBAR_CLASS, WM_MOUSEWHEEL, notchAway, {SB_LINEUP}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " message " + std::to_string(c.message) +
                     " wParam " + std::to_string(c.wParam));
        ControlWindow parent;
        const bool fader = std::string(c.className) == CV_FADER_CLASS;
        HWND control = fader ? RangeControl(&parent, CV_FADER_CLASS, 10, 80, -960, 0, -480)
                             : RangeControl(&parent, CV_TRACKBAR_CLASS, 100, 12, 1, 13, 5);
        EXPECT_EQ(SendMessageA(control, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
        SendMessageA(control, c.message, c.wParam, 1);
        EXPECT_EQ(Codes(parent.heard()), c.codes);
        EXPECT_EQ(Value(control), c.value);
    }
    // Half a notch at a time: a step once a whole notch has turned.
    ControlWindow parent;
    HWND fader = RangeControl(&parent, CV_FADER_CLASS, 10, 80, -960, 0, -480);
    SendMessageA(fader, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
    EXPECT_TRUE(parent.heard().empty());
    SendMessageA(fader, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
    EXPECT_EQ(Codes(parent.heard()), (std::vector<WORD>{SB_LINEUP}));
}

// The envelope editor 235 x 70 over positions 0..500 and levels 0..100: the
// ranges lie 3 pixels in from each side, so position p is at x = 3 + p *
// 228 / 500 and level l at y = 66 - l * 63 / 100 (both rounded).
class EnvelopeInput : public ::testing::Test {
  protected:
    void SetUp() override {
        envelope_ = parent_.Add(CV_ENVELOPE_CLASS, 110, 235, 70);
        SendMessageA(envelope_, CVM_ENV_SETLEVELMAX, 0, 100);
        SendMessageA(envelope_, CVM_ENV_SETPOSMAX, 0, 500);
        SendMessageA(envelope_, CVM_ENV_SETMAXPOINTS, 0, 8);
        SendMessageA(envelope_, CVM_ENV_NOTIFYWINDOW, 0,
                     reinterpret_cast<LPARAM>(parent_.window()));
        SetPoints({0, 100, 250, 50, 500, 0});
    }
    void TearDown() override { Win32SetKeyState(VK_SHIFT, 0); }

    void SetPoints(const std::vector<int32_t>& points) {
        SendMessageA(envelope_, CVM_ENV_SETPOINTS, points.size() / 2,
                     reinterpret_cast<LPARAM>(points.data()));
    }
    std::vector<int32_t> Points() {
        int32_t room[16];
        const LRESULT count =
            SendMessageA(envelope_, CVM_ENV_GETPOINTS, 8, reinterpret_cast<LPARAM>(room));
        return std::vector<int32_t>(room, room + 2 * count);
    }
    void Mouse(UINT message, int x, int y) {
        SendMessageA(envelope_, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, At(x, y));
    }
    void Drag(POINT from, POINT to) {
        Mouse(WM_LBUTTONDOWN, from.x, from.y);
        Mouse(WM_MOUSEMOVE, (from.x + to.x) / 2, (from.y + to.y) / 2);
        Mouse(WM_MOUSEMOVE, to.x, to.y);
        Mouse(WM_LBUTTONUP, to.x, to.y);
    }
    void Key(WPARAM key) { SendMessageA(envelope_, WM_KEYDOWN, key, 1); }
    // The last point reported with 0x618: position, level.
    std::vector<int> Reported() {
        if (parent_.heard().empty()) {
            return {};
        }
        const ui_test::Notification& last = parent_.heard().back();
        EXPECT_EQ(last.message, CVM_ENV_POINTINFO);
        return {static_cast<SHORT>(LOWORD(last.lParam)), static_cast<SHORT>(HIWORD(last.lParam))};
    }

    ControlWindow parent_;
    HWND envelope_ = nullptr;
};

TEST_F(EnvelopeInput, DraggingAPointKeepsItBetweenItsNeighboursAndInRange) {
    struct Case {
        const char* name;
        POINT from;
        POINT to;
        std::vector<int32_t> points;
    };
    const Case cases[] = {
        {"middle point to 125, 100 %", {117, 34}, {60, 3}, {0, 100, 125, 100, 500, 0}},
        {"grabbed off centre", {119, 36}, {62, 5}, {0, 100, 125, 100, 500, 0}},
        {"past its left neighbour", {117, 34}, {-40, 34}, {0, 100, 0, 50, 500, 0}},
        {"past its right neighbour, below 0 %", {117, 34}, {300, 90}, {0, 100, 500, 0, 500, 0}},
        {"first point: level only", {3, 3}, {117, 35}, {0, 49, 250, 50, 500, 0}},
        {"last point: level only", {231, 66}, {40, 3}, {0, 100, 250, 50, 500, 100}},
        {"no handle there: nothing moves", {60, 50}, {117, 3}, {0, 100, 250, 50, 500, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPoints({0, 100, 250, 50, 500, 0});
        parent_.heard().clear();
        Drag(c.from, c.to);
        EXPECT_EQ(Points(), c.points);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(GetFocus(), envelope_);
    }
    // While dragging, the status hears the point where it is.
    SetPoints({0, 100, 250, 50, 500, 0});
    Mouse(WM_LBUTTONDOWN, 117, 34);
    Mouse(WM_MOUSEMOVE, 60, 3);
    EXPECT_EQ(Reported(), (std::vector<int>{125, 100}));
    Mouse(WM_LBUTTONUP, 60, 3);
}

TEST_F(EnvelopeInput, ThePointerReportsTheHandleUnderItOrTheEnvelopeThere) {
    Mouse(WM_MOUSEMOVE, 118, 33); // within reach of the middle handle
    EXPECT_EQ(Reported(), (std::vector<int>{250, 50}));
    Mouse(WM_MOUSEMOVE, 60, 60); // position 125: half way from 100 % to 50 %
    EXPECT_EQ(Reported(), (std::vector<int>{125, 75}));
    Mouse(WM_MOUSEMOVE, 174, 10); // position 375: half way from 50 % to 0 %
    EXPECT_EQ(Reported(), (std::vector<int>{375, 25}));
    EXPECT_EQ(Points(), (std::vector<int32_t>{0, 100, 250, 50, 500, 0}));
}

TEST_F(EnvelopeInput, DoubleClicksAddAndRemovePoints) {
    // On the line at position 375 (x 174): a point there, at the pointer's level.
    Mouse(WM_LBUTTONDOWN, 174, 50);
    Mouse(WM_LBUTTONUP, 174, 50);
    Mouse(WM_LBUTTONDBLCLK, 174, 50);
    Mouse(WM_LBUTTONUP, 174, 50);
    EXPECT_EQ(Points(), (std::vector<int32_t>{0, 100, 250, 50, 375, 25, 500, 0}));
    EXPECT_EQ(Reported(), (std::vector<int>{375, 25}));
    // The new point is selected: the keys move it.
    Key(VK_UP);
    EXPECT_EQ(Points(), (std::vector<int32_t>{0, 100, 250, 50, 375, 26, 500, 0}));
    // On its handle again: gone. On the first or last: they stay.
    Mouse(WM_LBUTTONDBLCLK, 174, 50);
    EXPECT_EQ(Points(), (std::vector<int32_t>{0, 100, 250, 50, 500, 0}));
    Mouse(WM_LBUTTONDBLCLK, 3, 3);
    Mouse(WM_LBUTTONDBLCLK, 231, 66);
    EXPECT_EQ(Points(), (std::vector<int32_t>{0, 100, 250, 50, 500, 0}));
    // Up to the 8 points allowed, and no more.
    for (int x : {20, 40, 60, 80, 140, 160, 180}) {
        Mouse(WM_LBUTTONDBLCLK, x, 40);
    }
    EXPECT_EQ(Points().size(), 16u);
    const std::vector<int32_t> full = Points();
    for (size_t i = 2; i < full.size(); i += 2) {
        EXPECT_LE(full[i - 2], full[i]) << "positions in order";
    }
}

TEST_F(EnvelopeInput, TheKeysSelectMoveAndDeletePoints) {
    struct Step {
        WPARAM key;
        SHORT shift;
        std::vector<int32_t> points;
        std::vector<int> reported; // the selected point
    };
    const Step steps[] = {
        {VK_LEFT, 0, {0, 100, 250, 50, 500, 0}, {}}, // nothing selected yet
        {VK_HOME, 0, {0, 100, 250, 50, 500, 0}, {0, 100}},
        {VK_DOWN, 0, {0, 99, 250, 50, 500, 0}, {0, 99}},
        {VK_RIGHT, 0, {0, 99, 250, 50, 500, 0}, {0, 99}}, // the first keeps its position
        {VK_NEXT, 0, {0, 99, 250, 50, 500, 0}, {250, 50}},
        {VK_LEFT, -128, {0, 99, 240, 50, 500, 0}, {240, 50}},
        {VK_UP, -128, {0, 99, 240, 60, 500, 0}, {240, 60}},
        {VK_RIGHT, 0, {0, 99, 241, 60, 500, 0}, {241, 60}},
        {VK_END, 0, {0, 99, 241, 60, 500, 0}, {500, 0}},
        {VK_DELETE, 0, {0, 99, 241, 60, 500, 0}, {500, 0}}, // the last stays
        {VK_PRIOR, 0, {0, 99, 241, 60, 500, 0}, {241, 60}},
        {VK_DELETE, 0, {0, 99, 500, 0}, {0, 99}},
        {VK_DELETE, 0, {0, 99, 500, 0}, {0, 99}}, // never below two
    };
    EXPECT_EQ(SendMessageA(envelope_, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    for (const Step& step : steps) {
        SCOPED_TRACE("key " + std::to_string(step.key));
        parent_.heard().clear();
        Win32SetKeyState(VK_SHIFT, step.shift);
        Key(step.key);
        EXPECT_EQ(Points(), step.points);
        EXPECT_EQ(Reported(), step.reported);
    }
    // A new envelope (another operator) has nothing selected.
    SetPoints({0, 0, 100, 100, 500, 0});
    parent_.heard().clear();
    Key(VK_UP);
    EXPECT_EQ(Points(), (std::vector<int32_t>{0, 0, 100, 100, 500, 0}));
}

} // namespace
