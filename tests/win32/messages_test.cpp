/*
 * Checks the message queue, timers, tick clock, key states and cursor position. The queue fixture
 * freezes the clock at 1000 and empties the queue, so message times and timer due moments are
 * exact and move when a test advances the clock. Posted messages and due timers both come out
 * through PeekMessageA, and DispatchMessageA then carries them to a window procedure or a timer
 * callback. The clock is shared by the tests, so those that fix it release it at the end.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/win32/window_recorder.h"
#include "win32/native.h"

namespace {

class MessageQueue : public testing::Test {
  protected:
    void SetUp() override {
        Win32FixTickCount(1000);
        first = CreateRecorder(nullptr, WS_POPUP, 0, {0, 0, 10, 10});
        firstChild = CreateRecorder(first, WS_CHILD, 3, {0, 0, 5, 5});
        second = CreateRecorder(nullptr, WS_POPUP, 0, {0, 0, 10, 10});
        // Creating windows may leave messages behind; dropping them lets each test count from an
        // empty queue.
        Drain();
    }
    void TearDown() override {
        // Some tests have destroyed the second window by now, so the results of these calls are
        // not checked.
        DestroyWindow(first);
        DestroyWindow(second);
        Drain();
        Win32ReleaseTickCount();
    }
    // Removes messages of any window and number until none is left; the messages themselves are
    // discarded.
    static void Drain() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    HWND first = nullptr;
    HWND firstChild = nullptr;
    HWND second = nullptr;
};

TEST_F(MessageQueue, PeekFiltersByWindowAndRangeAndKeepsPostingOrder) {
    ASSERT_TRUE(PostMessageA(second, WM_USER + 1, 11, 0));
    ASSERT_TRUE(PostMessageA(firstChild, WM_USER + 2, 22, 0));
    ASSERT_TRUE(PostMessageA(first, WM_USER + 3, 33, 0));
    ASSERT_TRUE(PostMessageA(nullptr, WM_USER + 4, 44, 0));
    EXPECT_FALSE(PostMessageA(reinterpret_cast<HWND>(0x4321), WM_USER, 0, 0));

    MSG message{};
    // The window filter takes the window and its children.
    ASSERT_TRUE(PeekMessageA(&message, first, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.hwnd, firstChild);
    EXPECT_EQ(message.wParam, 22u);
    EXPECT_EQ(message.time, 1000u);
    // The range from WM_USER + 3 to WM_USER + 3 skips the older message 22 and takes 33 out of the
    // middle of the queue.
    ASSERT_TRUE(PeekMessageA(&message, first, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(message.wParam, 33u);
    ASSERT_TRUE(PeekMessageA(&message, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, 44u) << "(HWND)-1 takes the messages without a window";
    // With 33 and 44 taken, 11 and 22 remain and come out in the order they were posted.
    const WPARAM expected[] = {11, 22};
    for (WPARAM value : expected) {
        ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(message.wParam, value);
    }
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, DispatchCallsTheProcedureAndDestroyedWindowsLoseTheirMessages) {
    PostMessageA(firstChild, WM_USER + 5, 1, 2);
    PostMessageA(second, WM_USER + 6, 0, 0);
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, first, 0, 0, PM_REMOVE));
    // Cleared so that the single record checked below can come only from the dispatch.
    RecordedMessages().clear();
    DispatchMessageA(&message);
    ASSERT_EQ(RecordedMessages().size(), 1u);
    EXPECT_EQ(RecordedMessages()[0].window, firstChild);
    EXPECT_EQ(RecordedMessages()[0].lParam, 2);

    // The message posted to this window above is still queued; destroying the window has to drop
    // it.
    DestroyWindow(second);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, TimersFireWhenTheClockReachesThemOnceEvenWhenLate) {
    EXPECT_EQ(SetTimer(first, 100, 750, nullptr), 100u);
    MSG message{};
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    // The timer was set at 1000 with a period of 750, so it is due at 1750. This step stops at
    // 1749, and the next one reaches it.
    Win32AdvanceTickCount(749);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    Win32AdvanceTickCount(1);
    // Looking with PM_NOREMOVE does not use up the timer: the same message is there for the
    // removing call that follows.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.hwnd, first);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(message.wParam, 100u);
    EXPECT_EQ(message.lParam, 0);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << "the next period starts now";

    Win32AdvanceTickCount(3000); // four periods late: one message
    EXPECT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));

    // Posted messages come before timers; filters apply to timers too.
    Win32AdvanceTickCount(750);
    PostMessageA(first, WM_USER, 0, 0);
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER));
    // A filter for another window, or for a range without WM_TIMER, passes over the due timer but
    // leaves it pending, so the last call can still take it.
    EXPECT_FALSE(PeekMessageA(&message, second, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_TRUE(PeekMessageA(&message, first, WM_TIMER, WM_TIMER, PM_REMOVE));

    // Setting the same id again restarts it; killing stops it.
    EXPECT_EQ(SetTimer(first, 100, 200, nullptr), 100u);
    // The timer is due at this point but its message has not been fetched. Killing it must also
    // keep that message from appearing.
    Win32AdvanceTickCount(200);
    EXPECT_TRUE(KillTimer(first, 100));
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(KillTimer(first, 100));
}

// A timer callback receives no pointer to data of the caller, so it leaves what it was given in
// these globals for the test to read.
UINT_PTR calledId = 0;
DWORD calledTime = 0;
void CALLBACK TimerCallback(HWND window, UINT message, UINT_PTR id, DWORD time) {
    // Timers set without a window hand a null window to their procedure.
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(message, static_cast<UINT>(WM_TIMER));
    calledId = id;
    calledTime = time;
}

TEST_F(MessageQueue, ThreadTimersCallTheirProcedureAcrossTheClockWrap) {
    // Starting 0x100 ticks before the wrap, a period of 0x1FF ends at 0x000000FF. A plain
    // comparison of due time with clock would see the small number as long past, and the timer
    // would fire at once.
    Win32FixTickCount(0xFFFFFF00u);
    const UINT_PTR id = SetTimer(nullptr, 0, 0x1FF, TimerCallback);
    ASSERT_NE(id, 0u);
    const UINT_PTR quick = SetTimer(nullptr, 0, 5, TimerCallback);
    EXPECT_NE(quick, id) << "a new id for each new thread timer";
    MSG message{};
    Win32AdvanceTickCount(9);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    Win32AdvanceTickCount(1); // the 5 ms timer runs at the 10 ms minimum
    ASSERT_TRUE(PeekMessageA(&message, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, quick);
    // Killed here, as it would otherwise fire again in the next advance and spoil the checks on
    // the first timer.
    EXPECT_TRUE(KillTimer(nullptr, quick));

    Win32AdvanceTickCount(0x1FF - 10 - 1); // 0x000000FE: one short of the first timer
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    Win32AdvanceTickCount(1);
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, id);
    // The message carries the procedure's address in lParam, and dispatching it calls that
    // procedure instead of a window's.
    EXPECT_EQ(message.lParam, reinterpret_cast<LPARAM>(&TimerCallback));
    DispatchMessageA(&message);
    EXPECT_EQ(calledId, id);
    EXPECT_EQ(calledTime, 0xFFu);
    KillTimer(nullptr, id);
}

TEST_F(MessageQueue, DestroyingAWindowKillsItsTimers) {
    SetTimer(second, 7, 10, nullptr);
    DestroyWindow(second);
    Win32AdvanceTickCount(100);
    MSG message{};
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    // A destroyed window cannot take a new timer, and SetTimer answers 0.
    EXPECT_EQ(SetTimer(second, 7, 10, nullptr), 0u);
}

TEST(TickCount, FixedClockAdvancesAndWraps) {
    Win32FixTickCount(0xFFFFFFFFu);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFFu);
    Win32AdvanceTickCount(2);
    EXPECT_EQ(GetTickCount(), 1u);
    // Goes back to the running clock before measuring. The unsigned difference b - a stays right
    // even if the clock wraps between the two readings.
    Win32ReleaseTickCount();
    const DWORD a = GetTickCount();
    const DWORD b = GetTickCount();
    EXPECT_LE(b - a, 1000u) << "the running clock moves forward";
}

TEST(KeyboardAndCursor, KeepWhatTheyAreSet) {
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    // The high bit marks a key as held. As a SHORT, 0x8000 is -32768, so a held key reads as
    // negative.
    Win32SetKeyState(VK_SHIFT, static_cast<SHORT>(0x8000));
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    // Key state outlives the test, so it is put back to released.
    Win32SetKeyState(VK_SHIFT, 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    POINT point{};
    // A negative coordinate is kept as given, not clamped to the screen.
    EXPECT_TRUE(SetCursorPos(-5, 700));
    EXPECT_TRUE(GetCursorPos(&point));
    EXPECT_EQ(point.x, -5);
    EXPECT_EQ(point.y, 700);
}

} // namespace
