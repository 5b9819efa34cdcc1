// The DTMF/MF dialog and process function through the stand-in preset dialog,
// played as a user would: what the dialog shows, what typing, clicking,
// spinning and dragging store, the preset messages, the preview, and where
// the accepted sequence lands.
#include "tests/dtmf/tone_model.h"

#include "host/cvnkrn32.h"
#include "plugin/preset_dialog.h"
#include "standin/host_log.h"
#include "standin/kernel/documents.h"
#include "standin/dialog/preset_dialog_script.h"
#include "standin/progress/progress_display.h"
#include "support/plugin_module.h"
#include "support/tool_harness.h"
#include "tools/dtmf/tone_controls.h"
#include "tools/dtmf/tone_dialog.h"
#include "tools/dtmf/tone_presets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using standin::DialogAction;
using tone_model::Record;

using testing_support::Click;
using testing_support::Drag;
using testing_support::Inspect;
using testing_support::Load;
using testing_support::Plain;
using testing_support::Scroll;
using testing_support::Type;

std::string Text(HWND dialog, int id) {
    return testing_support::ControlText(dialog, id);
}

// CB_GETCURSEL answers -1 when nothing is selected, and that becomes "(none)" rather than an
// index. CB_GETLBTEXT is not told the size of the buffer, so an entry in the list has to stay
// below 64 characters.
std::string ComboSelection(HWND dialog) {
    const LRESULT selected = SendDlgItemMessageA(dialog, kToneInsertList, CB_GETCURSEL, 0, 0);
    if (selected < 0) {
        return "(none)";
    }
    char text[64] = {};
    SendDlgItemMessageA(dialog, kToneInsertList, CB_GETLBTEXT, static_cast<WPARAM>(selected),
                        reinterpret_cast<LPARAM>(text));
    return text;
}

std::string Readout(int32_t amplitude) {
    char text[64] = {};
    CvFormatdBPercent(text, amplitude, 2, 1, -960);
    return text;
}

// Gives the record that the open dialog is editing, reached through its request. Changes made
// through the controls can be seen here before the dialog is accepted, so call it from within an
// Inspect step.
ToneParams& Edited(HWND dialog) {
    return *static_cast<ToneParams*>(DialogRequest(dialog)->record);
}

// One of the host's messages, with the result it leaves in DWLP_MSGRESULT.
LONG_PTR Ask(HWND dialog, UINT message, WPARAM wParam, ToneParams& record) {
    return testing_support::HostMessage(dialog, message, wParam, &record);
}

// Compares whole records, including the bytes after the NUL of each text field. Two records with
// equal texts but different leftovers behind them count as different.
bool SameBytes(const ToneParams& a, const ToneParams& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Gives each test a fresh document and resets the process-wide host settings on both sides of it,
// so that a decimal comma or a running log does not reach the next test.
class ToneDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::PlugInModule();
        standin::ResetFaults();
        standin::ResetProgressDisplay();
        standin::SetDecimalSeparator('.');
        document_ = testing_support::MakeDocument(8000, 1);
    }
    void TearDown() override {
        document_.reset();
        standin::StopHostLog();
        standin::ResetFaults();
        standin::SetDecimalSeparator('.');
    }

    // Runs the tool from its row of the tool table with the given script.
    LONG RunTool(standin::DialogScript script) {
        return testing_support::RunToolRow(2, document_.get(), std::move(script));
    }

    // Most expectations sit in lambdas that run as steps of the script. If the dialog did not open
    // or the script broke off, they would be skipped silently, so each test calls this after its
    // run to turn that into a failure.
    void ExpectScriptPlayed() {
        const standin::DialogOutcome& outcome = standin::LastDialogOutcome();
        EXPECT_TRUE(outcome.ran);
        EXPECT_EQ(outcome.error, "");
    }

    testing_support::DocumentHandle document_;
};

TEST_F(ToneDialog, ShowsTheDefaultRecord) {
    for (const char separator : {'.', ','}) {
        standin::SetDecimalSeparator(separator);
        // Joins two parts with the separator under test: seconds("0", "200") is "0,200" in the
        // second round. The readout check below borrows it for "-12" and "0 dB\n".
        const auto seconds = [separator](const char* whole, const char* fraction) {
            return std::string(whole) + separator + fraction;
        };
        bool inspected = false;
        // A cancelled dialog makes the tool return -1.
        EXPECT_EQ(RunTool({Inspect([&](HWND d) {
                               inspected = true;
                               EXPECT_EQ(Text(d, kToneDialStringLabel),
                                         "&Dial string (1234567890ABCD*#):");
                               EXPECT_EQ(Text(d, kToneDialStringEdit), "1234567890ABCD*#");
                               EXPECT_EQ(IsDlgButtonChecked(d, kToneDtmfRadio), 1u);
                               EXPECT_EQ(IsDlgButtonChecked(d, kToneMfRadio), 0u);
                               EXPECT_EQ(Text(d, kToneLengthEdit), seconds("0", "200"));
                               EXPECT_EQ(Text(d, kToneBreakEdit), seconds("0", "100"));
                               EXPECT_EQ(Text(d, kTonePauseEdit), seconds("0", "200"));
                               EXPECT_EQ(Text(d, kToneAmplitudeReadout), Readout(-120));
                               // The first nine characters are exactly "-12.0 dB\n". This pins the
                               // first line literally, because the comparison with Readout alone
                               // would also pass if the formatter itself went wrong.
                               EXPECT_EQ(Text(d, kToneAmplitudeReadout).substr(0, 9),
                                         seconds("-12", "0 dB\n"));
                               // Message 0x600 asks the fader for its position, which is the
                               // amplitude in the same tenths of a decibel, with no offset.
                               EXPECT_EQ(SendDlgItemMessageA(d, kToneAmplitudeFader, 0x600, 0, 0),
                                         -120);
                               EXPECT_EQ(IsDlgButtonChecked(d, kToneFadeCheck), 1u);
                               EXPECT_EQ(Text(d, kTonePauseCharacterEdit), ",");
                               EXPECT_EQ(ComboSelection(d), "End of file");
                           }),
                           Plain(DialogAction::Cancel)}),
                  -1);
        ExpectScriptPlayed();
        EXPECT_TRUE(inspected);
        EXPECT_EQ(standin::FrameCount(document_.get()), 0); // cancelled: nothing changed
    }
}

TEST_F(ToneDialog, HandsTheHostItsRequest) {
    for (const uint32_t flags : {0u, 1u}) {
        // The flag is set before the run because the request under test is made for that run from
        // this document.
        document_->context.flags = flags;
        RunTool({Inspect([&](HWND d) {
                     const PresetDialogRequest* request = DialogRequest(d);
                     // 25 is 0x19, so a document flag of 1 adds exactly one bit, 0x08000000, and
                     // leaves the others as they were.
                     EXPECT_EQ(request->dialogFlags, flags ? 0x8000019u : 25u);
                     EXPECT_EQ(request->templateId, 102u);
                     EXPECT_EQ(request->document, &document_->context);
                     // The size agrees with the field format below: seven 4-byte numbers make 28,
                     // and the texts of 81 and 2 bytes bring it to 111, with no padding. A field
                     // added to the record changes both the size and the format.
                     EXPECT_EQ(request->recordSize, 111u);
                     EXPECT_STREQ(request->fieldFormat, "%u%u%u%u%d%u%u%81s%2s");
                     EXPECT_STREQ(request->storeKey, "cvnsyn");
                     EXPECT_STREQ(request->title, "DTMF/MF Tones");
                     EXPECT_EQ(request->toolId, 317u);
                 }),
                 Plain(DialogAction::Cancel)});
        ExpectScriptPlayed();
    }
}

// Switching to MF drops the D from the key list in the label, but the dial string keeps its D in
// both the control and the record. The style limits what sounds, not what may be entered.
TEST_F(ToneDialog, StyleButtonsStoreTheStyleAndRewriteTheKeyList) {
    RunTool({Click(kToneMfRadio), Inspect([](HWND d) {
                 EXPECT_EQ(Edited(d).style, 207u);
                 EXPECT_EQ(Text(d, kToneDialStringLabel), "&Dial string (1234567890ABC*#):");
                 EXPECT_EQ(Text(d, kToneDialStringEdit), "1234567890ABCD*#");
                 EXPECT_STREQ(Edited(d).dialString, "1234567890ABCD*#");
             }),
             Click(kToneDtmfRadio), Inspect([](HWND d) {
                 EXPECT_EQ(Edited(d).style, 206u);
                 EXPECT_EQ(Text(d, kToneDialStringLabel), "&Dial string (1234567890ABCD*#):");
             }),
             Plain(DialogAction::Cancel)});
    ExpectScriptPlayed();
}

// A seconds edit is read when its spinner starts (code 8) or repeats (9);
// the spinner then steps from the value taken over, within its own range.
TEST_F(ToneDialog, SpinnersTakeOverTypedSecondsThenStep) {
    // All rows play in one dialog, so each starts from the value the row before it left. 1.5 typed
    // with code 8 becomes 1500, a line up gives 1501, and a page down takes off 100 for 1401. The
    // text 0.0042 is 4.2 ms and is cut to 4. Tone and break lengths end at 2000, the pause at
    // 5000.
    const struct {
        int edit;
        int spinner;
        const char* typed;
        WORD code;
        uint32_t ms;
        const char* shown;
    } steps[] = {
        {kToneLengthEdit, kToneLengthSpinner, "1.5", 8, 1500, "1.500"},
        {kToneLengthEdit, kToneLengthSpinner, nullptr, SB_LINEUP, 1501, "1.501"},
        {kToneLengthEdit, kToneLengthSpinner, nullptr, SB_PAGEDOWN, 1401, "1.401"},
        {kToneLengthEdit, kToneLengthSpinner, nullptr, SB_TOP, 2000, "2.000"},
        {kToneLengthEdit, kToneLengthSpinner, "0.0042", 9, 4, "0.004"},
        {kToneLengthEdit, kToneLengthSpinner, nullptr, SB_BOTTOM, 1, "0.001"},
        {kToneBreakEdit, kToneBreakSpinner, nullptr, SB_TOP, 2000, "2.000"},
        {kToneBreakEdit, kToneBreakSpinner, "0.25", 8, 250, "0.250"},
        {kTonePauseEdit, kTonePauseSpinner, nullptr, SB_TOP, 5000, "5.000"},
        {kTonePauseEdit, kTonePauseSpinner, nullptr, SB_LINEDOWN, 4999, "4.999"},
        // Without a start code, typed text is not taken over.
        {kTonePauseEdit, kTonePauseSpinner, "0.3", SB_LINEUP, 5000, "5.000"},
    };
    standin::DialogScript script;
    for (const auto& s : steps) {
        // A row without typed text scrolls from the stored value alone.
        if (s.typed != nullptr) {
            script.push_back(Type(s.edit, s.typed));
        }
        script.push_back(Scroll(s.spinner, s.code));
        // The step is copied into the lambda, which runs when RunTool plays the script, after this
        // loop has ended.
        script.push_back(Inspect([s](HWND d) {
            EXPECT_EQ(SecondsFieldValue(&Edited(d), s.edit), s.ms) << s.edit << " " << s.code;
            EXPECT_EQ(Text(d, s.edit), s.shown) << s.edit << " " << s.code;
        }));
    }
    script.push_back(Plain(DialogAction::Cancel));
    RunTool(script);
    ExpectScriptPlayed();
}

TEST_F(ToneDialog, ReadsSecondsFields) {
    // Each row follows one text through three stages: the number stored by the read, the text then
    // shown, and the number left by validation. For example, "0.0009" is 0.9 ms, is stored as 0,
    // and is raised to 1. "-1" is -1000 ms, which as an unsigned 32-bit number is 4294966296; it
    // is shown as such and then lowered to 2000. Text that is not a number leaves the 200 already
    // in the record.
    const struct {
        char separator;
        const char* typed;
        uint32_t stored;
        const char* shown;
        uint32_t validated;
    } cases[] = {
        {'.', "1.5", 1500, "1.500", 1500},
        {'.', "1.001", 1001, "1.001", 1001}, // 1000.9999... read as what it shows
        {'.', "0.0009", 0, "0.000", 1},
        {'.', "3", 3000, "3.000", 2000},
        {'.', "not a number", 200, "0.200", 200},
        {'.', "-1", 0xFFFFFC18u, "4294966.296", 2000},
        {'.', "3000000", 3000000000u, "3000000.000", 2000},   // above 31 bits: still exact
        {'.', "99999999", 0xFFFFFFFFu, "4294967.295", 2000},  // beyond 32 bits: saturated
        {'.', "-99999999", 0x80000000u, "2147483.648", 2000}, // and below
        {'.', "0000000000000000001.5", 1000, "1.000", 1000},  // only 19 characters read
        {',', "1,5", 1500, "1,500", 1500},
    };
    for (const auto& c : cases) {
        standin::SetDecimalSeparator(c.separator);
        RunTool({Inspect([&c](HWND d) {
                     // A separate record is used, so the dialog's own record cannot supply the
                     // value that is checked.
                     ToneParams p = Record(206, "1");
                     SetDlgItemTextA(d, kToneLengthEdit, c.typed);
                     // The read accepts values outside the range and also rewrites the control
                     // with what it stored. Keeping to the limits is left to ValidateToneParams,
                     // so a caller that needs a usable length has to run both, in this order.
                     EXPECT_EQ(ReadToneControl(d, &p, kToneLengthEdit), 1);
                     EXPECT_EQ(p.toneLength, c.stored) << c.typed;
                     EXPECT_EQ(Text(d, kToneLengthEdit), c.shown) << c.typed;
                     ValidateToneParams(d, &p);
                     EXPECT_EQ(p.toneLength, c.validated) << c.typed;
                 }),
                 Plain(DialogAction::Cancel)});
        ExpectScriptPlayed();
    }
}

// Dragging sets the position itself, while a page up adds 10, a whole decibel: -300 becomes -290.
// Record and readout have to move together at each step, down to the lowest position of -960.
TEST_F(ToneDialog, FaderSetsTheAmplitudeAndItsReadout) {
    RunTool({Drag(kToneAmplitudeFader, -300), Inspect([](HWND d) {
                 EXPECT_EQ(Edited(d).amplitude, -300);
                 EXPECT_EQ(Text(d, kToneAmplitudeReadout), Readout(-300));
             }),
             Scroll(kToneAmplitudeFader, SB_PAGEUP), Inspect([](HWND d) {
                 EXPECT_EQ(Edited(d).amplitude, -290);
                 EXPECT_EQ(Text(d, kToneAmplitudeReadout), Readout(-290));
             }),
             Drag(kToneAmplitudeFader, -960), Inspect([](HWND d) {
                 EXPECT_EQ(Edited(d).amplitude, -960);
                 EXPECT_EQ(Text(d, kToneAmplitudeReadout), Readout(-960));
             }),
             Plain(DialogAction::Cancel)});
    ExpectScriptPlayed();
}

TEST_F(ToneDialog, TypedTextKeepsTheFieldsLimits) {
    // Ninety characters are more than the dial string holds: its 81 bytes leave room for 80 and
    // the NUL. The pause character has 2 bytes, so of "yz" just the "y" is kept.
    const std::string ninety(90, '7');
    RunTool({Type(kToneDialStringEdit, "abc*#d"), Type(kTonePauseCharacterEdit, "x"),
             Inspect([](HWND d) {
                 EXPECT_EQ(Text(d, kToneDialStringEdit), "ABC*#D"); // upper case as typed
                 EXPECT_EQ(Text(d, kTonePauseCharacterEdit), "x");  // lower case kept
             }),
             Type(kToneDialStringEdit, ninety), Type(kTonePauseCharacterEdit, "yz"),
             Inspect([](HWND d) {
                 // Reading into a fresh record checks the stored text for its length and its NUL
                 // apart from what the edit control displays.
                 ToneParams p = Record(206, "");
                 ReadToneControl(d, &p, kToneDialStringEdit);
                 ReadToneControl(d, &p, kTonePauseCharacterEdit);
                 EXPECT_EQ(std::string(p.dialString), std::string(80, '7'));
                 EXPECT_STREQ(p.pauseCharacter, "y");
             }),
             Plain(DialogAction::Cancel)});
    ExpectScriptPlayed();
}

TEST_F(ToneDialog, ShowsTextFieldsLiterally) {
    RunTool({Inspect([](HWND d) {
                 // Percent signs would be taken for conversions if a text were passed on as a
                 // format. Sequences such as "%S" and a lone "%" at the end have to reach the
                 // controls unchanged.
                 ToneParams p = Record(206, "1%S2%D%%3%N%", "%");
                 EXPECT_EQ(Ask(d, 0x601, 0, p), 1);
                 EXPECT_EQ(Text(d, kToneDialStringEdit), "1%S2%D%%3%N%");
                 EXPECT_EQ(Text(d, kTonePauseCharacterEdit), "%");
                 // A field without its NUL shows its 81 bytes and no more.
                 std::memset(p.dialString, '5', sizeof p.dialString);
                 // The pause character is filled without a NUL as well, and with a different
                 // digit. If showing the dial string ran on into it, a 9 would turn up among the
                 // fives and the search below would find it.
                 std::memcpy(p.pauseCharacter, "99", 2);
                 ShowToneControl(d, &p, kToneDialStringEdit);
                 const std::string shown = Text(d, kToneDialStringEdit);
                 EXPECT_LE(shown.size(), 81u);
                 EXPECT_EQ(shown.find_first_not_of('5'), std::string::npos) << shown;
             }),
             Plain(DialogAction::Cancel)});
    ExpectScriptPlayed();
}

// The low word of wParam is the row index, taken as a signed 16-bit number: 0x8000 is -32768 and
// not row 32768. An index outside the table answers 0 and leaves both the record and the preset
// name as they were, so the host can tell that nothing was loaded.
TEST_F(ToneDialog, LoadsBuiltInPresetsByIndex) {
    const struct {
        WPARAM wParam;
        LONG_PTR result;
        int row; // -1: nothing copied
        const char* name;
    } cases[] = {
        {0, 1, 0, "previous"}, // row 0 has no name: the buffer keeps its text
        {1, 1, 1, "Entire DTMF range (1234567890ABCD*#)"},
        {2, 1, 2, "Entire MF range (1234567890ABC*#)"},
        {3, 1, 3, "Mary had a little lamb"},
        {4, 1, 4, "Ostrel, Inc."},
        {0x00010003, 1, 3, "Mary had a little lamb"}, // the high word is ignored
        {5, 0, -1, "previous"},
        {0x7FFF, 0, -1, "previous"},
        {0x8000, 0, -1, "previous"}, // -32768
        {0xFFFE, 0, -1, "previous"}, // -2
    };
    RunTool({Inspect([&cases](HWND d) {
                 for (const auto& c : cases) {
                     // The name is set again for every case, since a loaded row overwrites it.
                     // Otherwise a name left by the previous case could pass for one that was
                     // kept.
                     std::strcpy(DialogRequest(d)->presetName, "previous");
                     // The values differ from those of the built-in rows, so both a missing copy
                     // and a partial one show up in the byte comparison.
                     ToneParams p = Record(207, "untouched", ";", 1, 2, 3, -4, 5);
                     const ToneParams before = p;
                     EXPECT_EQ(Ask(d, 0x600, c.wParam, p), c.result) << c.wParam;
                     EXPECT_TRUE(SameBytes(p, c.row < 0 ? before : ToneToolPresets[c.row].params))
                         << c.wParam;
                     EXPECT_STREQ(DialogRequest(d)->presetName, c.name) << c.wParam;
                 }
             }),
             Load(3), Inspect([](HWND d) {
                 // Here the preset is loaded by a script step rather than by a message sent
                 // directly, so the controls are also expected to show the new record.
                 EXPECT_EQ(Text(d, kToneDialStringEdit), "3212333,222,333,3212333,22321");
                 EXPECT_EQ(Text(d, kToneLengthEdit), "0.100");
                 EXPECT_STREQ(DialogRequest(d)->presetName, "Mary had a little lamb");
             }),
             Plain(DialogAction::Cancel)});
    ExpectScriptPlayed();
}

// 0x600 with 0xFFFF (high word ignored) reads every control and validates.
TEST_F(ToneDialog, ReadsEveryControlIntoTheRecord) {
    // The controls are filled with a mix of good and out-of-range values, and the record starts
    // with different ones. A field that the read skipped would therefore keep its old value and be
    // noticed.
    RunTool({Inspect([](HWND d) {
                 SetDlgItemTextA(d, kToneLengthEdit, "3");
                 SetDlgItemTextA(d, kToneBreakEdit, "0.0004");
                 SetDlgItemTextA(d, kTonePauseEdit, "-2");
                 SetDlgItemTextA(d, kToneDialStringEdit, "ABC,D");
                 SetDlgItemTextA(d, kTonePauseCharacterEdit, ";");
                 CheckRadioButton(d, kToneDtmfRadio, kToneMfRadio, kToneMfRadio);
                 CheckDlgButton(d, kToneFadeCheck, 0);
                 SendDlgItemMessageA(d, kToneAmplitudeFader, 0x606, 1, -77);
                 // Index -1 clears the selection of the list.
                 SendDlgItemMessageA(d, kToneInsertList, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
                 ToneParams p = Record(206, "old", ",", 9, 9, 9, -9, 1);
                 EXPECT_EQ(Ask(d, 0x600, 0x0001FFFF, p), 1);
                 // The typed values after reading and validation: "3" is 3000 and falls to 2000,
                 // "0.0004" is cut to 0 and rises to 1, and "-2" wraps to a huge unsigned number
                 // and falls to the pause limit of 5000.
                 const ToneParams expected = Record(207, "ABC,D", ";", 2000, 1, 5000, -77, 0);
                 ToneParams withCursor = expected;
                 withCursor.insertPosition = 2; // no selection reads as -1, validated to 2
                 EXPECT_TRUE(SameBytes(p, withCursor));
             }),
             Plain(DialogAction::Cancel)});
    ExpectScriptPlayed();
}

// What 0x601 shows, 0x600 with 0xFFFF reads back: every built-in row, and
// lengths that lie just below their value in binary.
TEST_F(ToneDialog, ShownRecordsAreReadBackUnchanged) {
    // 1001, 1999 and 4097 are the tone, break and pause lengths, each inside its own range, so
    // validation has no reason to change them. In binary, 1.001 times 1000 can come out just below
    // 1001, and plain truncation would then lose a millisecond on each round trip.
    std::vector<ToneParams> records = {Record(206, "1", ",", 1001, 1999, 4097)};
    for (const auto& row : ToneToolPresets) {
        records.push_back(row.params);
    }
    RunTool({Inspect([&records](HWND d) {
                 for (const ToneParams& record : records) {
                     ToneParams shown = record;
                     EXPECT_EQ(Ask(d, 0x601, 0, shown), 1);
                     ToneParams read;
                     // SameBytes also looks behind the NULs of the texts, so the record must start
                     // from zeros and not from whatever was on the stack.
                     std::memset(&read, 0, sizeof read);
                     EXPECT_EQ(Ask(d, 0x600, 0xFFFF, read), 1);
                     EXPECT_TRUE(SameBytes(read, record)) << record.dialString;
                 }
             }),
             Plain(DialogAction::Cancel)});
    ExpectScriptPlayed();
}

TEST_F(ToneDialog, ValidatesAndShowsOnRequest) {
    RunTool({Inspect([](HWND d) {
                 // Nearly every field is out of range: style 300 becomes 207, a tone of 0 becomes
                 // 1, a break of 9000 becomes 2000 and an amplitude of 50 becomes 0. The pause of
                 // 0 is checked further down, where it shows as 0.001.
                 ToneParams p = Record(300, "12", ",", 0, 9000, 0, 50, 0);
                 p.insertPosition = 0;
                 EXPECT_EQ(Ask(d, 0x602, 0, p), 1);
                 EXPECT_EQ(p.style, 207u);
                 EXPECT_EQ(p.toneLength, 1u);
                 EXPECT_EQ(p.breakLength, 2000u);
                 EXPECT_EQ(p.amplitude, 0);
                 EXPECT_EQ(Text(d, kToneLengthEdit), "0.200"); // 0x602 shows nothing
                 // Validating and showing are separate requests, so the corrected values reach the
                 // controls with this second message.
                 EXPECT_EQ(Ask(d, 0x601, 0, p), 1);
                 EXPECT_EQ(Text(d, kToneLengthEdit), "0.001");
                 EXPECT_EQ(Text(d, kToneBreakEdit), "2.000");
                 EXPECT_EQ(Text(d, kTonePauseEdit), "0.001");
                 EXPECT_EQ(IsDlgButtonChecked(d, kToneMfRadio), 1u);
                 EXPECT_EQ(IsDlgButtonChecked(d, kToneFadeCheck), 0u);
                 EXPECT_EQ(ComboSelection(d), "Start of file");
                 // An insert position that no entry carries leaves the selection.
                 p.insertPosition = 7;
                 // The result is still 1, because it tells that the control is known and not that
                 // an entry was found.
                 EXPECT_EQ(ShowToneControl(d, &p, kToneInsertList), 1);
                 EXPECT_EQ(ComboSelection(d), "Start of file");
             }),
             Plain(DialogAction::Cancel)});
    ExpectScriptPlayed();
}

// Both functions answer 0 for an id that carries no field, such as a label or a spinner, and leave
// the record alone. A new control with a field of its own has to be taken out of this list.
TEST_F(ToneDialog, KnowsOnlyTheFieldControls) {
    RunTool({Inspect([](HWND d) {
                 for (const int id : {0, 199, 201, 203, 205, 207, 210, 212, 215, -1}) {
                     ToneParams p = Record(206, "12");
                     const ToneParams before = p;
                     EXPECT_EQ(ShowToneControl(d, &p, id), 0) << id;
                     EXPECT_EQ(ReadToneControl(d, &p, id), 0) << id;
                     EXPECT_TRUE(SameBytes(p, before)) << id;
                 }
             }),
             Plain(DialogAction::Cancel)});
    ExpectScriptPlayed();
}

// After a preview the host's status names the dial characters that sounded no
// tone in the chosen style, as cvnsyn's warning does (the grouping characters
// of a number and the pause character are not named); with the host's log
// kept or not.
TEST_F(ToneDialog, ThePreviewNamesTheSkippedCharacters) {
    // Each character is named once, however often it occurs: "XX" gives one X. "1D2d" holds two
    // D's once the control has turned the text into upper case, and they are named for MF alone,
    // which has no D. In "12,3;3" the comma is the pause character and is passed over, while the
    // semicolon is named.
    const struct {
        const char* dial;
        int style;
        const char* note; // "": none
    } kCases[] = {
        {"KP5550147ST", 207, "No tone for K, P, S and T."},
        {"KP5550147ST", 206, "No tone for K, P, S and T."},
        {"*5550147#", 207, ""},
        {"1D2d", 207, "No tone for D."}, // typed in upper case
        {"1D2d", 206, ""},
        {"abc", 207, ""},
        {"(555) 014-7720", 206, ""},
        {"12,3;3", 206, "No tone for ;."},
        {"XX", 206, "No tone for X."},
    };
    for (bool logged : {false, true}) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(c.dial) + (c.style == 207 ? " MF" : " DTMF") +
                         (logged ? ", logged" : ""));
            if (logged) {
                // The log is started and stopped within each case, so the check for entries after
                // the run concerns that case alone.
                standin::StartHostLog();
            }
            // The style numbers 206 and 207 serve as the ids of the two radio buttons, so a case's
            // style can be clicked directly; 208 is the dial string edit. The style is chosen
            // before the preview, which depends on it.
            RunTool({testing_support::Click(c.style), testing_support::Type(208, c.dial),
                     Plain(DialogAction::Preview), Plain(DialogAction::Cancel)});
            const std::string& status = standin::LastDialogOutcome().previewStatus;
            const size_t line = status.rfind('\n');
            // The note is expected on a line of its own after other text. A status without a line
            // break counts as having no note, so a case that expects one then fails.
            const std::string last = line == std::string::npos ? "" : status.substr(line + 1);
            if (c.note[0] == '\0') {
                // Without a note the last line may say something else, so just its beginning is
                // ruled out.
                EXPECT_EQ(last.rfind("No tone", 0), std::string::npos) << status;
            } else {
                EXPECT_EQ(last, c.note) << status;
            }
            if (logged) {
                // Taking the status for the note must not use up or end the host's log, so it
                // still has to hold entries after the preview.
                EXPECT_FALSE(standin::HostLog().empty()) << "the log goes on";
                standin::StopHostLog();
            }
        }
    }
}

} // namespace
