/*
 * Checks the dialog calls on a popup window that serves as the dialog and on its three child
 * controls. SetUp builds them afresh for each test, the tests change them through the kernel calls
 * or CheckDlgButton, and the outcome is read back from the control text, the returned id or the
 * host log. TearDown destroys the window before the fixture resets the kernel state.
 */
#include "kernel_fixture.h"

#include "host/cvnkrn32.h"

#include <windows.h>

namespace {

// A window with an edit 100 and the radio buttons 206 and 207.
class DialogHelpersTest : public KernelTest {
  protected:
    void SetUp() override {
        KernelTest::SetUp();
        dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(dialog_, nullptr);
        Child("Edit", 100, 0);
        Child("Button", 206, BS_AUTORADIOBUTTON | WS_GROUP);
        Child("Button", 207, BS_AUTORADIOBUTTON);
    }
    void TearDown() override {
        DestroyWindow(dialog_);
        KernelTest::TearDown();
    }
    // For a WS_CHILD window the menu argument carries the control id, which is how the dialog
    // calls find the control later.
    void Child(const char* className, int id, DWORD style) {
        ASSERT_NE(CreateWindowExA(0, className, "", WS_CHILD | style, 0, 0, 10, 10, dialog_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                                  nullptr),
                  nullptr);
    }
    std::string Text(int id) {
        char text[64] = {};
        GetDlgItemTextA(dialog_, id, text, sizeof text);
        return text;
    }
    HWND dialog_ = nullptr;
};

TEST_F(DialogHelpersTest, SetsTheControlTextFormattedAsWsprintf) {
    char format[16];
    InternationalizeFmt(format, "%ld#%.03ld", '#', ',');
    CvSetDlgItemText(dialog_, 100, format, LONG{2}, LONG{5});
    EXPECT_EQ(Text(100), "2.005");
    CvSetDlgItemText(dialog_, 100, "&Frequency (0.01 to %s Hz):", "22,050");
    EXPECT_EQ(Text(100), "&Frequency (0.01 to 22,050 Hz):");
    // The log keeps the id and the template as passed, not the text made from it.
    const standin::HostCall& call = standin::HostLog().back();
    EXPECT_EQ(call.function, "CvSetDlgItemText");
    EXPECT_EQ(call.args, (std::vector<int64_t>{100}));
    EXPECT_EQ(call.text, "&Frequency (0.01 to %s Hz):");
}

TEST_F(DialogHelpersTest, NamesTheCheckedRadioButtonOrTheFallback) {
    EXPECT_EQ(DlgWhichRadioButton(dialog_, 206, 207, 206), 206); // none checked
    EXPECT_EQ(DlgWhichRadioButton(dialog_, 206, 207, -1), -1);
    CheckDlgButton(dialog_, 207, BST_CHECKED);
    EXPECT_EQ(DlgWhichRadioButton(dialog_, 206, 207, 206), 207);
    EXPECT_EQ(DlgWhichRadioButton(dialog_, 206, 206, 0), 0); // outside the range asked
    // CheckDlgButton changes just the button named, so 207 has to be cleared by hand before 206 is
    // checked.
    CheckDlgButton(dialog_, 207, BST_UNCHECKED);
    CheckDlgButton(dialog_, 206, BST_CHECKED);
    EXPECT_EQ(DlgWhichRadioButton(dialog_, 206, 207, 207), 206);
}

} // namespace
