/*
 * Checks where windows lie, how points map between them, how siblings are ordered and which points
 * a rectangle holds. The fixture builds one captioned frame with a bordered child and a borderless
 * one, and the expected numbers follow from those three rectangles. Tests that move or resize a
 * window clear the recorded messages first, so that what they read afterwards comes from that one
 * call.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/win32/rect_printing.h"
#include "tests/win32/window_recorder.h"

#include <vector>

namespace {

class Geometry : public testing::Test {
  protected:
    void SetUp() override {
        // A captioned frame at (100, 50), 300 x 200: its client area starts
        // 1 pixel of border and 18 of caption in.
        frame = CreateRecorder(nullptr, WS_POPUP | WS_CAPTION, 0, {100, 50, 400, 250});
        child = CreateRecorder(frame, WS_CHILD | WS_BORDER, 1, {10, 20, 60, 50});
        plain = CreateRecorder(frame, WS_CHILD, 2, {70, 5, 90, 25});
    }
    // Destroying the frame takes its children with it, so they need no calls of their own.
    void TearDown() override { DestroyWindow(frame); }
    HWND frame = nullptr;
    HWND child = nullptr;
    HWND plain = nullptr;
};

TEST_F(Geometry, RectanglesAndClientAreasFollowTheFrameStyles) {
    RECT rect{};
    // Child rectangles are given relative to the frame's client area, which starts at (101, 69) on
    // the screen. The bordered child at (10, 20) therefore lands at (111, 89), and its 50 x 30
    // loses one pixel on each side to give 48 x 28. The frame keeps 300 - 2 by 200 - 2 - 18, that
    // is 298 x 180.
    const struct {
        HWND window;
        RECT screen;
        RECT client;
    } cases[] = {
        {frame, {100, 50, 400, 250}, {0, 0, 298, 180}},
        {child, {111, 89, 161, 119}, {0, 0, 48, 28}},
        {plain, {171, 74, 191, 94}, {0, 0, 20, 20}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(GetWindowRect(c.window, &rect));
        EXPECT_EQ(rect, c.screen);
        ASSERT_TRUE(GetClientRect(c.window, &rect));
        EXPECT_EQ(rect, c.client);
    }
    // The child's client origin lies one border pixel inside its window, at (112, 90). Taking off
    // the frame's client origin (101, 69) leaves (11, 21), the shift that the mapping test expects
    // too.
    POINT point{0, 0};
    ClientToScreen(child, &point);
    EXPECT_EQ(point.x, 112);
    EXPECT_EQ(point.y, 90);
    ScreenToClient(frame, &point);
    EXPECT_EQ(point.x, 11);
    EXPECT_EQ(point.y, 21);
}

TEST_F(Geometry, MapWindowPointsShiftsBetweenClientAreasAndReportsTheShift) {
    POINT points[2] = {{0, 0}, {5, 6}};
    const int shift = MapWindowPoints(child, frame, points, 2);
    // The shift comes packed in one value, horizontal in the low word and vertical in the high
    // word. Each word goes through SHORT because a shift can be negative, as the -112 further down
    // shows.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(shift)), 11);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(shift)), 21);
    EXPECT_EQ(points[1].x, 16);
    EXPECT_EQ(points[1].y, 27);

    RECT rect{};
    GetWindowRect(plain, &rect);
    // A null window means screen coordinates. The RECT is passed as its two corner points, hence
    // the count of 2.
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect, (RECT{70, 5, 90, 25})) << "the rectangle as the parent placed it";

    POINT point{0, 0};
    const int back = MapWindowPoints(nullptr, child, &point, 1);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(back)), -112);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(back)), -90);
    EXPECT_EQ(point.x, -112);
    point = {0, 0};
    MapWindowPoints(child, plain, &point, 1);
    EXPECT_EQ(point.x, 11 - 70);
    EXPECT_EQ(point.y, 21 - 5);
    // A handle that names no window makes the call report 0.
    EXPECT_EQ(MapWindowPoints(reinterpret_cast<HWND>(0x999), frame, &point, 1), 0);
}

// Walks from the parent's first child along the next-sibling links, so the result lists the
// children from the top of the order to the bottom.
std::vector<HWND> ChildOrder(HWND parent) {
    std::vector<HWND> order;
    for (HWND w = GetWindow(parent, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        order.push_back(w);
    }
    return order;
}

TEST_F(Geometry, SetWindowPosMovesSizesAndReordersChildren) {
    HWND third = CreateRecorder(frame, WS_CHILD, 3, {0, 0, 1, 1});
    EXPECT_EQ(ChildOrder(frame), (std::vector<HWND>{child, plain, third})) << "creation order";
    EXPECT_EQ(GetWindow(third, GW_HWNDPREV), plain);
    EXPECT_EQ(GetWindow(child, GW_HWNDPREV), nullptr);
    EXPECT_EQ(GetWindow(child, GW_HWNDLAST), third);

    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    // The rows build on each other: each starts from the order the row before left. Starting at
    // child, plain, third, putting third after child gives child, third, plain, and sending child
    // to the bottom then gives third, plain, child. The last row puts a window after itself, which
    // changes nothing.
    const struct {
        HWND window;
        HWND insertAfter;
        std::vector<HWND> order;
    } moves[] = {
        {third, child, {child, third, plain}},    {child, HWND_BOTTOM, {third, plain, child}},
        {plain, HWND_TOP, {plain, third, child}}, {plain, child, {third, child, plain}},
        {plain, plain, {third, child, plain}},
    };
    for (const auto& m : moves) {
        EXPECT_TRUE(SetWindowPos(m.window, m.insertAfter, 0, 0, 0, 0, keep));
        EXPECT_EQ(ChildOrder(frame), m.order);
    }
    SetWindowPos(third, HWND_BOTTOM, 0, 0, 0, 0, keep | SWP_NOZORDER);
    EXPECT_EQ(ChildOrder(frame).front(), third) << "SWP_NOZORDER keeps the order";

    RecordedMessages().clear();
    // SWP_NOSIZE makes the call ignore the 99 x 99, so the window stays 20 x 20 and ends at (50,
    // 60). With the size unchanged, WM_MOVE is the one message recorded, carrying the new
    // position.
    EXPECT_TRUE(SetWindowPos(plain, nullptr, 30, 40, 99, 99,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW));
    RECT rect{};
    GetWindowRect(plain, &rect);
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect, (RECT{30, 40, 50, 60}));
    EXPECT_NE(GetWindowLongA(plain, GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_EQ(MessagesOf(plain), std::vector<UINT>{WM_MOVE});
    ASSERT_EQ(RecordedMessages().size(), 1u);
    EXPECT_EQ(RecordedMessages()[0].lParam, MAKELPARAM(30, 40));

    RecordedMessages().clear();
    // The position repeats the current one, so WM_SIZE arrives without a WM_MOVE.
    EXPECT_TRUE(MoveWindow(plain, 30, 40, 5, 6, TRUE));
    GetClientRect(plain, &rect);
    EXPECT_EQ(rect, (RECT{0, 0, 5, 6}));
    EXPECT_EQ(MessagesOf(plain), std::vector<UINT>{WM_SIZE});
    EXPECT_EQ(RecordedMessages()[0].lParam, MAKELPARAM(5, 6));
}

// Right and bottom edges lie outside: in a rectangle ending at (30, 40), the point (29, 39) is the
// last one inside.
TEST(PtInRect, IncludesTheTopLeftEdgesOnly) {
    const RECT rect{10, 20, 30, 40};
    const struct {
        POINT point;
        BOOL inside;
    } cases[] = {{{10, 20}, TRUE}, {{29, 39}, TRUE},  {{30, 39}, FALSE}, {{29, 40}, FALSE},
                 {{9, 25}, FALSE}, {{15, 19}, FALSE}, {{20, 30}, TRUE}};
    for (const auto& c : cases) {
        EXPECT_EQ(PtInRect(&rect, c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}

} // namespace
