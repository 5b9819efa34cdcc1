/*
 * Drives the EDIT, BUTTON, COMBOBOX and STATIC window classes through window messages and checks
 * the text, state and notifications they give back. Each test makes its controls as children of a
 * parent from CreateRecorder, and Notifications picks one control's WM_COMMAND codes out of the
 * list that RecordedMessages returns. That list outlives a single test, so SetUp empties it, and a
 * test that wants only later notifications empties it again. Controls need no clean-up of their
 * own, because destroying the parent takes its children along.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/win32/window_recorder.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Controls inside a recording parent, which sees their WM_COMMAND notifications.
class Controls : public testing::Test {
  protected:
    void SetUp() override {
        parent = CreateRecorder(nullptr, WS_POPUP | WS_VISIBLE, 0, {0, 0, 400, 300});
        // Cleared after the creation, so that nothing logged while the parent was being made
        // counts as a result of the test.
        RecordedMessages().clear();
    }
    void TearDown() override { DestroyWindow(parent); }

    // For a child window the menu argument carries the control id. Widening through INT_PTR keeps
    // the sign, so an id of -1 stays -1 in a 64-bit handle. All controls share one rectangle,
    // which does no harm because the tests address them by handle and not by position.
    HWND Make(const char* windowClass, DWORD style, int id, const char* text = "") {
        return CreateWindowExA(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 50, 20,
                               parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                               nullptr);
    }
    // The notification codes the parent got from control `id`, in order.
    std::vector<WORD> Notifications(int id) const {
        std::vector<WORD> codes;
        for (const RecordedMessage& m : RecordedMessages()) {
            // LOWORD yields 0 to 65535, so a control made with id -1 can never match here.
            if (m.window == parent && m.message == WM_COMMAND && LOWORD(m.wParam) == id) {
                // A control puts its own handle in lParam, whereas a menu command leaves it zero.
                // The lookup by id needs ids to be unique within the parent.
                EXPECT_EQ(reinterpret_cast<HWND>(m.lParam), GetDlgItem(parent, id));
                codes.push_back(HIWORD(m.wParam));
            }
        }
        return codes;
    }
    // Texts longer than 255 characters come back cut, since the buffer also holds the terminator.
    static std::string Text(HWND window) {
        char text[256];
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    // Sends characters straight to the edit, with no need for focus or a message loop; each one is
    // processed before the next is sent. The cast to unsigned char keeps a byte such as 0xE9 from
    // being sign-extended into a huge wParam.
    static void Type(HWND edit, const char* keys) {
        for (; *keys != '\0'; ++keys) {
            SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*keys), 0);
        }
    }
    HWND parent = nullptr;
};

TEST_F(Controls, EditTypingRespectsTheLimitAndCaseWhileSetTextOnlyTheCase) {
    HWND edit = Make("EDIT", ES_UPPERCASE | ES_AUTOHSCROLL, 208);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 30000);
    SendMessageA(edit, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 3);
    // With a limit of 3, "a", "b" and "1" fit and each reports EN_CHANGE; "d" finds no room and
    // reports EN_MAXTEXT instead.
    Type(edit, "ab1d");
    EXPECT_EQ(Text(edit), "AB1");
    EXPECT_EQ(Notifications(208), (std::vector<WORD>{EN_CHANGE, EN_CHANGE, EN_CHANGE, EN_MAXTEXT}));

    RecordedMessages().clear();
    EXPECT_TRUE(SetWindowTextA(edit, "longer text"));
    EXPECT_EQ(Text(edit), "LONGER TEXT") << "upper-cased but not cut";
    EXPECT_EQ(Notifications(208), std::vector<WORD>{EN_CHANGE});
    // 9 is not an expected answer, so the zeros below prove that EM_GETSEL wrote both values and
    // that setting the text put the caret at the start.
    DWORD start = 9, end = 9;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
    Type(edit, "x");
    EXPECT_EQ(Text(edit), "LONGER TEXT") << "a full edit takes no more";
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // Step by step: "x" replaces the selected text, giving "X"; Backspace leaves nothing; "y"
    // gives "Y"; the last two characters change nothing.
    Type(edit, "x\by\r\t");
    EXPECT_EQ(Text(edit), "Y")
        << "typing replaces the selection; Backspace deletes; Enter and Tab are not text";
    // A limit of zero asks for the largest one the control supports, not for an edit that takes
    // nothing.
    SendMessageA(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
    SendMessageA(edit, EM_SETSEL, 1, 1);
    Type(edit, "\xE9z");
    EXPECT_EQ(Text(edit), "Y\xC9Z") << "upper case in code page 1252";
    // Selects only the middle character, so Backspace removes the selection and not the "Y" before
    // it.
    SendMessageA(edit, EM_SETSEL, 1, 2);
    Type(edit, "\b");
    EXPECT_EQ(Text(edit), "YZ");
}

TEST_F(Controls, EditStylesFilterTypedCharacters) {
    const struct {
        DWORD style;
        const char* typed;
        const char* expected;
    } cases[] = {
        {0, "aB1,", "aB1,"},
        {ES_LOWERCASE, "aB1\xC9", "ab1\xE9"},
        {ES_NUMBER, "1a2-3", "123"},
        {ES_READONLY, "abc", ""},
    };
    // Earlier edits stay alive until TearDown, so each case takes a fresh id, 301 to 304.
    int id = 300;
    for (const auto& c : cases) {
        HWND edit = Make("Edit", c.style, ++id);
        Type(edit, c.typed);
        EXPECT_EQ(Text(edit), c.expected) << std::hex << c.style;
    }
}

TEST_F(Controls, AutoRadioButtonsCheckWithinTheirGroupAndNotify) {
    // Group A: label (group start), 206, 207, a plain radio; group B from 213.
    HWND label = Make("STATIC", WS_GROUP, -1, "Style:");
    // A group runs in creation order from a WS_GROUP control up to the next one, so the order of
    // these calls decides who belongs together.
    HWND dtmf = Make("BUTTON", BS_AUTORADIOBUTTON, 206);
    HWND mf = Make("BUTTON", BS_AUTORADIOBUTTON, 207);
    HWND plain = Make("BUTTON", BS_RADIOBUTTON, 208);
    HWND other = Make("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, 213);
    ASSERT_NE(label, nullptr);
    // BM_SETCHECK touches only the button it is sent to, so 206 and 208 can both be checked
    // although they share a group.
    SendMessageA(dtmf, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(plain, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(other, BM_SETCHECK, BST_CHECKED, 0);

    // Clicking 207 clears 206, an automatic radio button of the same group. 208 keeps its check
    // because it is not automatic, and 213 because it starts another group.
    SendMessageA(mf, BM_CLICK, 0, 0);
    const struct {
        HWND button;
        LRESULT checked;
    } after[] = {{dtmf, 0}, {mf, 1}, {plain, 1}, {other, 1}};
    for (const auto& a : after) {
        EXPECT_EQ(SendMessageA(a.button, BM_GETCHECK, 0, 0), a.checked) << GetDlgCtrlID(a.button);
    }
    EXPECT_EQ(Notifications(207), std::vector<WORD>{BN_CLICKED});
    EXPECT_TRUE(Notifications(206).empty());

    SendMessageA(plain, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(plain, BM_GETCHECK, 0, 0), 1) << "a plain radio button only notifies";
    EXPECT_EQ(Notifications(208), std::vector<WORD>{BN_CLICKED});

    EnableWindow(dtmf, FALSE);
    // The click on 207 had already cleared this button, so a click that got through would show up
    // as a 1.
    SendMessageA(dtmf, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(dtmf, BM_GETCHECK, 0, 0), 0) << "a disabled button cannot be clicked";
    EXPECT_TRUE(Notifications(206).empty());
}

TEST_F(Controls, CheckBoxesAndPushButtonsKeepTheirKindOfState) {
    const struct {
        DWORD style;
        std::vector<LRESULT> checkAfterClicks; // starting unchecked
        // The check state after BST_INDETERMINATE, which is 2: a two-state box stores it as 1, a
        // three-state box keeps 2, and a push button holds no check at all.
        LRESULT afterSetTwo;
    } cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1}, 1},  {BS_CHECKBOX, {0, 0, 0}, 1},
        {BS_AUTO3STATE, {1, 2, 0}, 2},    {BS_PUSHBUTTON, {0, 0, 0}, 0},
        {BS_DEFPUSHBUTTON, {0, 0, 0}, 0},
    };
    int id = 400;
    for (const auto& c : cases) {
        HWND button = Make("Button", c.style, ++id);
        std::vector<LRESULT> checks;
        for (int i = 0; i < 3; ++i) {
            SendMessageA(button, BM_CLICK, 0, 0);
            checks.push_back(SendMessageA(button, BM_GETCHECK, 0, 0));
        }
        EXPECT_EQ(checks, c.checkAfterClicks) << c.style;
        // A click notifies even where it leaves the check alone, as with BS_CHECKBOX, whose owner
        // has to change the state.
        EXPECT_EQ(Notifications(id), (std::vector<WORD>{BN_CLICKED, BN_CLICKED, BN_CLICKED}));
        SendMessageA(button, BM_SETCHECK, BST_INDETERMINATE, 0);
        EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), c.afterSetTwo) << c.style;
    }
    HWND group = Make("Button", BS_GROUPBOX, 499);
    SendMessageA(group, BM_CLICK, 0, 0);
    EXPECT_TRUE(Notifications(499).empty());
}

TEST_F(Controls, ComboListKeepsOrderDataAndSelection) {
    // A drop-down list shows only its selected entry, so the creation text does not appear.
    HWND combo = Make("COMBOBOX", CBS_DROPDOWNLIST, 214, "ignored");
    EXPECT_EQ(Text(combo), "");
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    const struct {
        const char* text;
        LRESULT data;
    } items[] = {{"Cursor", 2}, {"Start of file", 0}, {"End of file", 1}};
    for (const auto& item : items) {
        const LRESULT index =
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text));
        EXPECT_EQ(SendMessageA(combo, CB_SETITEMDATA, index, item.data), TRUE);
    }
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(Text(combo), "End of file");
    for (LRESULT i = 0; i < 3; ++i) {
        EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, i, 0), items[i].data);
        char text[32];
        EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, i, 0),
                  static_cast<LRESULT>(std::strlen(items[i].text)));
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, items[i].text);
    }
    // Three entries make 0 to 2 valid. Inserting at 3 would still append, so CB_INSERTSTRING is
    // tried with 4.
    const struct {
        UINT message;
        WPARAM wParam;
        LRESULT expected;
    } bad[] = {{CB_GETITEMDATA, 3, CB_ERR},  {CB_SETITEMDATA, 3, CB_ERR},
               {CB_GETLBTEXTLEN, 3, CB_ERR}, {CB_GETITEMDATA, static_cast<WPARAM>(-1), CB_ERR},
               {CB_DELETESTRING, 3, CB_ERR}, {CB_INSERTSTRING, 4, CB_ERR}};
    for (const auto& b : bad) {
        EXPECT_EQ(SendMessageA(combo, b.message, b.wParam, reinterpret_cast<LPARAM>("x")),
                  b.expected)
            << std::hex << b.message;
    }
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("start OF FILE")),
              1);
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, 1, reinterpret_cast<LPARAM>("Start of file")),
              1)
        << "the search starts after the given entry and comes round";
    // The exact search wants the whole text, while CB_FINDSTRING below is content with a prefix;
    // both ignore case.
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("Start")),
              CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("end")),
              2);

    // Inserting before the selection moves it; deleting it clears it.
    EXPECT_EQ(SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("First")), 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 3, 0), 1);
    // The result is the number of entries left, 4 - 1 = 3, not the deleted index.
    EXPECT_EQ(SendMessageA(combo, CB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageA(combo, CB_DELETESTRING, 2, 0), 2);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(Text(combo), "");

    // -1 clears the selection; so does an index out of range, which fails.
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    // CB_ERR is the answer even when clearing was asked for, so only CB_GETCURSEL tells what
    // happened.
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 7, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_TRUE(Notifications(214).empty()) << "CB_SETCURSEL does not notify";

    // A user's choice notifies; a drop-down list takes only its own texts.
    SendMessageA(combo, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(combo, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(combo, WM_KEYDOWN, VK_DOWN, 0); // already the last
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Notifications(214), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE}));
    EXPECT_EQ(SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("cursor")), TRUE);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    // A text outside the list is refused and the selection stays where it was.
    EXPECT_EQ(SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Elsewhere")), CB_ERR);
    EXPECT_EQ(Text(combo), "Cursor");

    EXPECT_EQ(SendMessageA(combo, CB_RESETCONTENT, 0, 0), CB_OKAY);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(Text(combo), "");
}

TEST_F(Controls, SortedComboAddsInCaseInsensitiveOrderButInsertsWhereTold) {
    HWND combo = Make("ComboBox", CBS_DROPDOWNLIST | CBS_SORT, 215);
    // Ignoring case puts "saw" before "Sine", and the later "sine" lands behind its equal.
    for (const char* text : {"saw", "Sine", "absolute", "Square", "sine"}) {
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    // CB_INSERTSTRING disregards CBS_SORT. It comes last, so the additions above still work on a
    // sorted list.
    SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zzz"));
    std::vector<std::string> order;
    for (LRESULT i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
        char text[32];
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        order.push_back(text);
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"zzz", "absolute", "saw", "Sine", "sine", "Square"}));
}

TEST_F(Controls, StaticKeepsItsTextAndFont) {
    HWND label = Make("Static", SS_RIGHT, 109, "-96 dB\n(100.00 %)");
    EXPECT_EQ(Text(label), "-96 dB\n(100.00 %)");
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)), font);
    EXPECT_NE(GetStockObject(0), GetStockObject(1));
    // Stock objects belong to the system: deleting one reports success and has no effect.
    EXPECT_TRUE(DeleteObject(font));
}

} // namespace
