// Dialog template 102 as the compiled resources hold it: the frame and its 24
// controls in tab order, with exactly the classes, styles, rectangles and
// texts of the DTMF/MF dialog.
#include "support/plugin_module.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Reads the little-endian words of a classic (non-extended) dialog template.
class TemplateReader {
  public:
    TemplateReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }
    size_t offset() const { return at_; }

    uint16_t Word() {
        if (at_ + 2 > size_) {
            ok_ = false;
            return 0;
        }
        const uint16_t v = static_cast<uint16_t>(data_[at_] | data_[at_ + 1] << 8);
        at_ += 2;
        return v;
    }
    uint32_t Dword() {
        const uint32_t low = Word();
        return low | static_cast<uint32_t>(Word()) << 16;
    }
    // A text of UTF-16 code units (all ASCII here), up to its NUL.
    std::string Text() {
        std::string s;
        for (uint16_t c = Word(); ok_ && c != 0; c = Word()) {
            s += static_cast<char>(c);
        }
        return s;
    }
    // A name or an ordinal (0xFFFF then the number): ordinals come back as "#n".
    std::string NameOrOrdinal() {
        const uint16_t first = Word();
        if (first == 0xFFFF) {
            return "#" + std::to_string(Word());
        }
        if (first == 0) {
            return "";
        }
        std::string s(1, static_cast<char>(first));
        return s + Text();
    }
    void AlignToDword() { at_ = (at_ + 3) & ~size_t{3}; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    bool ok_ = true;
};

// The predefined classes may be stored as names or as their ordinals.
std::string ClassName(const std::string& stored) {
    if (stored == "#128")
        return "BUTTON";
    if (stored == "#129")
        return "EDIT";
    if (stored == "#130")
        return "STATIC";
    if (stored == "#133")
        return "COMBOBOX";
    return stored;
}

struct Control {
    int id;
    const char* className;
    uint32_t style;
    int x, y, cx, cy;
    const char* text;
};

const Control kExpected[] = {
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
    HMODULE module = testing_support::PlugInModule();
    ASSERT_NE(module, nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(102), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    ASSERT_NE(data, nullptr);
    TemplateReader r(data, SizeofResource(module, found));

    EXPECT_EQ(r.Dword(), 0x90C800C4u); // pop-up, visible, caption, system menu, ...
    EXPECT_EQ(r.Dword(), 0u);
    const uint16_t count = r.Word();
    r.Word(); // x and y: placed by the host
    r.Word();
    EXPECT_EQ(r.Word(), 265);
    EXPECT_EQ(r.Word(), 161);
    EXPECT_EQ(r.NameOrOrdinal(), ""); // no menu
    EXPECT_EQ(r.NameOrOrdinal(), ""); // the standard dialog class
    EXPECT_EQ(r.Text(), "DTMF/MF Tones");
    EXPECT_EQ(r.Word(), 8);
    EXPECT_EQ(r.Text(), "MS Sans Serif");
    ASSERT_EQ(count, std::size(kExpected));

    for (const Control& c : kExpected) {
        r.AlignToDword();
        const uint32_t style = r.Dword();
        const uint32_t exStyle = r.Dword();
        const int x = static_cast<int16_t>(r.Word());
        const int y = static_cast<int16_t>(r.Word());
        const int cx = static_cast<int16_t>(r.Word());
        const int cy = static_cast<int16_t>(r.Word());
        const int id = static_cast<int16_t>(r.Word());
        const std::string className = ClassName(r.NameOrOrdinal());
        const std::string text = r.NameOrOrdinal();
        const uint16_t extra = r.Word();
        ASSERT_TRUE(r.ok()) << "template ends early at control " << c.id;
        SCOPED_TRACE(std::string("control ") + std::to_string(c.id) + " " + c.text);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(strcasecmp(className.c_str(), c.className), 0) << className;
        EXPECT_EQ(style, c.style);
        EXPECT_EQ(exStyle, 0u);
        EXPECT_EQ((std::vector<int>{x, y, cx, cy}), (std::vector<int>{c.x, c.y, c.cx, c.cy}));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(extra, 0);
    }
}

} // namespace
