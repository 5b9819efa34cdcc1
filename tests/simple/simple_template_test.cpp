// Dialog template 101 as the plug-in's resources hold it, read back from the
// loaded module: the frame, and every control in order with its id, class,
// style, rectangle and text.
#include "support/dialog_template.h"
#include "support/plugin_module.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(SimpleTemplate, HoldsExactlyTheToolsControls) {
    const testing_support::DialogTemplate read =
        testing_support::ReadDialogTemplate(testing_support::PlugInModule(), 101);
    ASSERT_TRUE(read.complete);
    EXPECT_EQ(read.style, 0x90C800C4u);
    EXPECT_EQ(read.extendedStyle, 0u);
    EXPECT_EQ((std::vector<int>{read.x, read.y, read.width, read.height}),
              (std::vector<int>{0, 0, 229, 133}));
    EXPECT_EQ(read.menu, "");      // no menu
    EXPECT_EQ(read.className, ""); // the dialog class
    EXPECT_EQ(read.caption, "Simple Synthesis");
    EXPECT_EQ(read.pointSize, 8u); // DS_SETFONT: point size, then face
    EXPECT_EQ(read.face, "MS Sans Serif");

    const std::vector<testing_support::ExpectedControl> expected = {
        {-1, "STATIC", 0x50020001, 2, 111, 50, 16, "A&mplitude\n(-Inf. to 0 dB)"},
        {108, "CvFader", 0x50011083, 22, 23, 10, 87, ""},
        {109, "STATIC", 0x50020001, 2, 6, 50, 16, "-96 dB\n(100.00 %)"},
        {-1, "STATIC", 0x50020000, 60, 11, 87, 8, "&Waveform shape:"},
        {107, "COMBOBOX", 0x50210003, 150, 10, 70, 65, ""},
        {-1, "STATIC", 0x50020000, 60, 32, 111, 8, "&Length (0.001 to 60.0 seconds):"},
        {100, "EDIT", 0x50810000, 169, 30, 42, 12, ""},
        {101, "CvSpinner", 0x50004013, 212, 30, 7, 12, ""},
        {111, "STATIC", 0x50020000, 60, 54, 111, 8, "&Frequency (0.01 to 11,025 Hz):"},
        {105, "EDIT", 0x50810000, 169, 52, 42, 12, ""},
        {106, "CvSpinner", 0x50004013, 212, 52, 7, 12, ""},
        {-1, "STATIC", 0x50000007, 60, 105, 162, 1, ""},
        {-1, "STATIC", 0x50020000, 60, 115, 88, 8, "&Insert new waveform at:"},
        {110, "COMBOBOX", 0x50210003, 150, 114, 70, 40, ""},
    };
    testing_support::ExpectControls(read, expected);
}

} // namespace
