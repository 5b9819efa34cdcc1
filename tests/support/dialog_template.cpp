/*
 * Decodes a dialog resource into a DialogTemplate and compares its controls with an expected list.
 * The reader moves one position through the bytes, so fields must be read in exactly the order in
 * which they are stored. Running past the end does not stop the decoding at once: it sets a
 * lasting flag, which ends the loop over the controls and is handed on as `complete`.
 * ExpectControls does not look at that flag, so a caller has to check it separately.
 */
#include "support/dialog_template.h"

#include <gtest/gtest.h>

#include <strings.h>

namespace testing_support {

namespace {

// Little-endian 16-bit words, texts in UTF-16 (ASCII here), items aligned to
// 32 bits from the start of the template.
class Reader {
  public:
    Reader(const unsigned char* bytes, size_t size) : bytes_(bytes), size_(size) {}
    uint16_t Word() {
        // A failed read leaves the position where it is and yields 0, so callers need no check
        // after each field; `ok_` never returns to true.
        if (at_ + 2 > size_) {
            ok_ = false;
            return 0;
        }
        const uint16_t value = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
        at_ += 2;
        return value;
    }
    // Turns a stored 0xFFFF into -1, the id that unnamed labels carry.
    int Signed() { return static_cast<int16_t>(Word()); }
    uint32_t Long() {
        // The low word is read in a statement of its own because C++ does not fix the order in
        // which the operands of | are evaluated.
        const uint32_t low = Word();
        return low | static_cast<uint32_t>(Word()) << 16;
    }
    std::string Text() { return TextFrom(Word()); }
    // 0xFFFF and an ordinal ("#n"), or a text.
    std::string NameOrOrdinal() {
        // The first word decides the form. If it is not 0xFFFF it is already the first character,
        // so it is passed on; a 0 gives an empty string.
        const uint16_t first = Word();
        if (first == 0xFFFF) {
            return "#" + std::to_string(Word());
        }
        return TextFrom(first);
    }
    // Rounds the offset up to a multiple of 4: 18 becomes 20, and 20 stays.
    void AlignLong() { at_ = (at_ + 3) & ~size_t{3}; }
    bool ok() const { return ok_; }

  private:
    std::string TextFrom(uint16_t first) {
        std::string text;
        // Also ends on truncated data, since a failed Word() returns 0.
        for (uint16_t c = first; c != 0 && ok_; c = Word()) {
            text += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return text;
    }
    const unsigned char* bytes_;
    size_t size_;
    size_t at_ = 0;
    bool ok_ = true;
};

std::string StandardClass(const std::string& stored) {
    static const struct {
        const char* ordinal;
        const char* name;
    } kOrdinals[] = {{"#128", "BUTTON"},  {"#129", "EDIT"},      {"#130", "STATIC"},
                     {"#131", "LISTBOX"}, {"#132", "SCROLLBAR"}, {"#133", "COMBOBOX"}};
    for (const auto& o : kOrdinals) {
        if (stored == o.ordinal) {
            return o.name;
        }
    }
    return stored;
}

} // namespace

DialogTemplate ReadDialogTemplate(HMODULE module, int id) {
    DialogTemplate read;
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_DIALOG);
    if (found == nullptr) {
        return read;
    }
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    if (bytes == nullptr) {
        return read;
    }
    Reader reader(bytes, SizeofResource(module, found));
    read.style = reader.Long();
    read.extendedStyle = reader.Long();
    const uint16_t count = reader.Word();
    read.x = reader.Signed();
    read.y = reader.Signed();
    read.width = reader.Signed();
    read.height = reader.Signed();
    read.menu = reader.NameOrOrdinal();
    read.className = reader.NameOrOrdinal();
    read.caption = reader.Text();
    // The font fields are stored only when this style bit is set; reading them without it would
    // consume the bytes of the first control.
    if ((read.style & DS_SETFONT) != 0) {
        read.pointSize = reader.Word();
        read.face = reader.Text();
    }
    // When the data ends early, the control being read is still added, with zeros for what was
    // missing, and then the loop stops.
    for (uint16_t i = 0; i < count && reader.ok(); ++i) {
        reader.AlignLong();
        TemplateControl control;
        control.style = reader.Long();
        control.extendedStyle = reader.Long();
        control.x = reader.Signed();
        control.y = reader.Signed();
        control.width = reader.Signed();
        control.height = reader.Signed();
        control.id = reader.Signed();
        control.className = StandardClass(reader.NameOrOrdinal());
        control.text = reader.NameOrOrdinal();
        control.extraBytes = reader.Word();
        read.controls.push_back(control);
    }
    read.complete = reader.ok();
    return read;
}

bool SameClassName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

void ExpectControls(const DialogTemplate& read, const std::vector<ExpectedControl>& expected) {
    // Must be an ASSERT, since the loop indexes `read.controls` by the expected count. It leaves
    // only this function; the calling test goes on.
    ASSERT_EQ(read.controls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const ExpectedControl& want = expected[i];
        const TemplateControl& got = read.controls[i];
        SCOPED_TRACE("control " + std::to_string(want.id) + " " + want.text);
        EXPECT_EQ(got.id, want.id);
        EXPECT_TRUE(SameClassName(got.className, want.className)) << got.className;
        EXPECT_EQ(got.style, want.style);
        EXPECT_EQ(got.extendedStyle, 0u);
        EXPECT_EQ((std::vector<int>{got.x, got.y, got.width, got.height}),
                  (std::vector<int>{want.x, want.y, want.width, want.height}));
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.extraBytes, 0u);
    }
}

} // namespace testing_support
