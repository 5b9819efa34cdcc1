// Dialog template 100 as the plug-in's resources hold it: the frame, and its
// 35 controls in tab order with exactly their ids, classes, styles, rectangles
// and texts.
#include "support/dialog_template.h"
#include "support/plugin_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Styles: child, visible, and WS_GROUP (0x20000) on the labels; 0x800000
// border and 0x10000 tab stop on the edits and the envelope; the custom
// controls' own class styles in the low word.
const std::vector<testing_support::ExpectedControl> kExpected = {
    {-1, "STATIC", 0x50020000, 6, 12, 194, 8,
     "Total output &waveform length (0.001 to 60.000 seconds):"},
    {100, "EDIT", 0x50810000, 202, 10, 45, 12, ""},
    {101, "CvSpinner", 0x50004013, 248, 10, 7, 12, ""},
    {-1, "STATIC", 0x50020000, 6, 28, 55, 8, "Current operator:"},
    {140, "BUTTON", 0x50020009, 67, 28, 17, 9, "&1"}, // auto radio, starts the group
    {141, "BUTTON", 0x50000009, 87, 28, 17, 9, "&2"},
    {142, "BUTTON", 0x50000009, 107, 28, 17, 9, "&3"},
    {143, "BUTTON", 0x50000009, 127, 28, 17, 9, "&4"},
    {-1, "STATIC", 0x50000007, 150, 32, 107, 1, ""}, // black frame
    {121, "CvStatic", 0x50000002, 74, 39, 184, 8, ""},
    {130, "STATIC", 0x50020002, 4, 47, 20, 8, "100 %"}, // right-aligned
    {131, "STATIC", 0x50020002, 4, 79, 20, 8, "50 %"},
    {132, "STATIC", 0x50020002, 4, 111, 20, 8, "0 %"},
    {110, "CvEnvelope", 0x50810000, 26, 49, 232, 67, ""},
    {133, "STATIC", 0x50020000, 25, 118, 10, 8, "0"},
    {134, "STATIC", 0x50020001, 100, 118, 85, 8, "Length (seconds)"}, // centred
    {111, "STATIC", 0x50020002, 228, 118, 31, 8, "60.000"},
    {-1, "STATIC", 0x50020001, 1, 198, 50, 16, "A&mplitude\n(-Inf. to 0 dB)"},
    {108, "CvFader", 0x50011083, 21, 147, 10, 50, ""},
    {109, "STATIC", 0x50020001, 3, 130, 46, 16, "-96 dB\n(100.00 %)"},
    {-1, "STATIC", 0x50020000, 55, 135, 110, 8, "Operator shap&e:"},
    {107, "COMBOBOX", 0x50210003, 175, 134, 81, 65, ""}, // drop-down list, unsorted
    {119, "STATIC", 0x50020000, 55, 155, 110, 8, "&Frequency (0.0 to 22,050 Hz):"},
    {105, "EDIT", 0x50810000, 175, 154, 40, 12, ""},
    {106, "CvSpinner", 0x50004013, 216, 154, 7, 12, ""},
    {-1, "STATIC", 0x50020000, 55, 174, 110, 8, "Feed&back (0 to 100 %):"},
    {114, "CvTrackbar", 0x50010002, 173, 172, 52, 12, ""},
    {115, "STATIC", 0x50020002, 229, 175, 28, 8, "100.0 %"},
    {117, "BUTTON", 0x50010000, 55, 199, 40, 14, "&Reset"}, // push button
    {-1, "STATIC", 0x50000007, 55, 191, 202, 1, ""},
    {-1, "STATIC", 0x50020000, 105, 202, 69, 8, "&Insert waveform at:"},
    {118, "COMBOBOX", 0x50210003, 175, 201, 81, 40, ""},
    {120, "STATIC", 0x50020000, 10, 10, 50, 8, "&Configuration:"},
    {112, "CvTrackbar", 0x50010002, 10, 10, 50, 12, ""},
    {116, "CvStatic", 0x50000000, 10, 10, 56, 50, ""},
};

TEST(FmTemplate, HoldsExactlyTheDialogsControls) {
    const testing_support::DialogTemplate read =
        testing_support::ReadDialogTemplate(testing_support::PlugInModule(), 100);
    ASSERT_TRUE(read.complete);
    EXPECT_EQ(read.style, 0x90C800C4u); // pop-up, visible, caption, system menu, modal frame
    EXPECT_EQ(read.extendedStyle, 0u);
    EXPECT_EQ(read.width, 265);
    EXPECT_EQ(read.height, 220);
    EXPECT_EQ(read.menu, "");
    EXPECT_EQ(read.className, "");
    EXPECT_EQ(read.caption, "FM Synthesis");
    EXPECT_EQ(read.pointSize, 8u);
    EXPECT_EQ(read.face, "MS Sans Serif");
    testing_support::ExpectControls(read, kExpected);
}

} // namespace
