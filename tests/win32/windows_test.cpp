/*
 * Pins down window behaviour: creation and destruction, classes, window longs, text, state, focus
 * and ownership. Most windows are of the Recorder class, so a test clears the shared log, makes
 * its calls and compares the messages that were added. Creation that must be refused uses a class
 * of its own, steered by the global probe. The log, the probe, the registered classes and the
 * focus outlive a test, so tests reset what they read and destroy the windows they make.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/win32/window_recorder.h"

#include <utility>
#include <vector>

namespace {

using Step = std::pair<HWND, UINT>;

// Unlike MessagesOf, this keeps the window with the message, so the order between several windows
// can be compared. Steps come out in log order, whatever the order of the kinds.
std::vector<Step> StepsAmong(std::initializer_list<UINT> kinds) {
    std::vector<Step> steps;
    for (const RecordedMessage& m : RecordedMessages()) {
        for (UINT kind : kinds) {
            if (m.message == kind) {
                steps.push_back({m.window, m.message});
            }
        }
    }
    return steps;
}

TEST(WindowTree, CreationAndDestructionSendTheirMessagesInOrder) {
    RecordedMessages().clear();
    HWND parent = CreateRecorder(nullptr, WS_OVERLAPPED | WS_VISIBLE, 0, {10, 10, 210, 110});
    HWND child = CreateRecorder(parent, WS_CHILD | WS_VISIBLE, 5, {0, 0, 50, 50});
    HWND grandchild = CreateRecorder(child, WS_CHILD, 6, {0, 0, 10, 10});
    ASSERT_NE(grandchild, nullptr);
    // WM_SHOWWINDOW ends this list because the parent is created with WS_VISIBLE; the grandchild
    // is created without it and must not get one.
    EXPECT_EQ(MessagesOf(parent),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    EXPECT_EQ(MessagesOf(grandchild),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
    EXPECT_EQ(GetParent(grandchild), child);
    EXPECT_EQ(GetDlgCtrlID(child), 5);

    // Drops the creation messages, so the log holds just what the destruction sends.
    RecordedMessages().clear();
    EXPECT_TRUE(DestroyWindow(parent));
    // WM_DESTROY goes from the parent down and WM_NCDESTROY from the innermost window up, so a
    // parent still exists while its children are taken apart.
    EXPECT_EQ(StepsAmong({WM_DESTROY, WM_NCDESTROY}), (std::vector<Step>{{parent, WM_DESTROY},
                                                                         {child, WM_DESTROY},
                                                                         {grandchild, WM_DESTROY},
                                                                         {grandchild, WM_NCDESTROY},
                                                                         {child, WM_NCDESTROY},
                                                                         {parent, WM_NCDESTROY}}));
    for (HWND gone : {parent, child, grandchild}) {
        EXPECT_FALSE(IsWindow(gone));
        // Clears the thread's last error, so a value left by an earlier call can't satisfy the
        // check below.
        SetLastError(0);
        EXPECT_EQ(SendMessageA(gone, WM_GETTEXTLENGTH, 0, 0), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    }
    EXPECT_FALSE(DestroyWindow(parent));
    // Made after the whole tree is gone, when a reused handle could show up. A new window under an
    // old handle would make stale handles look alive.
    HWND next = CreateRecorder(nullptr, WS_OVERLAPPED, 0, {0, 0, 10, 10});
    EXPECT_NE(next, parent) << "handles are not reused";
    EXPECT_NE(next, child);
    DestroyWindow(next);
}

// A class whose creation can be refused at either step, and which keeps what
// WM_CREATE saw.
struct CreationProbe {
    // With these defaults creation succeeds. A test assigns a fresh CreationProbe before creating
    // a window, then changes the one result it wants refused.
    BOOL ncCreateResult = TRUE;
    LRESULT createResult = 0;
    CREATESTRUCTA seen{};
    std::string seenName;
    std::string textAtCreate;
};
// Global because the window procedure has to reach it before any data could be attached to the
// window.
CreationProbe probe;

LRESULT CALLBACK ProbeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    RecordedMessages().push_back({window, message, wParam, lParam});
    if (message == WM_NCCREATE && !probe.ncCreateResult) {
        // Returns before the default procedure runs, so the refusal is the probe's own answer.
        return FALSE;
    }
    if (message == WM_CREATE) {
        // Copied because the structure is lent just for the length of the message. The copy still
        // holds the caller's name pointer, so the text itself is saved separately as a string.
        probe.seen = *reinterpret_cast<CREATESTRUCTA*>(lParam);
        probe.seenName = probe.seen.lpszName;
        char text[32];
        // Sends WM_GETTEXT back into this same procedure while WM_CREATE is still being handled,
        // which puts an extra entry in the log.
        GetWindowTextA(window, text, sizeof text);
        probe.textAtCreate = text;
        return probe.createResult;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(WindowTree, RefusedCreationLeavesNoWindow) {
    WNDCLASSA description{};
    description.lpfnWndProc = ProbeProcedure;
    description.lpszClassName = "Probe";
    description.hInstance = reinterpret_cast<HINSTANCE>(0x5000);
    ASSERT_NE(RegisterClassA(&description), 0);
    const HINSTANCE instance = description.hInstance;
    int parameter = 0;

    probe = CreationProbe{};
    // The class was registered as "Probe"; asking for "probe" also covers the lookup without case.
    // The distinct numbers for position and size would expose swapped fields in the structure
    // WM_CREATE receives.
    HWND made = CreateWindowExA(0x200, "probe", "Title", WS_POPUP, 1, 2, 30, 40, nullptr,
                                reinterpret_cast<HMENU>(0x77), instance, &parameter);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(probe.seen.lpCreateParams, &parameter);
    EXPECT_EQ(probe.seen.hInstance, instance);
    // For a window that is not a child this argument is a menu handle, so it must come back
    // unchanged here and from GetMenu.
    EXPECT_EQ(probe.seen.hMenu, reinterpret_cast<HMENU>(0x77));
    EXPECT_EQ(probe.seen.x, 1);
    EXPECT_EQ(probe.seen.y, 2);
    EXPECT_EQ(probe.seen.cx, 30);
    EXPECT_EQ(probe.seen.cy, 40);
    EXPECT_EQ(probe.seen.dwExStyle, 0x200u);
    EXPECT_EQ(probe.seenName, "Title");
    EXPECT_EQ(probe.textAtCreate, "Title") << "WM_NCCREATE's default sets the text";
    EXPECT_EQ(GetMenu(made), reinterpret_cast<HMENU>(0x77));
    DestroyWindow(made);

    // Pass 0 answers FALSE to WM_NCCREATE; pass 1 lets that through and answers -1 to WM_CREATE.
    // Either way CreateWindowExA must return null.
    for (int refusal = 0; refusal < 2; ++refusal) {
        probe = CreationProbe{};
        probe.ncCreateResult = refusal == 0 ? FALSE : TRUE;
        probe.createResult = refusal == 1 ? -1 : 0;
        RecordedMessages().clear();
        EXPECT_EQ(CreateWindowExA(0, "Probe", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance,
                                  nullptr),
                  nullptr);
        std::vector<UINT> messages;
        for (const RecordedMessage& m : RecordedMessages()) {
            if (m.message != WM_GETTEXT) { // the probe reads its text at WM_CREATE
                messages.push_back(m.message);
            }
            // Creation has already failed here, so the handle seen in each logged message must be
            // dead.
            EXPECT_FALSE(IsWindow(m.window));
        }
        // A window refused at WM_NCCREATE never got WM_CREATE, so it gets no WM_DESTROY either;
        // WM_NCDESTROY comes in both cases.
        const std::vector<UINT> refusedAtNcCreate{WM_NCCREATE, WM_NCDESTROY};
        const std::vector<UINT> refusedAtCreate{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY};
        EXPECT_EQ(messages, refusal == 0 ? refusedAtNcCreate : refusedAtCreate);
    }
    // Unregistering fails while a window of the class exists, so success shows that neither
    // refusal left one behind.
    EXPECT_TRUE(UnregisterClassA("PROBE", instance)) << "no window of the class is left";
}

TEST(WindowClasses, LocalClassesBelongToTheirInstanceAndNamesIgnoreCase) {
    const HINSTANCE mine = reinterpret_cast<HINSTANCE>(0x6000);
    const HINSTANCE other = reinterpret_cast<HINSTANCE>(0x7000);
    WNDCLASSA description{};
    description.lpfnWndProc = DefWindowProcA;
    description.lpszClassName = "LocalThing";
    description.hInstance = mine;
    ASSERT_NE(RegisterClassA(&description), 0);
    // The same name for the same instance is taken, and the second attempt must leave the first
    // registration usable for the window created next.
    EXPECT_EQ(RegisterClassA(&description), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    HWND local =
        CreateWindowExA(0, "LOCALTHING", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, mine, nullptr);
    ASSERT_NE(local, nullptr);
    // The name is right but the instance is not, so a local class must not be found.
    EXPECT_EQ(CreateWindowExA(0, "LocalThing", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, other,
                              nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    // Registers the global class here, since the test may run before any other has created a
    // recorder.
    RecorderClass();
    HWND global =
        CreateWindowExA(0, "recorder", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, other, nullptr);
    EXPECT_NE(global, nullptr) << "a CS_GLOBALCLASS class serves every instance";

    char name[32];
    // The result counts characters without the terminator: 10 for "LocalThing". A buffer of 6
    // bytes takes five of them and the terminator, giving "Local".
    EXPECT_EQ(GetClassNameA(local, name, sizeof name), 10);
    EXPECT_STREQ(name, "LocalThing");
    EXPECT_EQ(GetClassNameA(local, name, 6), 5);
    EXPECT_STREQ(name, "Local");
    const struct {
        const char* asked;
        const char* registered;
    } predefined[] = {
        {"edit", "Edit"}, {"BUTTON", "Button"}, {"combobox", "ComboBox"}, {"Static", "Static"}};
    // The name that comes back must be the registered spelling, not the one asked for: "edit"
    // gives "Edit".
    for (const auto& p : predefined) {
        HWND control =
            CreateWindowExA(0, p.asked, "", WS_CHILD, 0, 0, 1, 1, local, nullptr, other, nullptr);
        ASSERT_NE(control, nullptr) << p.asked;
        GetClassNameA(control, name, sizeof name);
        EXPECT_STREQ(name, p.registered);
    }

    // The order matters: with its window alive the class can't go, after that the wrong instance
    // still can't remove it, and then its own instance can.
    EXPECT_FALSE(UnregisterClassA("LocalThing", mine));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    DestroyWindow(local);
    DestroyWindow(global);
    EXPECT_FALSE(UnregisterClassA("LocalThing", other));
    EXPECT_TRUE(UnregisterClassA("LocalThing", mine));
    EXPECT_EQ(
        CreateWindowExA(0, "edit", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr)
        << "a child needs a parent";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
}

// Answers WM_USER itself and, unlike the recorder's procedure, logs nothing. An entry in the log
// while it is installed therefore means the original procedure was called.
LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) {
        return 99;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(WindowLongs, ReachTheProcedureFieldsAndExtraBytes) {
    HWND window = CreateRecorder(nullptr, WS_POPUP, 0, {0, 0, 10, 10});
    // Kept so that the replaced procedure can still be called; the swap below must return this
    // same value.
    const LONG_PTR original = GetWindowLongPtrA(window, GWLP_WNDPROC);
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)),
              original);
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 99);
    RecordedMessages().clear();
    // Calls the recorder's procedure directly, past the installed one, so exactly this message
    // must appear in the log.
    CallWindowProcA(reinterpret_cast<WNDPROC>(original), window, WM_USER + 1, 0, 0);
    EXPECT_EQ(MessagesOf(window), std::vector<UINT>{WM_USER + 1});

    // The setters return the previous value, which is 0 for the user data of a new window and for
    // the id this one was created with.
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 0x1234), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 0x1234);
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_ID, 42), 0);
    EXPECT_EQ(GetWindowLongA(window, GWLP_ID), 42);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), static_cast<DWORD>(WS_POPUP));

    // Sixteen extra bytes: 32-bit fields at 0..12, pointer-sized ones at 0..8.
    EXPECT_EQ(SetWindowLongA(window, 12, -7), 0);
    EXPECT_EQ(GetWindowLongA(window, 12), -7);
    // The pointer-sized -1 fills bytes 0 to 7, so the 32-bit field at 4 reads -1 too. Clearing
    // that field leaves the low half set, hence 0x00000000FFFFFFFF.
    EXPECT_EQ(SetWindowLongPtrA(window, 0, -1), 0);
    EXPECT_EQ(GetWindowLongA(window, 4), -1);
    EXPECT_EQ(SetWindowLongA(window, 4, 0), -1);
    EXPECT_EQ(GetWindowLongPtrA(window, 0), 0x00000000FFFFFFFF) << "the Long form writes 32 bits";
    // The flag picks the pointer-sized read. A field must fit whole: 13 + 4 and 9 + 8 both end at
    // 17, past the 16 extra bytes. 16 starts beyond them, and -100 names no field.
    for (const auto& bad :
         {std::pair<int, bool>{13, false}, {9, true}, {16, false}, {-100, false}}) {
        // Zero is also a valid field value, so the last error is what tells a bad index apart; it
        // is cleared first for each one.
        SetLastError(0);
        const LONG_PTR value =
            bad.second ? GetWindowLongPtrA(window, bad.first) : GetWindowLongA(window, bad.first);
        EXPECT_EQ(value, 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX)) << bad.first;
    }
    DestroyWindow(window);
}

TEST(WindowText, GoesThroughTheWindowMessagesAndTruncates) {
    HWND window = CreateWindowExA(0, RecorderClass(), "Created", WS_POPUP, 0, 0, 1, 1, nullptr,
                                  nullptr, nullptr, nullptr);
    char buffer[16];
    // Lengths exclude the terminator, but the buffer size includes it: 6 bytes hold "Hello" and
    // return 5, and 1 byte holds the terminator alone and returns 0.
    EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Created");
    EXPECT_TRUE(SetWindowTextA(window, "Hello, world"));
    EXPECT_EQ(GetWindowTextLengthA(window), 12);
    EXPECT_EQ(GetWindowTextA(window, buffer, 6), 5);
    EXPECT_STREQ(buffer, "Hello");
    EXPECT_EQ(GetWindowTextA(window, buffer, 1), 0);
    EXPECT_STREQ(buffer, "");
    // A null text is accepted and means an empty one.
    EXPECT_TRUE(SetWindowTextA(window, nullptr));
    EXPECT_EQ(GetWindowTextLengthA(window), 0);
    RecordedMessages().clear();
    GetWindowTextA(window, buffer, sizeof buffer);
    SetWindowTextA(window, "x");
    // Reading and setting the text must each reach the window's procedure as one message, so a
    // class can supply or refuse its own text.
    EXPECT_EQ(MessagesOf(window), (std::vector<UINT>{WM_GETTEXT, WM_SETTEXT}));
    DestroyWindow(window);
    EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(WindowState, EnableShowAndFocusReportThePreviousStateAndNotify) {
    HWND parent = CreateRecorder(nullptr, WS_POPUP, 0, {0, 0, 100, 100});
    HWND first = CreateRecorder(parent, WS_CHILD | WS_VISIBLE, 1, {0, 0, 10, 10});
    HWND second = CreateRecorder(parent, WS_CHILD | WS_VISIBLE, 2, {0, 0, 10, 10});
    // The child has WS_VISIBLE itself, but counts as visible once its parent is shown too.
    EXPECT_FALSE(IsWindowVisible(first)) << "the parent is hidden";
    // ShowWindow returns whether the window was visible before: no on this call, yes on the repeat
    // below.
    EXPECT_FALSE(ShowWindow(parent, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_TRUE(ShowWindow(parent, SW_SHOW));

    RecordedMessages().clear();
    // EnableWindow returns whether the window was disabled before, not whether the call worked.
    EXPECT_FALSE(EnableWindow(first, FALSE)) << "was enabled";
    EXPECT_TRUE(EnableWindow(first, FALSE)) << "was disabled";
    EXPECT_FALSE(IsWindowEnabled(first));
    EXPECT_NE(GetWindowLongA(first, GWL_STYLE) & WS_DISABLED, 0);
    EXPECT_TRUE(EnableWindow(first, TRUE));
    // Three calls but two messages: disabling an already disabled window changes nothing and sends
    // none.
    EXPECT_EQ(MessagesOf(first), (std::vector<UINT>{WM_ENABLE, WM_ENABLE})) << "only on changes";

    RecordedMessages().clear();
    // Drops any focus first, so the next call has no previous window to return.
    SetFocus(nullptr);
    EXPECT_EQ(SetFocus(first), nullptr);
    EXPECT_EQ(SetFocus(second), first);
    EXPECT_EQ(GetFocus(), second);
    // The three are WM_SETFOCUS for the first window, then WM_KILLFOCUS for it and WM_SETFOCUS for
    // the second. Each of the last two names the other window in wParam. The assertion stops the
    // test before a shorter log is indexed.
    ASSERT_EQ(RecordedMessages().size(), 3u);
    EXPECT_EQ(RecordedMessages()[1].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(RecordedMessages()[1].wParam, reinterpret_cast<WPARAM>(second));
    EXPECT_EQ(RecordedMessages()[2].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(RecordedMessages()[2].wParam, reinterpret_cast<WPARAM>(first));
    EnableWindow(second, FALSE);
    EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
    // Gives the focus back to a live window, so that its loss below is due to the destruction.
    SetFocus(first);
    DestroyWindow(first);
    EXPECT_EQ(GetFocus(), nullptr) << "and so does a destroyed one";
    DestroyWindow(parent);
}

// The child is passed as the parent of both windows, but an owner must be top-level, so ownership
// climbs from the child to the frame.
TEST(WindowTree, PopUpsAreOwnedByTheTopLevelWindowAndGoWithIt) {
    HWND frame = CreateRecorder(nullptr, WS_OVERLAPPED, 0, {0, 0, 100, 100});
    HWND inner = CreateRecorder(frame, WS_CHILD, 1, {0, 0, 10, 10});
    HWND popup = CreateRecorder(inner, WS_POPUP, 0, {0, 0, 10, 10});
    HWND overlapped = CreateRecorder(inner, WS_OVERLAPPED, 0, {0, 0, 10, 10});
    EXPECT_EQ(GetParent(popup), frame);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), frame);
    EXPECT_EQ(GetParent(overlapped), nullptr) << "GetParent gives the owner of pop-ups only";
    EXPECT_EQ(GetWindow(overlapped, GW_OWNER), frame);
    // A child keeps its id, here 1, where other windows keep a menu handle; GetMenu must not
    // return that id.
    EXPECT_EQ(GetMenu(inner), nullptr) << "a child has no menu";
    // The pop-up and the overlapped window are owned, not children, yet must be destroyed along
    // with their owner.
    DestroyWindow(frame);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_FALSE(IsWindow(overlapped));
}

} // namespace
