// The "Simple Synthesis" dialog driven as the host drives it: its state after
// WM_INITDIALOG, the host's messages (presets, reading, showing), and what the
// user's typing, picking, dragging and spinning leave in the record.
#include "simple/simple_harness.h"

#include "host/cvnkrn32.h"
#include "standin/controls/custom_controls.h"
#include "support/plugin_module.h"
#include "tools/simple/simple_controls.h"
#include "tools/simple/simple_dialog.h"
#include "tools/simple/simple_presets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using simple_tests::HostMessage;
using simple_tests::Inspect;
using simple_tests::Plain;
using simple_tests::ReadAfter;
using standin::DialogAction;

// The tool's dialog created by a bare host: the request in the window data
// from WM_INITDIALOG on, and no record shown yet.
INT_PTR CALLBACK BareHostThunk(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // CreateDialogParamA passes the request as the lParam of WM_INITDIALOG. It has to be in
        // DWLP_USER before the message is forwarded below, because the dialog procedure finds its
        // request there from that message on.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    }
    // Windows sends a dialog some messages, WM_SETFONT for one, before WM_INITDIALOG. The slot is
    // still zero then, so they get the default handling instead of reaching a procedure that has
    // no request yet.
    if (GetWindowLongPtrA(dialog, DWLP_USER) == 0) {
        return FALSE;
    }
    return SimpleDialogProc(dialog, message, wParam, lParam);
}

// Owns a modeless dialog with everything its request points at. The request holds the addresses of
// `record` and of the document's context, so an instance must stay in place while its window
// exists. Tests use it to call the control functions directly, without the process function or a
// script around them.
struct BareDialog {
    explicit BareDialog(uint32_t sampleRate) : document(simple_tests::MakeDocument(sampleRate, 1)) {
        // Registration comes before creation: Windows does not create a dialog whose template
        // names a window class that is not registered.
        EXPECT_TRUE(standin::RegisterHostControls());
        // Fields not assigned below are zero, so the dialog procedure meets no indeterminate
        // values in the request.
        std::memset(&request, 0, sizeof request);
        request.document = &document->context;
        request.record = &record;
        request.recordSize = sizeof record;
        dialog = CreateDialogParamA(testing_support::PlugInModule(), MAKEINTRESOURCEA(101), nullptr,
                                    BareHostThunk, reinterpret_cast<LPARAM>(&request));
        // A fatal ASSERT cannot be used in a constructor, so a failed creation lets the test go on
        // with a null handle; the destructor checks for that.
        EXPECT_NE(dialog, nullptr);
    }
    // The body runs before the members are destroyed, so the window is gone before the request,
    // the record and the document that it refers to.
    ~BareDialog() {
        if (dialog != nullptr) {
            DestroyWindow(dialog);
        }
    }
    standin::RangeControlInfo Range(int id) const { return testing_support::RangeInfo(dialog, id); }
    std::vector<std::string> Entries(int id) const {
        return testing_support::ComboEntries(dialog, id);
    }

    simple_tests::DocumentHandle document;
    PresetDialogRequest request;
    // Row 0 is the default that the expectations below start from: insert position 1, shape 0,
    // 1000 ms, -120 tenths of a dB and 6000 hundredths of a hertz.
    SimpleParams record = SimpleToolPresets[0].params;
    HWND dialog = nullptr;
};

TEST(SimpleDialog, StartsWithItsListsRangesAndLabelAndNoFieldShown) {
    const struct {
        uint32_t rate;
        const char* label;
        // In hundredths of a hertz: half the sample rate, cut to whole hertz first. 11025 / 2
        // gives 5512, hence 551200 and not 551250, so the spinner stops at the very number the
        // label names.
        LONG frequencyMaximum;
    } kRates[] = {
        {44100, "&Frequency (0.01 to 22,050 Hz):", 2205000},
        {11025, "&Frequency (0.01 to 5,512 Hz):", 551200},
        {1000, "&Frequency (0.01 to 500 Hz):", 50000},
    };
    for (const auto& r : kRates) {
        SCOPED_TRACE(r.rate);
        // Each rate gets a new dialog, since the label and the frequency range are checked as
        // WM_INITDIALOG leaves them for that rate.
        BareDialog bare(r.rate);
        const HWND dialog = bare.dialog;
        EXPECT_EQ(simple_tests::ControlText(dialog, 111), r.label);
        EXPECT_EQ(bare.Entries(107), (std::vector<std::string>{"Sine", "Square", "Saw", "Triangle",
                                                               "Noise", "Absolute Sine"}));
        EXPECT_EQ(bare.Entries(110),
                  (std::vector<std::string>{"Cursor", "Start of file", "End of file"}));
        EXPECT_EQ(SendDlgItemMessageA(dialog, 110, CB_GETCURSEL, 0, 0), 2);
        // The item data holds the record's insert position for each entry, and the two orders
        // differ: Cursor is 2, Start of file is 0, End of file is 1. The selected entry 2
        // therefore stands for position 1, and code that used the list index as the position would
        // insert at the wrong place.
        const LRESULT kItemData[] = {2, 0, 1};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(SendDlgItemMessageA(dialog, 110, CB_GETITEMDATA, i, 0), kItemData[i]);
        }
        const standin::RangeControlInfo fader = bare.Range(108);
        // The fader counts tenths of a dB, so -960 is -96 dB. The length spinner below counts
        // milliseconds, up to 60000 for one minute.
        EXPECT_EQ(fader.minimum, -960);
        EXPECT_EQ(fader.maximum, 0);
        const standin::RangeControlInfo length = bare.Range(101);
        EXPECT_EQ(length.minimum, 1);
        EXPECT_EQ(length.maximum, 60000);
        EXPECT_EQ(length.buddy, GetDlgItem(dialog, 100));
        EXPECT_EQ(length.buddyKind, 8);
        const standin::RangeControlInfo frequency = bare.Range(106);
        EXPECT_EQ(frequency.minimum, 1);
        EXPECT_EQ(frequency.maximum, r.frequencyMaximum);
        EXPECT_EQ(frequency.buddy, GetDlgItem(dialog, 105));
        EXPECT_EQ(frequency.buddyKind, 12);
        // Nothing of the record is shown until the host asks.
        EXPECT_EQ(simple_tests::ControlText(dialog, 100), "");
        EXPECT_EQ(simple_tests::ControlText(dialog, 105), "");
        EXPECT_EQ(simple_tests::ControlText(dialog, 109), "-96 dB\n(100.00 %)");
        // CB_ERR means no selection. The insert list already has one at this point, but the shape
        // list gets its selection when a record is shown.
        EXPECT_EQ(SendDlgItemMessageA(dialog, 107, CB_GETCURSEL, 0, 0), CB_ERR);
    }
}

// 0x600 with a row: the record and, for a named row, the name.
TEST(SimpleDialog, LoadsBuiltInPresetsByRowAndIgnoresTheHighWord) {
    // Nines match no preset, so a refused row that still wrote to the record would fail the
    // comparison at the end.
    const SimpleParams kUntouched = {9, 9, 9, 9, 9};
    const struct {
        // The low word is the row: 0x00010003 loads row 3. Row 4 is the first past the table and
        // is refused, as is 0xFFFE. The neighbouring value 0xFFFF is no row at all but the request
        // to read the controls, as ReadAfter sends it.
        WPARAM wParam;
        LONG_PTR result;
        const char* name; // null: the name buffer keeps what it held
        SimpleParams record;
    } kCases[] = {
        {0, 1, nullptr, {1, 0, 1000, -120, 6000}},
        {1, 1, "440 Hz sync tone (5 seconds)", {1, 0, 5000, -120, 44000}},
        {2, 1, "1 kHz sync tone (5 seconds)", {1, 0, 5000, -120, 100000}},
        {3, 1, "Middle C reference (3 seconds)", {1, 0, 3000, -120, 26163}},
        {0x00010003, 1, "Middle C reference (3 seconds)", {1, 0, 3000, -120, 26163}},
        {4, 0, nullptr, kUntouched},
        {0xFFFE, 0, nullptr, kUntouched},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wParam);
        auto document = simple_tests::MakeDocument(44100, 1);
        SimpleParams record = kUntouched;
        // Neither 0 nor 1, so a script that never reached the inspection cannot pass for a refusal
        // or a success.
        LONG_PTR result = -1;
        std::string name;
        simple_tests::RunSimpleTool(
            document.get(), {Inspect([&](HWND dialog) {
                                 // Filling the name buffer first tells "left alone" from
                                 // "cleared": row 0 loads with result 1 but has no name, so "kept"
                                 // must survive there as well as for refused rows.
                                 lstrcpyA(simple_tests::RequestOf(dialog)->presetName, "kept");
                                 result = HostMessage(dialog, 0x600, c.wParam, &record);
                                 name = simple_tests::RequestOf(dialog)->presetName;
                             }),
                             Plain(DialogAction::Cancel)});
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(name, c.name != nullptr ? c.name : "kept");
        // A bytewise comparison covers the whole record: it is 20 bytes, five fields of four
        // bytes, with no padding that could differ by chance.
        EXPECT_EQ(std::memcmp(&record, &c.record, sizeof record), 0);
    }
}

// 0x601 validates, then shows every field; the canonical texts use the
// user's separators.
TEST(SimpleDialog, ShowsEveryFieldInCanonicalForm) {
    // Lengths are shown in seconds with three decimals, frequencies in hertz with two decimals and
    // grouped thousands: 1500 ms becomes "1.500" and 2205000 hundredths become "22,050.00". The
    // entry column follows the item data, so insert position 2 selects entry 0, 0 selects entry 1
    // and 1 selects entry 2.
    const struct {
        char decimal;
        char thousands;
        SimpleParams record;
        const char* length;
        const char* frequency;
        int shape;
        int insertEntry; // 0 Cursor, 1 Start, 2 End
    } kCases[] = {
        {'.', ',', {2, 1, 1500, -125, 2205000}, "1.500", "22,050.00", 1, 0},
        {'.', ',', {0, 5, 60000, 0, 1}, "60.000", "0.01", 5, 1},
        {'.', ',', {1, 3, 1, -960, 26163}, "0.001", "261.63", 3, 2},
        {',', '.', {1, 0, 1500, -120, 2205000}, "1,500", "22.050,00", 0, 2},
        {'.', ',', {1, 0, 61000, -120, 9999999}, "60.000", "22,050.00", 0, 2}, // clamped first
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.length);
        standin::SetDecimalSeparator(c.decimal);
        standin::SetThousandsSeparator(c.thousands);
        auto document = simple_tests::MakeDocument(44100, 1);
        // A copy, because 0x601 clamps the record it is given in place. In the last case 61000 ms
        // becomes 60000 and 9999999 becomes 2205000, and the spinner checks below compare with
        // these clamped values.
        SimpleParams record = c.record;
        LONG_PTR result = 0;
        std::string length, frequency, readout;
        LRESULT shape = -1, insert = -1;
        standin::RangeControlInfo fader = {}, lengthSpinner = {}, frequencySpinner = {};
        simple_tests::RunSimpleTool(
            document.get(),
            {Inspect([&](HWND dialog) {
                 result = HostMessage(dialog, 0x601, 0, &record);
                 length = simple_tests::ControlText(dialog, 100);
                 frequency = simple_tests::ControlText(dialog, 105);
                 readout = simple_tests::ControlText(dialog, 109);
                 shape = SendDlgItemMessageA(dialog, 107, CB_GETCURSEL, 0, 0);
                 insert = SendDlgItemMessageA(dialog, 110, CB_GETCURSEL, 0, 0);
                 standin::GetRangeControlInfo(GetDlgItem(dialog, 108), &fader);
                 standin::GetRangeControlInfo(GetDlgItem(dialog, 101), &lengthSpinner);
                 standin::GetRangeControlInfo(GetDlgItem(dialog, 106), &frequencySpinner);
             }),
             Plain(DialogAction::Cancel)});
        char expectedReadout[64];
        // Formatted while the case's separators are still set. After the reset below, the row with
        // a decimal comma would be compared with text that has a decimal point.
        CvFormatdBPercent(expectedReadout, record.amplitude, 2, 1, -960);
        // The separators outlast the test, and later tests expect texts such as "22,050.00", so
        // the usual pair is put back.
        standin::SetDecimalSeparator('.');
        standin::SetThousandsSeparator(',');
        EXPECT_EQ(result, 1);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(frequency, c.frequency);
        EXPECT_EQ(readout, expectedReadout);
        EXPECT_EQ(shape, c.shape);
        EXPECT_EQ(insert, c.insertEntry);
        EXPECT_EQ(fader.value, record.amplitude);
        EXPECT_EQ(lengthSpinner.value, static_cast<LONG>(record.lengthMs));
        EXPECT_EQ(frequencySpinner.value, static_cast<LONG>(record.frequency));
    }
}

// Showing a record whose insert position matches no entry keeps the selection.
TEST(SimpleDialog, UnknownInsertPositionLeavesTheSelection) {
    BareDialog bare(44100);
    SimpleParams record = {0, 0, 1000, -120, 6000};
    ShowSimpleControl(bare.dialog, &record, 110);
    // Position 0 selects entry 1, which differs from the entry 2 selected at the start. That
    // proves the first call moved the selection, so an unchanged 1 after the unknown position
    // means it was kept and not reset.
    ASSERT_EQ(SendDlgItemMessageA(bare.dialog, 110, CB_GETCURSEL, 0, 0), 1);
    record.insertPosition = 7; // not validated: shown as it is
    EXPECT_EQ(ShowSimpleControl(bare.dialog, &record, 110), 1);
    EXPECT_EQ(SendDlgItemMessageA(bare.dialog, 110, CB_GETCURSEL, 0, 0), 1);
    // 109 is the level readout and 111 the frequency label. Neither is an input for a field, so
    // showing the one and reading the other both answer 0.
    EXPECT_EQ(ShowSimpleControl(bare.dialog, &record, 109), 0);
    EXPECT_EQ(ReadSimpleControl(bare.dialog, &record, 111), 0);
}

// Typed values, read and validated when the host asks for all controls.
TEST(SimpleDialog, ReadsTypedValues) {
    // The upper frequency limit depends on the shape as well as on the rate. A triangle is held to
    // a quarter of the rate in whole hertz: 44100 / 4 gives 1102500 hundredths, and 11025 / 4 =
    // 2756.25 gives 275600. The other shapes listed go up to half the rate, so a square at 11025
    // Hz stops at 551200.
    const struct {
        uint32_t rate;
        const char* shape;
        const char* length;
        const char* frequency;
        // Expected after validation. "-5" turns into 4294962296 as an unsigned number and is then
        // clamped to 60000, whereas "0.0001" is cut to 0 and raised to the minimum of 1.
        uint32_t lengthMs;
        uint32_t frequencyHundredths;
    } kCases[] = {
        {44100, "Sine", "1.5", "440", 1500, 44000},
        {44100, "Sine", "1.001", "1.15", 1001, 115}, // just below in binary: read as typed
        {44100, "Sine", "1.0011", "0.571", 1001, 57},
        {44100, "Sine", "2", "261.63", 2000, 26163},
        {44100, "Sine", "-5", "440", 60000, 44000},       // -5000 taken as unsigned
        {44100, "Sine", "0.0015", "440", 1, 44000},       // truncated
        {44100, "Sine", "0.0001", "0.001", 1, 1},         // 0 ms and 0.1 hundredths
        {44100, "Sine", "61", "22050.5", 60000, 2205000}, // clamped
        {44100, "Sine", "abc", "4x", 1000, 6000},         // not numbers: the default stays
        {44100, "Sine", "", "", 1000, 6000},
        {44100, "Sine", "1,000", "1,000", 60000, 100000}, // grouped thousands
        {44100, "Triangle", "1", "20000", 1000, 1102500},
        {11025, "Square", "1", "6000", 1000, 551200},
        {11025, "Triangle", "1", "6000", 1000, 275600},
        {44100, "Sine", "99999999999999999", "-99999999999999999", 60000, 2205000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.length) + " / " + c.frequency);
        // Typed text stays in the edits until ReadAfter asks for all controls. The pick comes
        // first and has set the shape by then, so the frequency is checked against the limit of
        // that shape.
        const SimpleParams read =
            ReadAfter(c.rate, {simple_tests::Pick(107, c.shape), simple_tests::Type(100, c.length),
                               simple_tests::Type(105, c.frequency)});
        EXPECT_EQ(read.lengthMs, c.lengthMs);
        EXPECT_EQ(read.frequency, c.frequencyHundredths);
    }
}

// What the dialog shows, after a preset is shown or a spinner stepped, is what
// the host's OK collects.
TEST(SimpleDialog, ShownValuesAreCollectedUnchanged) {
    // These values are easily lost on the way through text. In binary, 1.001 * 1000 and 0.57 * 100
    // come out just under 1001 and 57, so plain truncation would collect 1000 and 56, and each OK
    // would lower the value by one.
    const SimpleParams kRecords[] = {
        {1, 0, 1001, -120, 115},
        {2, 3, 4097, -960, 57},
        {0, 5, 60000, 0, 2205000},
    };
    for (const SimpleParams& record : kRecords) {
        SCOPED_TRACE(record.lengthMs);
        const SimpleParams read = ReadAfter(44100, {Inspect([&record](HWND dialog) {
                                                // A copy is shown because 0x601 may change the
                                                // record it receives; the original stays as the
                                                // value to compare with.
                                                SimpleParams shown = record;
                                                HostMessage(dialog, 0x601, 0, &shown);
                                            })});
        EXPECT_EQ(std::memcmp(&read, &record, sizeof read), 0);
    }
    // One line step adds a single unit to each field, 1000 to 1001 ms and 6000 to 6001 hundredths.
    // The new values must also survive being written to the edits and read back.
    const SimpleParams spun = ReadAfter(
        44100, {simple_tests::Scroll(101, SB_LINEUP), simple_tests::Scroll(106, SB_LINEUP)});
    EXPECT_EQ(spun.lengthMs, 1001u);
    EXPECT_EQ(spun.frequency, 6001u);
}

// Reading an edit rewrites it at once with the stored value, before any
// validation, whether or not the text parsed.
TEST(SimpleDialog, ReadingRewritesTheEditCanonically) {
    // No limits apply at this stage, so the texts show the stored 32-bit value itself. "-5" is
    // 4294967296 - 5000 = 4294962296 ms, and 3000000 seconds stay although validation would cut
    // them to 60000 ms. The 19-character limit explains "3.40" too: 17 digits, the point and the 4
    // use it up.
    const struct {
        int edit;
        const char* typed;
        const char* shown;
    } kCases[] = {
        {100, "1.5", "1.500"},
        {100, "-5", "4294962.296"},
        {100, "nonsense", "1.000"},
        {100, "3000000", "3000000.000"},         // above 31 bits: still exact
        {100, "99999999", "4294967.295"},        // beyond 32 bits: saturated
        {100, "0000000000000000002.5", "2.000"}, // only 19 characters read
        {105, "22050", "22,050.00"},
        {105, "1e3", "60.00"},
        {105, "00000000000000003.456", "3.40"}, // 3.4 of 3.456
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        BareDialog bare(44100);
        SetDlgItemTextA(bare.dialog, c.edit, c.typed);
        // The answer is 1 even for text that is no number, such as "nonsense" or "1e3". The field
        // then keeps its value from row 0, and the edit is rewritten from it as "1.000" or
        // "60.00".
        EXPECT_EQ(ReadSimpleControl(bare.dialog, &bare.record, c.edit), 1);
        EXPECT_EQ(simple_tests::ControlText(bare.dialog, c.edit), c.shown);
    }
}

// Notifications change the dialog's own record at once: the shape on a pick,
// the amplitude on a drag, the fields on a spin (after taking over typing).
TEST(SimpleDialog, NotificationsEditTheRecord) {
    // A line step is one unit, but a page step of the frequency is 1000 hundredths, from 6000 down
    // to 5000. Scroll codes 8 and 9 store the typed text without adding a step: "2.5" gives
    // exactly 2500, and "123.456" is cut to 12345. A drag to -5000 ends at the fader's minimum of
    // -960.
    const struct {
        const char* what;
        standin::DialogScript actions;
        SimpleParams expected;
        int edit; // 0: no edit to check
        const char* editText;
    } kCases[] = {
        {"pick Triangle", {simple_tests::Pick(107, "Triangle")}, {1, 3, 1000, -120, 6000}, 0, ""},
        {"drag to -12.5 dB", {simple_tests::Drag(108, -125)}, {1, 0, 1000, -125, 6000}, 0, ""},
        {"drag below the range", {simple_tests::Drag(108, -5000)}, {1, 0, 1000, -960, 6000}, 0, ""},
        {"spin length up",
         {simple_tests::Scroll(101, SB_LINEUP)},
         {1, 0, 1001, -120, 6000},
         100,
         "1.001"},
        {"page frequency down",
         {simple_tests::Scroll(106, SB_PAGEDOWN)},
         {1, 0, 1000, -120, 5000},
         105,
         "50.00"},
        {"typed, then the press starts",
         {simple_tests::Type(100, "2.5"), simple_tests::Scroll(101, 8)},
         {1, 0, 2500, -120, 6000},
         100,
         "2.500"},
        {"typed, then the press repeats",
         {simple_tests::Type(105, "123.456"), simple_tests::Scroll(106, 9)},
         {1, 0, 1000, -120, 12345},
         105,
         "123.45"},
        {"typing alone changes nothing",
         {simple_tests::Type(100, "2.5")},
         {1, 0, 1000, -120, 6000},
         100,
         "2.5"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        auto document = simple_tests::MakeDocument(44100, 1);
        // The table row is const, so its actions are copied before the inspection and the cancel
        // are appended. The inspection has to come last but one, while the dialog and its record
        // still exist.
        standin::DialogScript script = c.actions;
        SimpleParams edited = {};
        std::string text;
        script.push_back(Inspect([&](HWND dialog) {
            // Taken straight from the request's record, without 0x600: a read would take over
            // pending text itself and hide whether the notification had done so. In the last row
            // the record must still hold 1000 ms while the edit says "2.5".
            edited = *static_cast<SimpleParams*>(simple_tests::RequestOf(dialog)->record);
            if (c.edit != 0) {
                text = simple_tests::ControlText(dialog, c.edit);
            }
        }));
        script.push_back(Plain(DialogAction::Cancel));
        // A cancelled dialog makes the process function return -1. The edits went into the record
        // alone, so the document still has no frames at the end.
        EXPECT_EQ(simple_tests::RunSimpleTool(document.get(), script), -1);
        EXPECT_EQ(std::memcmp(&edited, &c.expected, sizeof edited), 0)
            << edited.insertPosition << " " << edited.shape << " " << edited.lengthMs << " "
            << edited.amplitude << " " << edited.frequency;
        if (c.edit != 0) {
            EXPECT_EQ(text, c.editText);
        }
        EXPECT_EQ(standin::FrameCount(document.get()), 0);
    }
}

// The request that the process function hands to the host.
TEST(SimpleDialog, RequestNamesTheToolsTemplateRecordAndFlags) {
    // Bit 0 of the context's flags adds 0x8000000 to the usual dialog flags 25 (0x19). The value
    // 0x81 shows that bit 0x80 has no influence on the result.
    for (uint32_t flags : {0u, 1u, 0x81u}) {
        auto document = simple_tests::MakeDocument(44100, 1);
        document->context.flags = flags;
        PresetDialogRequest seen = {};
        // The request is copied while the dialog is open and compared after the run. The pointers
        // in it are compared as addresses or lead to the tool's texts; the document outlives the
        // run.
        simple_tests::RunSimpleTool(
            document.get(), {Inspect([&](HWND dialog) { seen = *simple_tests::RequestOf(dialog); }),
                             Plain(DialogAction::Cancel)});
        EXPECT_EQ(seen.dialogFlags, (flags & 1u) != 0 ? 0x8000019u : 25u);
        EXPECT_EQ(seen.instance, testing_support::PlugInModule());
        EXPECT_EQ(seen.templateId, 101u);
        EXPECT_EQ(seen.document, &document->context);
        // Size and format must change together with the record: five fields of four bytes and five
        // conversions. The fourth, the amplitude, is the signed one because levels go down to
        // -960.
        EXPECT_EQ(seen.recordSize, 20u);
        EXPECT_STREQ(seen.fieldFormat, "%u%u%lu%d%lu");
        EXPECT_STREQ(seen.storeKey, "cvnsyn");
        EXPECT_STREQ(seen.title, "Simple Synthesis");
        EXPECT_EQ(seen.toolId, 319u);
        EXPECT_EQ(seen.zero64, 0u);
    }
}

} // namespace
