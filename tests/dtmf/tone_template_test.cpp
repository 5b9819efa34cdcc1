// Dialog template 102 as the compiled resources hold it: the frame and its 24
// controls in tab order, with exactly the classes, styles, rectangles and
// texts of the DTMF/MF dialog.
#include "support/dialog_template.h"
#include "support/plugin_module.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// WS_CHILD and WS_VISIBLE (0x50000000) are in each style; 0x50810088 adds a border, a tab stop,
// ES_AUTOHSCROLL and ES_UPPERCASE, so the dial string is typed in capitals. The order matters as
// much as the values: the & mnemonic of a static label moves the focus to the control after it,
// and WS_GROUP (0x00020000) on the statics around the two radio buttons bounds their group, so
// that picking one clears the other. Controls with -1 share that identifier, so position has to
// tell them apart.
const std::vector<testing_support::ExpectedControl> kExpected = {
    {212, "STATIC", 0x50020000, 6, 12, 115, 8, "&Dial string (1234567890ABCD*#):"},
    {208, "EDIT", 0x50810088, 123, 10, 133, 12, ""},
    {-1, "STATIC", 0x50000007, 6, 30, 251, 1, ""},
    {-1, "STATIC", 0x50020001, 2, 138, 50, 16, "A&mplitude\n(-Inf. to 0 dB)"},
    {204, "CvFader", 0x50011083, 22, 53, 10, 84, ""},
    {205, "STATIC", 0x50020001, 2, 36, 50, 16, "-96 dB\n(100.00 %)"},
    {-1, "STATIC", 0x50020000, 60, 39, 105, 8, "&Tone style to generate:"},
    {206, "BUTTON", 0x50000009, 166, 39, 35, 8, "DTMF"},
    {207, "BUTTON", 0x50000009, 219, 39, 25, 8, "MF"},
    {-1, "STATIC", 0x50020000, 60, 57, 145, 8, "Single tone &length (0.001 to 2 seconds):"},
    {200, "EDIT", 0x50810000, 207, 55, 40, 12, ""},
    {201, "CvSpinner", 0x50004013, 248, 55, 7, 12, ""},
    {-1, "STATIC", 0x50020000, 60, 76, 145, 8, "&Break length (0.001 to 2 seconds):"},
    {202, "EDIT", 0x50810000, 207, 74, 40, 12, ""},
    {203, "CvSpinner", 0x50004013, 248, 74, 7, 12, ""},
    {-1, "STATIC", 0x50020000, 60, 95, 145, 8, "Paus&e length (0.001 to 5 seconds):"},
    {209, "EDIT", 0x50810000, 207, 93, 40, 12, ""},
    {210, "CvSpinner", 0x50004013, 248, 93, 7, 12, ""},
    {213, "BUTTON", 0x50030003, 60, 113, 106, 10, "&Fade the edges of each tone"},
    {-1, "STATIC", 0x50020000, 177, 114, 58, 8, "Pause &character:"},
    {211, "EDIT", 0x50810000, 240, 112, 16, 12, ""},
    {-1, "STATIC", 0x50000007, 60, 132, 197, 1, ""},
    {-1, "STATIC", 0x50020000, 60, 143, 117, 8, "&Insert new tone sequence at:"},
    {214, "COMBOBOX", 0x50210003, 186, 141, 70, 40, ""},
};

TEST(ToneDialogTemplate, HoldsExactlyTheDialogsControls) {
    const testing_support::DialogTemplate read =
        testing_support::ReadDialogTemplate(testing_support::PlugInModule(), 102);
    // Fatal, so that the fields below are compared only after a complete read.
    ASSERT_TRUE(read.complete);
    EXPECT_EQ(read.style, 0x90C800C4u); // pop-up, visible, caption, system menu, ...
    EXPECT_EQ(read.extendedStyle, 0u);
    // Dialog units, which scale with the dialog font, not pixels.
    EXPECT_EQ(read.width, 265);
    EXPECT_EQ(read.height, 161);
    EXPECT_EQ(read.menu, "");      // no menu
    EXPECT_EQ(read.className, ""); // the standard dialog class
    EXPECT_EQ(read.caption, "DTMF/MF Tones");
    // A template carries a font when its style has DS_SETFONT (0x40), as the one above does.
    EXPECT_EQ(read.pointSize, 8u);
    EXPECT_EQ(read.face, "MS Sans Serif");
    testing_support::ExpectControls(read, kExpected);
}

} // namespace
