/*
 * Checks how dialogs are built from templates, how a dialog procedure's answers become SendMessage
 * results, and how the item helpers and keyboard handling behave. The fixture registers a custom
 * control class, resets the shared dialogLog and makes an owner frame; Create then builds a dialog
 * from the test resources with TestDialogProcedure, which logs what it receives. TemplateWriter
 * composes templates in memory for the cases where a control cannot be created. The keyboard test
 * has its own procedure and a message pump, because its keys travel through the message queue.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/win32/rect_printing.h"
#include "tests/win32/test_resources.h"
#include "tests/win32/window_recorder.h"
#include "win32/native.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Private messages start at WM_USER + 0x200, clear of the low WM_USER values that dialogs use
// themselves, such as DM_GETDEFID.
constexpr UINT kAnswer = WM_USER + 0x200;    // sets DWLP_MSGRESULT 1234, TRUE
constexpr UINT kNoResult = WM_USER + 0x201;  // TRUE without a result
constexpr UINT kUnhandled = WM_USER + 0x202; // sets a result but returns FALSE
constexpr UINT kNegative = WM_USER + 0x203;  // SetWindowLongA(DWLP_MSGRESULT, -5), TRUE
constexpr UINT kWmCtlColorStatic = 0x0138;   // answered with the procedure's own result

struct DialogLog {
    std::vector<UINT> messages;
    // The wParam of WM_INITDIALOG: the handle of the control that is about to get the focus.
    WPARAM initFocus = 0;
    bool destroyed = false;
};
// Global because messages such as WM_SETFONT arrive before WM_INITDIALOG delivers the creation
// parameter; a log reached through that parameter would miss them.
DialogLog dialogLog;

// Returning TRUE means "handled", and the sender then gets the value stored in DWLP_MSGRESULT;
// FALSE hands the message to the default dialog processing. Each message is logged before the
// switch, so unhandled ones are recorded too.
INT_PTR CALLBACK TestDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    dialogLog.messages.push_back(message);
    switch (message) {
    case WM_INITDIALOG:
        dialogLog.initFocus = wParam;
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        // TRUE lets the system set the focus to the control named in wParam; FALSE would leave the
        // focus to the procedure.
        return TRUE;
    case kAnswer:
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1234);
        return TRUE;
    case kNoResult:
        return TRUE;
    case kUnhandled:
        // Must not reach the sender: with FALSE returned, the stored 77 is ignored and the default
        // result counts.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 77);
        return FALSE;
    case kNegative:
        // Stored through the 32-bit call, yet the sender expects a full-width -5, so the sign has
        // to survive the widening.
        SetWindowLongA(dialog, DWLP_MSGRESULT, -5);
        return TRUE;
    case kWmCtlColorStatic:
        return 0x55;
    case WM_DESTROY:
        dialogLog.destroyed = true;
        return FALSE;
    default:
        return FALSE;
    }
}

// The static local registers the class on the first call only, since a second registration under
// the same name would fail. Later calls just check the stored atom again.
void RegisterTestControl() {
    static const ATOM atom = [] {
        WNDCLASSA description{};
        // A global class is found whatever instance a dialog is created with; without this style
        // the template's module would have to match the class's own.
        description.style = CS_GLOBALCLASS;
        description.lpfnWndProc = DefWindowProcA;
        description.lpszClassName = "CvTestControl";
        return RegisterClassA(&description);
    }();
    ASSERT_NE(atom, 0);
}

RECT RectInParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // Converts from screen to parent client coordinates. The count is 2 because a RECT is passed
    // as two points, top left and bottom right.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

class Dialogs : public testing::Test {
  protected:
    void SetUp() override {
        RegisterTestControl();
        // The log is a global that outlives each test, so messages of an earlier dialog have to be
        // dropped.
        dialogLog = DialogLog{};
        // A captioned frame: its client area starts at (41, 49) on the screen.
        frame =
            CreateRecorder(nullptr, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, {40, 30, 540, 430});
    }
    // Owned pop-ups and child dialogs are destroyed along with the frame, so a test that stops
    // early leaves no dialog behind.
    void TearDown() override { DestroyWindow(frame); }
    // The parameter arrives as the lParam of WM_INITDIALOG, where TestDialogProcedure stores it in
    // DWLP_USER. The dialog is modeless, so the call returns at once, with null on failure.
    HWND Create(int id, LPARAM parameter = 0) {
        return CreateDialogParamA(TestResourceModule(), MAKEINTRESOURCEA(id), frame,
                                  TestDialogProcedure, parameter);
    }
    HWND frame = nullptr;
};

TEST_F(Dialogs, ExtendedTemplateMakesTheControlsWithIdsClassesAndPixelRectangles) {
    HWND dialog = Create(200, 0xABC);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ClassOf(dialog), "#32770");
    char caption[32];
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Extended");
    EXPECT_EQ(GetParent(dialog), frame) << "a pop-up dialog is owned by the frame";
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)), 0x00010000u);

    // 10, 20, 120 x 80 dialog units from the frame's client area; the size is
    // the client area's, inside 1 pixel of border and 18 of caption.
    RECT rect{};
    GetWindowRect(dialog, &rect);
    // A horizontal unit is 6/4 pixel and a vertical one 13/8: 10 gives 15, 20 gives 32.5 and so
    // 33, and 120 x 80 gives 180 x 130. The borders add 2 each way and the caption 18, hence 182 x
    // 150.
    EXPECT_EQ(rect, (RECT{41 + 15, 49 + 33, 41 + 15 + 182, 49 + 33 + 150}));
    GetClientRect(dialog, &rect);
    EXPECT_EQ(rect, (RECT{0, 0, 180, 130}));

    const struct {
        int id;
        const char* windowClass;
        RECT rect;
        DWORD style;
        const char* text;
    } controls[] = {
        {100, "Edit", {6, 10, 66, 30}, 0x50810088, ""},
        {140, "Button", {6, 39, 32, 54}, 0x50030009, "&One"},
        {141, "Button", {36, 39, 62, 54}, 0x50000009, "&Two"},
        {142, "Button", {66, 39, 92, 54}, 0x50000009, "Thr&ee"},
        {150, "Button", {96, 39, 141, 54}, 0x50030009, "&Other"},
        {107, "ComboBox", {6, 65, 96, 130}, 0x50210003, ""},
        {-1, "Static", {105, 65, 165, 78}, 0x50020000, "Label"},
        {101, "CvTestControl", {68, 10, 79, 30}, 0x50004013, ""},
    };
    // The rows are in sibling order, starting at the first child. A missing, extra or misplaced
    // control therefore breaks the walk, and the null check after the loop catches leftovers.
    HWND control = GetWindow(dialog, GW_CHILD);
    for (const auto& c : controls) {
        ASSERT_NE(control, nullptr) << "missing control " << c.id;
        EXPECT_EQ(GetDlgCtrlID(control), c.id);
        EXPECT_EQ(GetDlgItem(dialog, c.id), control);
        EXPECT_EQ(ClassOf(control), c.windowClass) << c.id;
        EXPECT_EQ(RectInParent(control), c.rect) << c.id;
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)), c.style) << c.id;
        char text[32];
        GetWindowTextA(control, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.id;
        control = GetWindow(control, GW_HWNDNEXT);
    }
    EXPECT_EQ(control, nullptr);
    // WS_EX_NOPARENTNOTIFY keeps the edit from sending WM_PARENTNOTIFY to the dialog when it is
    // created or destroyed.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(GetDlgItem(dialog, 100), GWL_EXSTYLE)),
              0x200u | WS_EX_NOPARENTNOTIFY);

    // The font goes to the dialog before WM_INITDIALOG, which gets the first
    // tab stop (the edit) and the parameter; TRUE gives that control the focus.
    ASSERT_GE(dialogLog.messages.size(), 2u);
    std::vector<UINT> early;
    // Other messages may come in between, so only the relative order of these two is compared.
    for (UINT m : dialogLog.messages) {
        if (m == WM_SETFONT || m == WM_INITDIALOG) {
            early.push_back(m);
        }
    }
    EXPECT_EQ(early, (std::vector<UINT>{WM_SETFONT, WM_INITDIALOG}));
    EXPECT_EQ(dialogLog.initFocus, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 100)));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 100));
    EXPECT_EQ(GetWindowLongPtrA(dialog, DWLP_USER), 0xABC);
    EXPECT_NE(SendMessageA(dialog, WM_GETFONT, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessageA(dialog, 100, WM_GETFONT, 0, 0),
              SendMessageA(dialog, WM_GETFONT, 0, 0));

    RECT units{4, 6, 44, 18};
    EXPECT_TRUE(MapDialogRect(dialog, &units));
    // Top 6 gives 9.75, so 10, and bottom 18 gives 29.25, so 29. Converting top and height apart
    // would make it 10 + 20 = 30, as in the edit's rectangle above.
    EXPECT_EQ(units, (RECT{6, 10, 66, 29})) << "each edge converts on its own";
    DestroyWindow(dialog);
}

TEST_F(Dialogs, SendMessageReturnsTheMessageResultOfHandledMessages) {
    HWND dialog = Create(200);
    ASSERT_NE(dialog, nullptr);
    // The order matters: kNoResult directly after kAnswer must give 0, which shows that a result
    // of 1234 does not linger into the next message.
    const struct {
        UINT message;
        LRESULT expected;
    } cases[] = {
        {kAnswer, 1234}, {kNoResult, 0},       {kAnswer, 1234},
        {kUnhandled, 0}, {kNegative, -5},      {kWmCtlColorStatic, 0x55},
        {kNoResult, 0},  {WM_USER + 0x300, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SendMessageA(dialog, c.message, 0, 0), c.expected) << std::hex << c.message;
    }
    EXPECT_EQ(GetWindowLongPtrA(dialog, DWLP_DLGPROC),
              reinterpret_cast<LONG_PTR>(&TestDialogProcedure));
    DestroyWindow(dialog);
}

TEST_F(Dialogs, EndDialogMarksAndHidesAndDestroyWindowReachesTheProcedure) {
    HWND dialog = Create(200);
    ASSERT_NE(dialog, nullptr);
    HWND edit = GetDlgItem(dialog, 100);
    INT_PTR result = 0;
    EXPECT_FALSE(Win32DialogEnded(dialog, &result));
    // EndDialog only records the result and hides the window. The handle stays valid until
    // DestroyWindow, after which Win32DialogEnded no longer reports an end, so the result has to
    // be read before that.
    EXPECT_TRUE(EndDialog(dialog, 7));
    EXPECT_TRUE(Win32DialogEnded(dialog, &result));
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_FALSE(EndDialog(frame, 1)) << "not a dialog";

    EXPECT_TRUE(DestroyWindow(dialog));
    EXPECT_TRUE(dialogLog.destroyed);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_FALSE(Win32DialogEnded(dialog, &result));
}

TEST_F(Dialogs, ClassicChildTemplateHasWordIdsAndNoFont) {
    HWND dialog = Create(201);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetParent(dialog), frame);
    EXPECT_EQ(RectInParent(dialog), (RECT{0, 0, 150, 81}));
    EXPECT_EQ(ClassOf(GetDlgItem(dialog, 1)), "Button");
    EXPECT_EQ(ClassOf(GetDlgItem(dialog, 105)), "Edit");
    EXPECT_EQ(RectInParent(GetDlgItem(dialog, 105)), (RECT{75, 5, 120, 25}));
    // Without a font in the template no WM_SETFONT is sent, and WM_GETFONT below answers 0.
    for (UINT m : dialogLog.messages) {
        EXPECT_NE(m, static_cast<UINT>(WM_SETFONT));
    }
    EXPECT_EQ(SendMessageA(dialog, WM_GETFONT, 0, 0), 0);
    // TearDown then calls DestroyWindow on a handle that is already gone; that call merely fails,
    // and its result is not used.
    DestroyWindow(frame);
    EXPECT_FALSE(IsWindow(dialog)) << "a child dialog goes with its parent";
}

// An in-memory DIALOG template, written word by word.
struct TemplateWriter {
    std::vector<WORD> words;
    void Word(WORD w) { words.push_back(w); }
    // Low word first, as a little-endian DWORD lies in memory.
    void Dword(DWORD d) {
        Word(static_cast<WORD>(d));
        Word(static_cast<WORD>(d >> 16));
    }
    // Widens each byte to one UTF-16 unit, which is right for the plain ASCII names used here, and
    // ends the text with a zero word.
    void Text(const char* text) {
        for (; *text != '\0'; ++text) {
            Word(static_cast<unsigned char>(*text));
        }
        Word(0);
    }
    // Item entries must begin on a DWORD boundary. Texts and data can leave an odd number of
    // words, which one zero word evens out.
    void Align() {
        if (words.size() % 2 != 0) {
            Word(0);
        }
    }
    // Writes one item in the order the format demands: style, extended style, position and size,
    // id, class, title, creation data. Padding comes first, because it depends on where the
    // previous entry ended.
    void Item(DWORD style, WORD id, const char* windowClass, std::vector<unsigned char> data) {
        Align();
        Dword(style);
        Dword(0);
        for (SHORT v : {2, 2, 20, 10}) {
            Word(static_cast<WORD>(v));
        }
        Word(id);
        Text(windowClass);
        Word(0xFFFF); // an ordinal title
        Word(5);
        Word(static_cast<WORD>(data.size()));
        for (size_t i = 0; i < data.size(); i += 2) {
            // Packs two bytes per word, the first in the low half: {1, 2, 3, 4} becomes 0x0201,
            // 0x0403. An odd last byte gets a zero above it.
            Word(static_cast<WORD>(data[i] | (i + 1 < data.size() ? data[i + 1] << 8 : 0)));
        }
    }
};

std::vector<WORD> ThreeItemTemplate(DWORD style, const char* middleClass) {
    TemplateWriter t;
    t.Dword(style);
    t.Dword(0);
    // Must agree with the number of Item calls below, since the reader relies on this count to
    // know where to stop.
    t.Word(3);
    for (SHORT v : {0, 0, 60, 40}) {
        t.Word(static_cast<WORD>(v));
    }
    t.Word(0); // no menu
    t.Word(0); // the dialog class
    // The caption ends the header: a font would follow only with DS_SETFONT, which none of the
    // callers' styles contain.
    t.Text("Memory");
    t.Item(WS_CHILD | WS_VISIBLE, 10, "button", {});
    t.Item(WS_CHILD | WS_VISIBLE, 11, middleClass, {});
    t.Item(WS_CHILD | WS_VISIBLE, 12, "DataProbe", {1, 2, 3, 4});
    return t.words;
}

const unsigned char* seenCreationData = nullptr;
LRESULT CALLBACK DataProbe(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // For a control in a dialog, lpCreateParams points at the size word of its creation data,
        // with the bytes right behind it.
        seenCreationData = static_cast<const unsigned char*>(
            reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(Dialogs, AControlThatCannotBeCreatedFailsTheDialogUnlessToldNotTo) {
    const HINSTANCE owner = reinterpret_cast<HINSTANCE>(0x8000);
    WNDCLASSA description{};
    description.lpfnWndProc = DefWindowProcA;
    description.hInstance = owner;
    description.lpszClassName = "LocalControl";
    static const ATOM local = RegisterClassA(&description);
    // The same description is reused for the second class. Being global, DataProbe is found under
    // either instance, so LocalControl alone decides whether the first dialog fails.
    description.style = CS_GLOBALCLASS;
    description.lpfnWndProc = DataProbe;
    description.lpszClassName = "DataProbe";
    static const ATOM probe = RegisterClassA(&description);
    ASSERT_NE(local, 0);
    ASSERT_NE(probe, 0);

    const std::vector<WORD> failing = ThreeItemTemplate(WS_POPUP, "LocalControl");
    EXPECT_EQ(CreateDialogIndirectParamA(reinterpret_cast<HINSTANCE>(0x9000), failing.data(), frame,
                                         TestDialogProcedure, 0),
              nullptr)
        << "a local class of another instance is not found";
    for (UINT m : dialogLog.messages) {
        EXPECT_NE(m, static_cast<UINT>(WM_INITDIALOG));
    }
    EXPECT_EQ(GetWindow(frame, GW_HWNDNEXT), nullptr) << "no dialog window is left behind";

    // Reset so that the check below can only pass on a pointer seen during the second creation.
    seenCreationData = nullptr;
    HWND dialog = CreateDialogIndirectParamA(owner, failing.data(), frame, TestDialogProcedure, 0);
    ASSERT_NE(dialog, nullptr) << "the class's own instance finds it";
    ASSERT_NE(seenCreationData, nullptr);
    WORD size = 0;
    // Bytes 0 and 1 hold the size, 4, so the data {1, 2, 3, 4} sits at indexes 2 to 5.
    std::memcpy(&size, seenCreationData, sizeof size);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(seenCreationData[2], 1);
    EXPECT_EQ(seenCreationData[5], 4);
    // Starts non-empty, so an empty result proves that the call wrote to the buffer.
    char text[8] = "x";
    GetDlgItemTextA(dialog, 10, text, sizeof text);
    EXPECT_STREQ(text, "") << "an ordinal title is no text";
    DestroyWindow(dialog);

    // No class is called "Nowhere". DS_NOFAILCREATE makes the dialog skip item 11 and still create
    // item 12 after it.
    const std::vector<WORD> tolerant = ThreeItemTemplate(WS_POPUP | DS_NOFAILCREATE, "Nowhere");
    dialog = CreateDialogIndirectParamA(owner, tolerant.data(), frame, TestDialogProcedure, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(GetDlgItem(dialog, 10), nullptr);
    EXPECT_EQ(GetDlgItem(dialog, 11), nullptr);
    EXPECT_NE(GetDlgItem(dialog, 12), nullptr);
    DestroyWindow(dialog);
}

TEST_F(Dialogs, ItemHelpersReadAndWriteTextsNumbersAndChecks) {
    HWND dialog = Create(200);
    ASSERT_NE(dialog, nullptr);
    char text[8];
    EXPECT_TRUE(SetDlgItemTextA(dialog, 100, "hello world"));
    // The size of 6 includes the terminator, so five characters are copied and counted.
    EXPECT_EQ(GetDlgItemTextA(dialog, 100, text, 6), 5u);
    EXPECT_STREQ(text, "HELLO") << "the edit has ES_UPPERCASE";
    EXPECT_EQ(GetDlgItemTextA(dialog, 999, text, sizeof text), 0u);
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(SetDlgItemTextA(dialog, 999, "x"));

    // Leading blanks are skipped and reading stops at the first non-digit, so "12abc" is 12. No
    // digits, a minus sign in unsigned mode, or a value out of range, such as 4294967296, fail and
    // give 0.
    const struct {
        const char* text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    } numbers[] = {
        {"42", TRUE, TRUE, 42},
        {"  -42", TRUE, TRUE, static_cast<UINT>(-42)},
        {"12abc", FALSE, TRUE, 12},
        {"abc", TRUE, FALSE, 0},
        {"", FALSE, FALSE, 0},
        {"-1", FALSE, FALSE, 0},
        {"4294967295", FALSE, TRUE, 4294967295u},
        {"4294967296", FALSE, FALSE, 0},
        {"2147483647", TRUE, TRUE, 2147483647u},
        {"2147483648", TRUE, FALSE, 0},
        {"-2147483648", TRUE, TRUE, 0x80000000u},
        {"+7", TRUE, TRUE, 7},
    };
    for (const auto& n : numbers) {
        SetDlgItemTextA(dialog, 100, n.text);
        // 2 is neither TRUE nor FALSE, so a call that left the flag alone would be noticed.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, 100, &translated, n.isSigned), n.value) << n.text;
        EXPECT_EQ(translated, n.translated) << n.text;
    }
    SetDlgItemInt(dialog, 100, static_cast<UINT>(-3), TRUE);
    GetDlgItemTextA(dialog, 100, text, sizeof text);
    EXPECT_STREQ(text, "-3");
    SetDlgItemInt(dialog, 100, static_cast<UINT>(-3), FALSE);
    // The same bits read as unsigned are 4294967293, ten digits. That does not fit the 8-byte
    // buffer, so only the length is compared.
    EXPECT_EQ(GetWindowTextLengthA(GetDlgItem(dialog, 100)), 10);

    EXPECT_TRUE(CheckDlgButton(dialog, 150, BST_CHECKED));
    // Checks 141 and clears the rest of the range 140 to 142; 150 lies outside it and keeps the
    // check it has just been given.
    EXPECT_TRUE(CheckRadioButton(dialog, 140, 142, 141));
    const struct {
        int id;
        UINT checked;
    } checks[] = {{140, 0}, {141, 1}, {142, 0}, {150, 1}};
    for (const auto& c : checks) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, c.id), c.checked) << c.id;
    }
    EXPECT_TRUE(CheckRadioButton(dialog, 140, 142, 140));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 140), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 141), 0u);
    DestroyWindow(dialog);
}

} // namespace

namespace {

std::vector<WPARAM> commandIds;
// Collects the ids of click commands only. Returning TRUE for WM_INITDIALOG leaves the initial
// focus to the system, and the edit gets it.
INT_PTR CALLBACK KeyboardDialogProcedure(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        commandIds.push_back(LOWORD(wParam));
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

// Runs until the queue is empty and never waits. IsDialogMessageA translates and dispatches what
// it accepts, so dispatching such a message again would deliver it twice. Characters that come
// from translated keys are queued and picked up by the same loop.
void Pump(HWND dialog) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageA(dialog, &message)) {
            DispatchMessageA(&message);
        }
    }
}

TEST_F(Dialogs, DialogMessagesMoveTheFocusTypeAndAnswerEnterAndEscape) {
    HWND dialog = CreateDialogParamA(TestResourceModule(), MAKEINTRESOURCEA(200), frame,
                                     KeyboardDialogProcedure, 0);
    ASSERT_NE(dialog, nullptr);
    HWND edit = GetDlgItem(dialog, 100);
    ASSERT_EQ(GetFocus(), edit);
    commandIds.clear();

    // Tab stops in template order: edit 100, radio 140, radio 150, combo 107.
    EnableWindow(GetDlgItem(dialog, 150), FALSE);
    // Starting from 100, Tab visits 140, skips the disabled 150, goes on to 107 and wraps round to
    // 100; with Shift the same path runs backwards.
    const struct {
        bool shift;
        int focusId;
    } tabs[] = {{false, 140}, {false, 107}, {false, 100}, {true, 107}, {true, 140}, {true, 100}};
    for (const auto& tab : tabs) {
        // The high bit of a key state means "held down".
        Win32SetKeyState(VK_SHIFT, tab.shift ? static_cast<SHORT>(0x8000) : 0);
        // Looks up the focus anew in each round, because the previous Tab has moved it.
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        Pump(dialog);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), tab.focusId);
    }
    // Released again, so that the keys typed below are not handled as Shift combinations.
    Win32SetKeyState(VK_SHIFT, 0);

    PostMessageA(edit, WM_KEYDOWN, 'Q', 0);
    PostMessageA(edit, WM_KEYDOWN, '7', 0);
    Pump(dialog);
    char text[8];
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "Q7") << "keys become characters";

    // The dialog has no control with the id IDOK or IDCANCEL; the two commands come from the
    // keyboard handling itself.
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    Pump(dialog);
    EXPECT_EQ(commandIds, (std::vector<WPARAM>{IDOK, IDCANCEL}));

    // Filled in by hand and aimed at the frame, which is neither the dialog nor one of its
    // children, so even Enter must be turned down.
    MSG elsewhere{};
    elsewhere.hwnd = frame;
    elsewhere.message = WM_KEYDOWN;
    elsewhere.wParam = VK_RETURN;
    EXPECT_FALSE(IsDialogMessageA(dialog, &elsewhere)) << "not a message of the dialog";
    DestroyWindow(dialog);
}

} // namespace
