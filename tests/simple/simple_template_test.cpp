// Dialog template 101 as the plug-in's resources hold it, read back from the
// loaded module: the frame, and every control in order with its id, class,
// style, rectangle and text.
#include "support/plugin_module.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A DLGTEMPLATE (not extended) and its DLGITEMTEMPLATEs: 16-bit words,
// strings in UTF-16, items aligned to 32 bits.
class TemplateReader {
  public:
    TemplateReader(const unsigned char* bytes, size_t size) : bytes_(bytes), size_(size) {}
    uint16_t Word() {
        if (at_ + 2 > size_) {
            failed_ = true;
            return 0;
        }
        const uint16_t value = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
        at_ += 2;
        return value;
    }
    uint32_t Long() {
        const uint32_t low = Word();
        return low | static_cast<uint32_t>(Word()) << 16;
    }
    // A name or ordinal: 0xFFFF then a number ("#n"), or a string.
    std::string NameOrOrdinal() {
        const uint16_t first = Word();
        if (first == 0xFFFF) {
            return "#" + std::to_string(Word());
        }
        return StringFrom(first);
    }
    std::string String() { return StringFrom(Word()); }
    void AlignLong() { at_ = (at_ + 3) & ~size_t{3}; }
    bool Failed() const { return failed_; }

  private:
    std::string StringFrom(uint16_t first) {
        std::string text;
        for (uint16_t c = first; c != 0 && !failed_; c = Word()) {
            text += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return text;
    }
    const unsigned char* bytes_;
    size_t size_;
    size_t at_ = 0;
    bool failed_ = false;
};

struct Item {
    int id;
    std::string className;
    uint32_t style;
    int x, y, width, height;
    std::string text;
};

// Standard class ordinals as a template may also name them.
std::string ClassName(const std::string& nameOrOrdinal) {
    static const struct {
        const char* ordinal;
        const char* name;
    } kOrdinals[] = {{"#128", "BUTTON"},  {"#129", "EDIT"},      {"#130", "STATIC"},
                     {"#131", "LISTBOX"}, {"#132", "SCROLLBAR"}, {"#133", "COMBOBOX"}};
    for (const auto& o : kOrdinals) {
        if (nameOrOrdinal == o.ordinal) {
            return o.name;
        }
    }
    return nameOrOrdinal;
}

TEST(SimpleTemplate, HoldsExactlyTheToolsControls) {
    const HMODULE module = testing_support::PlugInModule();
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(101), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    ASSERT_NE(bytes, nullptr);
    TemplateReader reader(bytes, SizeofResource(module, found));

    EXPECT_EQ(reader.Long(), 0x90C800C4u); // style
    EXPECT_EQ(reader.Long(), 0u);          // extended style
    const uint16_t count = reader.Word();
    const int16_t frame[4] = {
        static_cast<int16_t>(reader.Word()), static_cast<int16_t>(reader.Word()),
        static_cast<int16_t>(reader.Word()), static_cast<int16_t>(reader.Word())};
    EXPECT_EQ(frame[0], 0);
    EXPECT_EQ(frame[1], 0);
    EXPECT_EQ(frame[2], 229);
    EXPECT_EQ(frame[3], 133);
    EXPECT_EQ(reader.NameOrOrdinal(), ""); // no menu
    EXPECT_EQ(reader.NameOrOrdinal(), ""); // the dialog class
    EXPECT_EQ(reader.String(), "Simple Synthesis");
    EXPECT_EQ(reader.Word(), 8u); // DS_SETFONT: point size, then face
    EXPECT_EQ(reader.String(), "MS Sans Serif");

    const std::vector<Item> expected = {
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
    ASSERT_EQ(count, expected.size());
    for (const Item& want : expected) {
        SCOPED_TRACE(want.id);
        reader.AlignLong();
        EXPECT_EQ(reader.Long(), want.style);
        EXPECT_EQ(reader.Long(), 0u);
        EXPECT_EQ(static_cast<int16_t>(reader.Word()), want.x);
        EXPECT_EQ(static_cast<int16_t>(reader.Word()), want.y);
        EXPECT_EQ(static_cast<int16_t>(reader.Word()), want.width);
        EXPECT_EQ(static_cast<int16_t>(reader.Word()), want.height);
        EXPECT_EQ(static_cast<int16_t>(reader.Word()), want.id);
        // Windows compares class names without regard to case.
        EXPECT_EQ(strcasecmp(ClassName(reader.NameOrOrdinal()).c_str(), want.className.c_str()), 0);
        EXPECT_EQ(reader.NameOrOrdinal(), want.text);
        const uint16_t extra = reader.Word();
        EXPECT_EQ(extra, 0u);
    }
    EXPECT_FALSE(reader.Failed());
}

} // namespace
