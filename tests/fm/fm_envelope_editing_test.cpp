// An operator's envelope edited by hand in the FM dialog's editor (a drag, a
// point added and one removed, the keys), then another operator selected and
// the patch read as OK reads it: the edited operator holds exactly the points
// the editor showed, and the other operators are as they were.
#include "fm/fm_dialog_harness.h"

#include "standin/controls/custom_controls.h"
#include "tools/fm/fm_presets.h"
#include "win32/native.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using fm_tests::Click;
using fm_tests::Inspect;
using fm_tests::Load;

// The editor's layout: positions 0..500 across and levels 0..100 up its
// client area, 3 pixels in from every side.
LPARAM PixelOf(HWND envelope, LONG position, LONG level) {
    RECT client;
    GetClientRect(envelope, &client);
    const LONG across = client.right - 7;
    const LONG up = client.bottom - 7;
    const LONG x = 3 + (position * across + 250) / 500;
    const LONG y = 3 + up - (level * up + 50) / 100;
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

std::vector<int32_t> Shown(HWND envelope) {
    standin::EnvelopeInfo info;
    EXPECT_TRUE(standin::GetEnvelopeInfo(envelope, &info));
    return info.points;
}

std::vector<int32_t> PointsOf(const Operator& op) {
    std::vector<int32_t> points;
    for (uint32_t i = 0; i < op.pointCount; ++i) {
        points.push_back(op.points[i].position);
        points.push_back(op.points[i].gain);
    }
    return points;
}

TEST(FmEnvelopeEditing, EditsByMouseAndKeysAreThePatchsPointsAfterAnOperatorSwitch) {
    const FmPatch& bass = FmToolPresets[2].patch; // "FM bass": operator 1 has
    // (0, 0) (9, 98) (165, 78) (288, 23) (500, 0)
    ASSERT_EQ(PointsOf(bass.operators[0]),
              (std::vector<int32_t>{0, 0, 9, 98, 165, 78, 288, 23, 500, 0}));
    std::vector<int32_t> shown;
    const FmPatch read = fm_tests::ReadAfter(
        44100, {Load(2), Inspect([&](HWND dialog) {
                    HWND envelope = GetDlgItem(dialog, 110);
                    ASSERT_NE(envelope, nullptr);
                    // Point 3 dragged from (288, 23) towards (330, 60).
                    SendMessageA(envelope, WM_LBUTTONDOWN, MK_LBUTTON, PixelOf(envelope, 288, 23));
                    SendMessageA(envelope, WM_MOUSEMOVE, MK_LBUTTON, PixelOf(envelope, 310, 40));
                    SendMessageA(envelope, WM_MOUSEMOVE, MK_LBUTTON, PixelOf(envelope, 330, 60));
                    SendMessageA(envelope, WM_LBUTTONUP, 0, PixelOf(envelope, 330, 60));
                    // A point added at (420, 40), then (9, 98) removed.
                    SendMessageA(envelope, WM_LBUTTONDBLCLK, MK_LBUTTON,
                                 PixelOf(envelope, 420, 40));
                    SendMessageA(envelope, WM_LBUTTONDBLCLK, MK_LBUTTON, PixelOf(envelope, 9, 98));
                    // (165, 78) selected by the keys, moved 20 right and 1 up.
                    for (WPARAM key : {VK_HOME, VK_NEXT}) {
                        SendMessageA(envelope, WM_KEYDOWN, key, 1);
                    }
                    Win32SetKeyState(VK_SHIFT, -128);
                    SendMessageA(envelope, WM_KEYDOWN, VK_RIGHT, 1);
                    SendMessageA(envelope, WM_KEYDOWN, VK_RIGHT, 1);
                    Win32SetKeyState(VK_SHIFT, 0);
                    SendMessageA(envelope, WM_KEYDOWN, VK_UP, 1);
                    shown = Shown(envelope);
                }),
                Click(141)});
    // Mouse edits land within a pixel's worth of where they were aimed.
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(std::vector<int32_t>(shown.begin(), shown.begin() + 4),
              (std::vector<int32_t>{0, 0, 185, 79}));
    EXPECT_LE(std::abs(shown[4] - 330), 3);
    EXPECT_LE(std::abs(shown[5] - 60), 2);
    EXPECT_LE(std::abs(shown[6] - 420), 3);
    EXPECT_LE(std::abs(shown[7] - 40), 2);
    EXPECT_EQ(std::vector<int32_t>(shown.begin() + 8, shown.end()), (std::vector<int32_t>{500, 0}));

    EXPECT_EQ(PointsOf(read.operators[0]), shown);
    for (int k : {1, 2, 3}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(std::memcmp(&read.operators[k], &bass.operators[k], sizeof(Operator)), 0);
    }
}

} // namespace
