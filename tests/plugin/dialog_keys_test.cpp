// The three tools' dialogs in the stand-in preset dialog, used with the keys
// alone: Alt+letter to the labelled control (or pressing the button that
// carries the letter), Tab, and Ctrl+A in an edit field.
#include "support/tool_harness.h"

#include "standin/dialog/preset_frame.h"
#include "tools/fm/fm_patch.h"
#include "tools/simple/simple_params.h"
#include "tools/dtmf/tone_params.h"
#include "win32/native.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using standin::DialogAction;
using testing_support::Inspect;
using testing_support::Plain;

constexpr int kSimpleRow = 0;
constexpr int kFmRow = 1;
constexpr int kToneRow = 2;

DialogAction Press(int virtualKey, int32_t modifiers = 0) {
    DialogAction action{DialogAction::Key};
    action.value = virtualKey;
    action.position = modifiers;
    return action;
}

DialogAction Alt(char letter) {
    return Press(letter, standin::kKeyAlt);
}

// The column acts on what was pressed in it (natively it does so while the
// person has the dialog).
DialogAction ColumnActs() {
    DialogAction action{DialogAction::Interact};
    action.value = 10;
    return action;
}

// Where the keys are: the id of the control that has them, and in which window
// (the tool's dialog or the frame's column).
struct KeysAt {
    int id = 0;
    bool inColumn = false;
    DWORD selectionStart = 0;
    DWORD selectionEnd = 0;
};

DialogAction SeeKeys(KeysAt* at) {
    return Inspect([at](HWND dialog) {
        HWND focus = GetFocus();
        at->id = focus != nullptr ? GetDlgCtrlID(focus) : 0;
        at->inColumn = focus != nullptr && GetParent(focus) != dialog;
        SendMessageA(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&at->selectionStart),
                     reinterpret_cast<LPARAM>(&at->selectionEnd));
    });
}

class DialogKeys : public ::testing::Test {
  protected:
    void SetUp() override { document_ = testing_support::MakeDocument(44100, 1); }
    // Runs tool `row` with the script, then accepts or cancels as the script
    // says; the status of the process function.
    LONG Run(int row, standin::DialogScript script) {
        return testing_support::RunToolRow(row, document_.get(), std::move(script));
    }
    testing_support::DocumentHandle document_;
};

// Each mnemonic of each dialog: the keys go to the control after the label, or
// to the button with the letter. Letters that two controls share move the
// keys between them and press nothing.
TEST_F(DialogKeys, AltAndALetterGoesToTheLabelledControl) {
    const struct {
        int row;
        std::string keys;
        int id;        // where the keys are then
        bool inColumn; // in the host's column
    } kCases[] = {
        {kSimpleRow, "W", 107, false},                   // "&Waveform shape:" -> the shape list
        {kSimpleRow, "L", 100, false},                   // "&Length ..." -> its edit
        {kSimpleRow, "F", 105, false},                   // "&Frequency ..."
        {kSimpleRow, "M", 108, false},                   // "A&mplitude" -> the fader
        {kSimpleRow, "I", 110, false},                   // "&Insert new waveform at:"
        {kSimpleRow, "P", standin::kPresetListId, true}, // the column's "&Presets:"
        {kSimpleRow, "FL", 100, false},
        {kFmRow, "W", 100, false},
        {kFmRow, "E", 107, false},
        {kFmRow, "F", 105, false},
        {kFmRow, "B", 114, false},
        {kFmRow, "I", 118, false},
        {kFmRow, "C", 112, false}, // the configuration group, placed at start-up
        {kFmRow, "1", 140, false}, // a radio button takes the keys and is clicked
        {kToneRow, "C", 211, false},
        {kToneRow, "E", 209, false},
        {kToneRow, "L", 200, false},
        {kToneRow, "B", 202, false},
        {kToneRow, "T", 206, false}, // the style's first radio button (no tab stop)
        // "&Dial string" (which has the keys at first) and the column's
        // "&Delete": the keys go to each in turn, and Delete is not pressed.
        {kToneRow, "D", standin::kDeletePresetId, true},
        {kToneRow, "DD", 208, false},
        {kToneRow, "DDD", standin::kDeletePresetId, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE("tool " + std::to_string(c.row) + ", Alt+" + c.keys);
        standin::DialogScript script;
        for (char letter : c.keys) {
            script.push_back(Alt(letter));
        }
        KeysAt at;
        script.push_back(SeeKeys(&at));
        script.push_back(Plain(DialogAction::Cancel));
        Win32ForgetMessageBoxes();
        EXPECT_EQ(Run(c.row, script), -1);
        EXPECT_EQ(at.id, c.id);
        EXPECT_EQ(at.inColumn, c.inColumn);
        EXPECT_TRUE(Win32MessageBoxesSeen().empty()) << "nothing pressed";
        EXPECT_EQ(standin::LastDialogOutcome().error, "");
    }
}

// A button whose letter is its own is pressed: Pre&view previews, &Reset
// resets the envelope, the fade box flips, operator &2's button selects it.
TEST_F(DialogKeys, AltAndAButtonsLetterPressesIt) {
    std::string status;
    EXPECT_EQ(Run(kSimpleRow, {Alt('V'), ColumnActs(), Inspect([&](HWND) {
                                   status = standin::LastDialogOutcome().previewStatus;
                               }),
                               Plain(DialogAction::Cancel)}),
              -1);
    EXPECT_EQ(status.rfind("Preview: 44100 frames at 44100 Hz", 0), 0u) << status;

    EXPECT_EQ(Run(kToneRow, {Alt('F'), Plain(DialogAction::Accept)}), 0);
    ToneParams tones;
    std::memcpy(&tones, standin::LastDialogOutcome().record.data(), sizeof tones);
    EXPECT_EQ(tones.fadeEdges, 0u) << "the default fades; Alt+F cleared it";

    // FM bass (row 2): operator 2 selected by Alt+2, its envelope reset by
    // Alt+R to two points at 100 %.
    KeysAt at;
    EXPECT_EQ(Run(kFmRow, {testing_support::Load(2), Alt('2'), Alt('R'), SeeKeys(&at),
                           Plain(DialogAction::Accept)}),
              0);
    EXPECT_EQ(at.id, 141);
    FmPatch patch;
    std::memcpy(&patch, standin::LastDialogOutcome().record.data(), sizeof patch);
    EXPECT_EQ(patch.operators[1].pointCount, 2u);
    EXPECT_NE(patch.operators[0].pointCount, 2u) << "operator 1 keeps its envelope";
}

// Alt+F gives the frequency field the keys with its text selected, so typing
// replaces it; Ctrl+A selects it all again after typing; Enter is OK.
TEST_F(DialogKeys, TypingOverTheSelectedTextOfAnEditField) {
    KeysAt afterAlt, afterCtrlA;
    EXPECT_EQ(Run(kSimpleRow, {Alt('F'), SeeKeys(&afterAlt), Press('9'), Press('9'),
                               Press('A', standin::kKeyCtrl), SeeKeys(&afterCtrlA), Press('1'),
                               Press('0'), Press('0'), Press('0'), Press(VK_RETURN), ColumnActs()}),
              0);
    EXPECT_EQ(afterAlt.id, 105);
    EXPECT_EQ(afterAlt.selectionStart, 0u);
    EXPECT_EQ(afterAlt.selectionEnd, 5u) << "60.00, all of it";
    EXPECT_EQ(afterCtrlA.selectionStart, 0u);
    EXPECT_EQ(afterCtrlA.selectionEnd, 2u) << "99, all of it";
    SimpleParams params;
    std::memcpy(&params, standin::LastDialogOutcome().record.data(), sizeof params);
    EXPECT_EQ(params.frequency, 100000u) << "1,000.00 Hz";
}

// Tab walks the controls that take the keys, the column's and the tool's, and
// Shift+Tab walks back.
TEST_F(DialogKeys, TabWalksTheControls) {
    KeysAt first, second, back;
    EXPECT_EQ(
        Run(kSimpleRow, {Alt('L'), Press(VK_TAB), SeeKeys(&first), Press(VK_TAB), SeeKeys(&second),
                         Press(VK_TAB, standin::kKeyShift), Press(VK_TAB, standin::kKeyShift),
                         SeeKeys(&back), Plain(DialogAction::Cancel)}),
        -1);
    EXPECT_EQ(first.id, 105) << "the length, then the frequency";
    EXPECT_EQ(second.id, 110) << "then the insertion list";
    EXPECT_EQ(back.id, 100);
    EXPECT_EQ(back.selectionEnd, 5u) << "1.000 selected again";
}

// When an edit field loses the keys (and after a preview) the dialog shows
// the values it will use: a value out of range its clamped value, the FM
// envelope's time axis the typed length; the FM dialog's operator stays.
TEST_F(DialogKeys, AFieldThatLosesTheKeysShowsTheValueUsed) {
    const struct {
        const char* what;
        int row;
        standin::DialogScript edit;
        int id;
        const char* shown;
    } kCases[] = {
        {"Simple frequency",
         kSimpleRow,
         {Alt('F'), testing_support::Type(105, "100990.25")},
         105,
         "22,050.00"},
        {"Simple triangle",
         kSimpleRow,
         {testing_support::Pick(107, "Triangle"), Alt('F'), testing_support::Type(105, "20000")},
         105,
         "11,025.00"},
        {"FM length", kFmRow, {Alt('W'), testing_support::Type(100, "2.304")}, 100, "2.304"},
        {"FM time axis", kFmRow, {Alt('W'), testing_support::Type(100, "2.304")}, 111, "2.304"},
        {"FM length, too long",
         kFmRow,
         {Alt('W'), testing_support::Type(100, "75")},
         111,
         "60.000"},
        {"FM operator 2",
         kFmRow,
         {testing_support::Load(2), Alt('2'), Alt('F'), testing_support::Type(105, "30000")},
         105,
         "22,050.00"},
        {"DTMF tone length", kToneRow, {Alt('L'), testing_support::Type(200, "3")}, 200, "2.000"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        for (bool byPreview : {false, true}) {
            standin::DialogScript script = c.edit;
            script.push_back(byPreview ? Plain(DialogAction::Preview) : Press(VK_TAB));
            std::string shown;
            bool operatorKept = true;
            script.push_back(Inspect([&](HWND dialog) {
                shown = testing_support::ControlText(dialog, c.id);
                if (c.row == kFmRow && c.edit.size() > 3) {
                    operatorKept = IsDlgButtonChecked(dialog, 141) == BST_CHECKED;
                }
            }));
            script.push_back(Plain(DialogAction::Cancel));
            EXPECT_EQ(Run(c.row, script), -1);
            EXPECT_EQ(shown, c.shown) << (byPreview ? "after Preview" : "after Tab");
            EXPECT_TRUE(operatorKept);
        }
    }
}

} // namespace
