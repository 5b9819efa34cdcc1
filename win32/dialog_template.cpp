/*
 * Turns the raw bytes of a dialog template into a DialogTemplate. One Reader moves forward through
 * the header, the optional font and the items, so the reads must stay in the order of the layout.
 * A read that does not fit yields zero and sets a lasting failure flag, which lets the parser
 * check once at the end instead of after every field. Each item's creationData points into the
 * input, so those bytes must outlive the result.
 */
#include "win32/dialog_template.h"

#include "win32/ansi_text.h"

namespace win32 {

namespace {

// Reads little-endian fields within [0, size), tracking whether all fitted.
class Reader {
  public:
    Reader(const unsigned char* bytes, size_t size) : bytes_(bytes), size_(size) {}

    bool ok() const { return ok_; }
    size_t offset() const { return offset_; }
    const unsigned char* here() const { return bytes_ + offset_; }

    WORD Word() {
        if (!Has(2)) {
            return 0;
        }
        const WORD value = static_cast<WORD>(bytes_[offset_] | bytes_[offset_ + 1] << 8);
        offset_ += 2;
        return value;
    }
    DWORD Dword() {
        // The low half is read in a statement of its own because the operands of | have no fixed
        // evaluation order. Bytes 78 56 34 12 give 0x12345678.
        const DWORD low = Word();
        return low | static_cast<DWORD>(Word()) << 16;
    }
    SHORT Short() { return static_cast<SHORT>(Word()); }
    BYTE Byte() {
        if (!Has(1)) {
            return 0;
        }
        return bytes_[offset_++];
    }
    std::string Text() {
        const size_t start = offset_;
        size_t count = 0;
        // A text without a terminator also ends the loop, as Word returns 0 once the bytes run
        // out; the failure flag then makes the result empty.
        while (ok_ && Word() != 0) {
            ++count;
        }
        return ok_ ? AnsiFromUtf16Bytes(bytes_ + start, count) : std::string();
    }
    // 0x0000: none (ordinal 0); 0xFFFF + WORD: an ordinal; otherwise a text.
    ResourceKey Key() {
        ResourceKey key;
        if (!Has(2)) {
            return key;
        }
        // Only peeks: if this is the first character of a text, Text must read it again.
        const WORD first = static_cast<WORD>(bytes_[offset_] | bytes_[offset_ + 1] << 8);
        if (first == 0x0000) {
            offset_ += 2;
        } else if (first == 0xFFFF) {
            offset_ += 2;
            key.ordinal = Word();
        } else {
            key.isOrdinal = false;
            key.text = Text();
        }
        return key;
    }
    void AlignToDword() {
        // Rounds the offset from the template's start, not the address: 5 becomes 8 and 8 stays.
        offset_ = (offset_ + 3) & ~size_t{3};
        if (offset_ > size_) {
            ok_ = false;
        }
    }
    void Skip(size_t count) {
        if (Has(count)) {
            offset_ += count;
        }
    }

  private:
    bool Has(size_t count) {
        // Compares with what remains, because offset_ + count could wrap for a huge count. The
        // subtraction relies on offset_ not exceeding size_ while ok_ is true.
        if (!ok_ || count > size_ - offset_) {
            ok_ = false;
            return false;
        }
        return true;
    }

    const unsigned char* bytes_;
    size_t size_;
    size_t offset_ = 0;
    bool ok_ = true;
};

void ReadItem(Reader& in, bool extended, DialogItem& item) {
    in.AlignToDword();
    if (extended) {
        item.helpId = in.Dword();
        item.exStyle = in.Dword();
        item.style = in.Dword();
    } else {
        item.style = in.Dword();
        item.exStyle = in.Dword();
    }
    item.x = in.Short();
    item.y = in.Short();
    item.cx = in.Short();
    item.cy = in.Short();
    // A WORD of 0xFFFF becomes 65535, while a DWORD of 0xFFFFFFFF becomes -1.
    item.id = extended ? static_cast<int>(in.Dword()) : static_cast<int>(in.Word());
    item.windowClass = in.Key();
    item.title = in.Key();
    // Taken before the size is read, so creationData starts at the size WORD itself.
    const unsigned char* data = in.here();
    const WORD dataSize = in.Word();
    if (dataSize != 0) {
        item.creationData = data;
        in.Skip(dataSize);
    }
}

} // namespace

const char* PredefinedControlClass(WORD atom) {
    switch (atom) {
    case 0x80:
        return "BUTTON";
    case 0x81:
        return "EDIT";
    case 0x82:
        return "STATIC";
    case 0x83:
        return "LISTBOX";
    case 0x84:
        return "SCROLLBAR";
    case 0x85:
        return "COMBOBOX";
    default:
        return nullptr;
    }
}

bool ParseDialogTemplate(const unsigned char* bytes, size_t size, DialogTemplate& result) {
    if (bytes == nullptr) {
        return false;
    }
    Reader in(bytes, size);
    DialogTemplate t;
    const WORD version = in.Word();
    const WORD signature = in.Word();
    t.extended = version == 1 && signature == 0xFFFF;
    if (t.extended) {
        t.helpId = in.Dword();
        t.exStyle = in.Dword();
        t.style = in.Dword();
    } else {
        // Without the extended signature, the two WORDs already read are the low and high halves
        // of the style.
        t.style = static_cast<DWORD>(version) | static_cast<DWORD>(signature) << 16;
        t.exStyle = in.Dword();
    }
    const WORD count = in.Word();
    t.x = in.Short();
    t.y = in.Short();
    t.cx = in.Short();
    t.cy = in.Short();
    t.menu = in.Key();
    t.windowClass = in.Key();
    t.caption = in.Text();
    if ((t.style & DS_SETFONT) != 0) {
        t.hasFont = true;
        t.pointSize = in.Word();
        if (t.extended) {
            t.weight = in.Word();
            t.italic = in.Byte();
            t.charset = in.Byte();
        }
        t.face = in.Text();
    }
    // Stopping at the first failure keeps a large count in a truncated template from adding up to
    // 65535 blank items.
    for (WORD i = 0; i < count && in.ok(); ++i) {
        DialogItem item;
        ReadItem(in, t.extended, item);
        t.items.push_back(item);
    }
    if (!in.ok()) {
        return false;
    }
    // Assigned only on success, so a failed parse leaves the caller's object unchanged.
    result = std::move(t);
    return true;
}

} // namespace win32
