// The "FM Synthesis" dialog driven as the host drives it: its state once the
// first patch is shown, the host's messages, operator switching, the
// configuration trackbar, Reset, the envelope editor's status line and its
// timer, typed values, the preview, and where the configuration group goes.
#include "fm/fm_dialog_harness.h"

#include "host/cvnkrn32.h"
#include "standin/host_log.h"
#include "standin/controls/custom_controls.h"
#include "standin/progress/progress_display.h"
#include "support/plugin_module.h"
#include "tools/fm/fm_controls.h"
#include "tools/fm/fm_dialog.h"
#include "tools/fm/fm_presets.h"
#include "win32/native.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using fm_tests::Click;
using fm_tests::ControlText;
using fm_tests::DialogPatch;
using fm_tests::Drag;
using fm_tests::HostMessage;
using fm_tests::Inspect;
using fm_tests::Load;
using fm_tests::Plain;
using fm_tests::Type;
using standin::DialogAction;

// The editor's points come back as one flat list of position, level, position, level, the same
// layout Points builds from a record, so the two can be compared directly. A failed query is
// recorded but does not stop the test.
std::vector<int32_t> EnvelopePoints(HWND dialog) {
    standin::EnvelopeInfo info;
    EXPECT_TRUE(standin::GetEnvelopeInfo(GetDlgItem(dialog, 110), &info));
    return info.points;
}

// Gives the resource id of the picture shown, which is the configuration number plus 9:
// configuration 1 shows bitmap 10 and configuration 3 shows 12. The module is checked as well,
// because the same id in another module would be a different picture.
LONG DiagramBitmap(HWND dialog) {
    HINSTANCE module = nullptr;
    LONG id = 0;
    EXPECT_TRUE(standin::GetStaticBitmap(GetDlgItem(dialog, 116), &module, &id));
    EXPECT_EQ(module, testing_support::PlugInModule());
    return id;
}

// The enabled radio buttons among 140..143, and the checked one.
std::vector<bool> EnabledOperators(HWND dialog) {
    // Index k of the result stands for radio button 140 + k, which selects operators[k] of the
    // record.
    std::vector<bool> enabled;
    for (int id = 140; id <= 143; ++id) {
        enabled.push_back(IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE);
    }
    return enabled;
}

int CheckedOperator(HWND dialog) {
    for (int id = 140; id <= 143; ++id) {
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
            return id;
        }
    }
    // No button is checked. 0 is outside 140..143, so a comparison with an expected id fails. The
    // loop stops at the first checked button and would not notice a second one.
    return 0;
}

// Flattens an operator's envelope into the layout of EnvelopePoints. The count comes from the
// record, so the loop is also bounded by kMaxEnvelopePoints; a damaged count then cannot read past
// the array.
std::vector<int32_t> Points(const Operator& op) {
    std::vector<int32_t> points;
    for (uint32_t i = 0; i < op.pointCount && i < kMaxEnvelopePoints; ++i) {
        points.push_back(op.points[i].position);
        points.push_back(op.points[i].gain);
    }
    return points;
}

// The fixture has the same name as the dialog's global state. Test bodies are members of classes
// derived from it, so a bare FmDialog there means this class, and the state has to be written
// ::FmDialog.
class FmDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        standin::ResetFaults();
        standin::ResetProgressDisplay();
    }
    // The key state, separators, faults and observer belong to the process, not to one dialog, and
    // a failed ASSERT can leave a test before its own clean-up. The observer must go in any case:
    // it captures locals of the test by reference, which are gone once the test body returns.
    void TearDown() override {
        Win32SetKeyState(VK_SHIFT, 0);
        standin::StopHostLog();
        standin::SetHostCallObserver(nullptr);
        standin::SetDecimalSeparator('.');
        standin::SetThousandsSeparator(',');
        standin::ResetFaults();
        standin::ResetProgressDisplay();
    }
    // Runs the tool on a new mono document with the script, then cancels.
    static void Run(uint32_t sampleRate, standin::DialogScript script) {
        // Cancel is appended here, so a script passed in must leave the dialog open. A test that
        // needs Accept calls RunFmTool itself. The document is local and gone on return, so
        // whatever has to be checked on it or on the dialog belongs in an Inspect step.
        auto document = fm_tests::MakeDocument(sampleRate, 1);
        script.push_back(Plain(DialogAction::Cancel));
        fm_tests::RunFmTool(document.get(), std::move(script));
        EXPECT_EQ(standin::LastDialogOutcome().error, "");
    }
};

// After WM_INITDIALOG and the host's first 0x601 (the default patch).
TEST_F(FmDialog, ShowsTheDefaultPatchWithItsRangesListsAndLabels) {
    // The maximum is half the sample rate in whole hertz, held in hundredths. For 11025 the half
    // is 5512.5, which is cut to 5512 before scaling, so the limit is 551200 and not 551250, in
    // agreement with the label.
    const struct {
        uint32_t rate;
        const char* label;
        LONG frequencyMaximum;
    } kRates[] = {
        {44100, "&Frequency (0.00 to 22,050 Hz):", 2205000},
        {11025, "&Frequency (0.00 to 5,512 Hz):", 551200},
    };
    for (const auto& r : kRates) {
        SCOPED_TRACE(r.rate);
        Run(r.rate, {Inspect([&](HWND dialog) {
                EXPECT_EQ(ControlText(dialog, 119), r.label);
                EXPECT_EQ(testing_support::ComboEntries(dialog, 107),
                          (std::vector<std::string>{"Sine", "Square", "Saw", "Triangle", "Noise",
                                                    "Absolute Sine"}));
                EXPECT_EQ(testing_support::ComboEntries(dialog, 118),
                          (std::vector<std::string>{"Cursor", "Start of file", "End of file"}));
                // The list order differs from the stored values: "Cursor" comes first but carries
                // 2, "Start of file" carries 0 and "End of file" 1. Code that maps a selection to
                // a value has to go through the item data, not the list index.
                const LRESULT kItemData[] = {2, 0, 1};
                for (int i = 0; i < 3; ++i) {
                    EXPECT_EQ(SendDlgItemMessageA(dialog, 118, CB_GETITEMDATA, i, 0), kItemData[i]);
                }
                // The controls hold scaled whole numbers: 1000 in control 101 reads "1.000" in its
                // edit 100, and 44000 in control 106 reads "440.00" in edit 105. A buddy of 0
                // skips the buddy checks for that row.
                const struct {
                    int id;
                    LONG minimum, maximum, value;
                    int buddy;
                    LONG buddyKind;
                } kRanges[] = {
                    {101, 1, 60000, 1000, 100, 8}, {106, 0, r.frequencyMaximum, 44000, 105, 12},
                    {108, -960, 0, -120, 0, 0},    {112, 1, 13, 1, 0, 0},
                    {114, 0, 1000, 0, 0, 0},
                };
                for (const auto& k : kRanges) {
                    SCOPED_TRACE(k.id);
                    const standin::RangeControlInfo info = testing_support::RangeInfo(dialog, k.id);
                    EXPECT_EQ(info.minimum, k.minimum);
                    EXPECT_EQ(info.maximum, k.maximum);
                    EXPECT_EQ(info.value, k.value);
                    if (k.buddy != 0) {
                        EXPECT_EQ(info.buddy, GetDlgItem(dialog, k.buddy));
                        EXPECT_EQ(info.buddyKind, k.buddyKind);
                    }
                }
                standin::EnvelopeInfo envelope;
                ASSERT_TRUE(standin::GetEnvelopeInfo(GetDlgItem(dialog, 110), &envelope));
                EXPECT_EQ(envelope.levelMinimum, 0);
                EXPECT_EQ(envelope.levelMaximum, 100);
                EXPECT_EQ(envelope.positionMinimum, 0);
                EXPECT_EQ(envelope.positionMaximum, 500);
                EXPECT_EQ(envelope.maxPoints, 8);
                EXPECT_EQ(envelope.notifyWindow, dialog);
                // Two points at full level, at both ends of the 0..500 position range. Positions
                // are fractions of the sound's length, so the same list fits whatever length is
                // set.
                EXPECT_EQ(envelope.points, (std::vector<int32_t>{0, 100, 500, 100}));

                EXPECT_EQ(ControlText(dialog, 100), "1.000");
                EXPECT_EQ(ControlText(dialog, 111), "1.000");
                EXPECT_EQ(ControlText(dialog, 105), "440.00");
                char readout[64];
                // The expected text is made with the host's own formatter from the fader's value
                // and minimum. The check therefore covers which numbers the dialog passes on and
                // does not fix the formatter's wording.
                CvFormatdBPercent(readout, -120, 2, 1, -960);
                EXPECT_EQ(ControlText(dialog, 109), readout);
                EXPECT_EQ(ControlText(dialog, 115), "0.0 %");
                EXPECT_EQ(ControlText(dialog, 121), "");
                EXPECT_EQ(SendDlgItemMessageA(dialog, 107, CB_GETCURSEL, 0, 0), 0);
                // This is a list index, so the default is "End of file", whose item data is 1.
                EXPECT_EQ(SendDlgItemMessageA(dialog, 118, CB_GETCURSEL, 0, 0), 2);
                EXPECT_EQ(DiagramBitmap(dialog), 10);
                EXPECT_EQ(EnabledOperators(dialog), (std::vector<bool>{true, false, false, false}));
                EXPECT_EQ(CheckedOperator(dialog), 140);
                EXPECT_EQ(::FmDialog.currentOperator, 0u);
                EXPECT_NE(::FmDialog.statusTimer, 0u);
                EXPECT_EQ(::FmDialog.previewRunning, 0);
            })});
        EXPECT_EQ(::FmDialog.statusTimer, 0u); // killed with the dialog
    }
}

// 0x600 with a row number: the row's patch, and its name when it has one.
TEST_F(FmDialog, LoadsBuiltInRowsAndIgnoresOthers) {
    // Filling the whole record with one pattern, padding included, lets the memcmp below notice a
    // write to any byte when a row is refused.
    FmPatch untouched;
    std::memset(&untouched, 0x5A, sizeof untouched);
    // The row number is the low word of wParam: 0x00010002 loads row 2. 17 is the last row and 18
    // the first one refused. 0xFFFE is refused too, although its neighbour 0xFFFF is the request
    // to collect the dialog's own record.
    const struct {
        WPARAM wParam;
        LONG_PTR result;
        const char* name; // null: the buffer keeps what it held
        int row;          // -1: the record stays untouched
    } kCases[] = {
        {0, 1, nullptr, 0},     {2, 1, "FM bass", 2},
        {17, 1, "Landing", 17}, {0x00010002, 1, "FM bass", 2},
        {18, 0, nullptr, -1},   {0xFFFE, 0, nullptr, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wParam);
        FmPatch record = untouched;
        // Neither of the two valid results, so the comparison also fails if the script never
        // reaches the Inspect step.
        LONG_PTR result = -1;
        std::string name;
        Run(44100, {Inspect([&](HWND dialog) {
                // A known text is put in the buffer before the message, which tells a name left
                // alone from one overwritten with an empty string. Row 0 loads its patch and
                // returns 1, yet must leave this text in place.
                lstrcpyA(fm_tests::RequestOf(dialog)->presetName, "kept");
                result = HostMessage(dialog, 0x600, c.wParam, &record);
                name = fm_tests::RequestOf(dialog)->presetName;
            })});
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(name, c.name != nullptr ? c.name : "kept");
        const FmPatch& expected = c.row < 0 ? untouched : FmToolPresets[c.row].patch;
        EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);
    }
}

// Operator 2's edits (typed frequency, fader, trackbar, shape, Reset) are
// stored when operator 1 is selected, and read with the rest of the patch.
TEST_F(FmDialog, SwitchingOperatorsStoresTheEditsOfTheOneThatWasCurrent) {
    const FmPatch& row = FmToolPresets[5].patch; // "Something else": configuration 11
    std::string shownFrequency, shownAfterSwitch;
    std::vector<int32_t> shownPoints;
    // Button 141 makes operator 2 current, the edits and Reset (117) act on it, and button 140
    // stores them. The last Inspect looks at the dialog's record at that point, before the host's
    // OK is read, so it proves that the switch itself did the storing: "1234.5" becomes 123450
    // hundredths of a hertz.
    const FmPatch read = fm_tests::ReadAfter(
        44100, {Load(5), Click(141), Inspect([&](HWND dialog) {
                    shownFrequency = ControlText(dialog, 105);
                    shownPoints = EnvelopePoints(dialog);
                    EXPECT_EQ(testing_support::RangeInfo(dialog, 108).value,
                              row.operators[1].amplitude);
                }),
                Type(105, "1234.5"), Drag(108, -300), Drag(114, 250), fm_tests::Pick(107, "Saw"),
                Click(117), Click(140), Inspect([&](HWND dialog) {
                    shownAfterSwitch = ControlText(dialog, 105);
                    EXPECT_EQ(::FmDialog.currentOperator, 0u);
                    EXPECT_EQ(DialogPatch(dialog)->operators[1].frequency, 123450u);
                })});
    EXPECT_EQ(shownFrequency, "333.33");
    EXPECT_EQ(shownPoints, Points(row.operators[1]));
    // Operator 1's own frequency from the row is back in the edit, so the number typed for
    // operator 2 did not carry over.
    EXPECT_EQ(shownAfterSwitch, "300.00");

    const Operator& second = read.operators[1];
    EXPECT_EQ(second.frequency, 123450u);
    EXPECT_EQ(second.amplitude, -300);
    EXPECT_EQ(second.feedback, 250u);
    // The shape is stored as its place in the list: Sine 0, Square 1, Saw 2.
    EXPECT_EQ(second.shape, 2u);
    EXPECT_EQ(Points(second), (std::vector<int32_t>{0, 100, 500, 100}));
    // The other three operators are compared byte for byte, including envelope points not in use,
    // so an edit stored under the wrong index would show here.
    for (int k : {0, 2, 3}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(std::memcmp(&read.operators[k], &row.operators[k], sizeof(Operator)), 0);
    }
    EXPECT_EQ(read.configuration, 11u);
}

// Moving the configuration trackbar stores it, shows its diagram, enables the
// operators it uses and selects operator 1, storing operator 2's typed edit.
TEST_F(FmDialog, ConfigurationTrackbarEnablesItsOperatorsAndSelectsOperator1) {
    // Each case starts from "FM bass", configuration 3 with two operators enabled. Moving to 8
    // enables all four, to 5 the first three, and to 1 only the first, which disables the operator
    // that was being edited.
    const struct {
        int32_t to;
        std::vector<bool> enabled;
    } kCases[] = {
        {8, {true, true, true, true}},
        {5, {true, true, true, false}},
        {1, {true, false, false, false}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.to);
        Run(44100,
            {Load(2), Inspect([](HWND dialog) {
                 EXPECT_EQ(EnabledOperators(dialog), (std::vector<bool>{true, true, false, false}));
                 EXPECT_EQ(DiagramBitmap(dialog), 12);
             }),
             Click(141), Type(105, "77"), Drag(112, c.to), Inspect([&](HWND dialog) {
                 EXPECT_EQ(EnabledOperators(dialog), c.enabled);
                 EXPECT_EQ(CheckedOperator(dialog), 140);
                 EXPECT_EQ(::FmDialog.currentOperator, 0u);
                 EXPECT_EQ(DiagramBitmap(dialog), c.to + 9);
                 EXPECT_EQ(DialogPatch(dialog)->configuration, static_cast<uint32_t>(c.to));
                 // The typed "77" is kept as 7700 even in the case where configuration 1 disables
                 // operator 2. The edit has to be stored before operator 1's values replace it in
                 // the control.
                 EXPECT_EQ(DialogPatch(dialog)->operators[1].frequency, 7700u);
                 EXPECT_EQ(ControlText(dialog, 105), "200.00"); // operator 1 of "FM bass"
             })});
    }
}

TEST_F(FmDialog, ResetGivesTwoPointsAtFullLevelOrAtZeroWithShift) {
    // 0x8000 is the high bit of a key state, which Windows sets while the key is down. The key
    // step stands before the click in the script because Shift has to be down when Reset is
    // handled.
    const struct {
        SHORT shift;
        int32_t level;
    } kCases[] = {{0, 100}, {static_cast<SHORT>(0x8000), 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.level);
        Run(44100,
            {Load(2), fm_tests::Key(VK_SHIFT, c.shift), Click(117), Inspect([&](HWND dialog) {
                 const std::vector<int32_t> two = {0, c.level, 500, c.level};
                 // The editor and the record are both checked. No operator switch follows the
                 // click, so Reset must write the current operator's points to the record at once.
                 EXPECT_EQ(EnvelopePoints(dialog), two);
                 EXPECT_EQ(Points(DialogPatch(dialog)->operators[0]), two);
             })});
        Win32SetKeyState(VK_SHIFT, 0);
    }
}

TEST_F(FmDialog, StatusLineShowsThePointsLevelDecibelsAndTime) {
    // The decibels are 20 * log10(level / 100): 50 gives -6.02, shown as -6.0, and 1 gives -40.0.
    // Level 0 has no logarithm and shows "-Inf.". The time is position / 500 of the length:
    // position 1 of a 60 s sound is 60 / 500 = 0.120 s, and position 250 of 1 s is 0.500 s.
    const struct {
        char decimal;
        const char* typedLength; // null: the record's 1000 ms
        int32_t position, level;
        const char* status;
    } kCases[] = {
        {'.', nullptr, 250, 50, "50.0 % (-6.0 dB) at 0.500"},
        {'.', nullptr, 100, 95, "95.0 % (-0.4 dB) at 0.200"},
        {'.', nullptr, 0, 90, "90.0 % (-0.9 dB) at 0.000"},
        {'.', nullptr, 125, 0, "0.0 % (-Inf. dB) at 0.250"},
        {'.', "1.5", 500, 100, "100.0 % (0.0 dB) at 1.500"}, // the typed length counts
        {'.', "60", 1, 1, "1.0 % (-40.0 dB) at 0.120"},
        {',', nullptr, 250, 50, "50,0 % (-6,0 dB) at 0,500"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.status);
        standin::SetDecimalSeparator(c.decimal);
        // The thousands separator takes the other character, so the two are never the same while
        // numbers are formatted or read.
        standin::SetThousandsSeparator(c.decimal == ',' ? '.' : ',');
        standin::DialogScript script;
        if (c.typedLength != nullptr) {
            script.push_back(Type(100, c.typedLength));
        }
        script.push_back(fm_tests::Point(c.position, c.level));
        script.push_back(
            Inspect([&](HWND dialog) { EXPECT_EQ(ControlText(dialog, 121), c.status); }));
        Run(44100, std::move(script));
    }
}

// The timer clears the status line once the mouse is outside the envelope
// editor; while a preview renders neither the timer nor the editor touch it.
// previewRunning is set once the preview's progress display is prepared and
// stays until it is unprepared.
TEST_F(FmDialog, StatusLineIsClearedByTheTimerButNotDuringAPreview) {
    HWND shown = nullptr;
    std::vector<std::string> duringPreview;
    // Puts the cursor in the middle of the envelope editor, where the timer must leave the status
    // line alone.
    auto inside = [](HWND dialog) {
        RECT area;
        GetWindowRect(GetDlgItem(dialog, 110), &area);
        SetCursorPos((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    };
    auto outside = [](HWND dialog) {
        RECT area;
        GetWindowRect(GetDlgItem(dialog, 110), &area);
        SetCursorPos(area.right + 40, area.bottom + 40);
    };
    std::vector<std::string> running;
    // Runs inside the host calls the dialog makes, which is how the test gets to act in the middle
    // of a preview. It stays idle while `shown` is null; the script sets that just before the
    // preview and clears it just after.
    standin::SetHostCallObserver([&](const standin::HostCall& call) {
        if (shown == nullptr) {
            return;
        }
        // The flag is read at the moment of each call. 0 at the prepare and 1 at the unprepare
        // mean that it is raised only after the first call and dropped only after the second.
        if (call.function == "ProgressPrepare" || call.function == "ProgressUnprepare") {
            running.push_back(call.function + " " + std::to_string(::FmDialog.previewRunning));
        }
        if (call.function != "InsertSpaceInTmpFile") {
            return;
        }
        // Three entries are noted for an insertion: the flag, whether the dialog handled its timer
        // message, and the status line after an editor notification for position 500 at level 0.
        // That notification would normally replace the text, so finding the old text proves that
        // it was ignored.
        duringPreview.push_back(std::to_string(::FmDialog.previewRunning));
        duringPreview.push_back(
            std::to_string(SendMessageA(shown, WM_TIMER, 100, 0) != FALSE ? 1 : 0));
        SendMessageA(shown, 0x618, 0, MAKELPARAM(500, 0));
        duringPreview.push_back(ControlText(shown, 121));
    });
    const std::string set = "50.0 % (-6.0 dB) at 0.500";
    standin::StartHostLog(); // the observer hears logged calls
    // The longer tick comes first, with the cursor inside, and the text survives it. The shorter
    // one, with the cursor outside, is enough to clear it, so the first result cannot be due to a
    // timer that had not fired yet.
    Run(44100, {Inspect(inside), fm_tests::Point(250, 50), fm_tests::Tick(1600),
                Inspect([&](HWND dialog) { EXPECT_EQ(ControlText(dialog, 121), set); }),
                Inspect(outside), fm_tests::Tick(760),
                Inspect([&](HWND dialog) { EXPECT_EQ(ControlText(dialog, 121), ""); }),
                fm_tests::Point(250, 50), Inspect([&](HWND dialog) { shown = dialog; }),
                Plain(DialogAction::Preview), Inspect([&](HWND dialog) {
                    // Later host calls must not send messages to the dialog through the observer
                    // any more.
                    shown = nullptr;
                    EXPECT_EQ(ControlText(dialog, 121), set);
                }),
                fm_tests::Tick(760),
                Inspect([&](HWND dialog) { EXPECT_EQ(ControlText(dialog, 121), ""); })});
    EXPECT_EQ(duringPreview, (std::vector<std::string>{"1", "0", set}));
    EXPECT_EQ(running, (std::vector<std::string>{"ProgressPrepare 0", "ProgressUnprepare 1"}));
}

// A built-in row, loaded and accepted unchanged, is what the host's OK
// collects, byte for byte.
TEST_F(FmDialog, EveryBuiltInRowIsCollectedUnchanged) {
    for (int row = 0; row < 18; ++row) {
        SCOPED_TRACE(row);
        const FmPatch read = fm_tests::ReadAfter(44100, {Load(row)});
        EXPECT_EQ(std::memcmp(&read, &FmToolPresets[row].patch, sizeof read), 0);
    }
}

// Negative typed numbers are stored as their 32-bit two's complement; the
// unsigned validation then makes them the maximum.
TEST_F(FmDialog, TypedNegativeValuesBecomeTheMaximumOnValidation) {
    FmPatch raw = {};
    // ReadFmControl is called on a copy to see the numbers before validation. "-1" Hz scales to
    // -100, which is 4294967196 unsigned, and "-0.5" s to -500, which is 4294966796. Both exceed
    // their limits, so the collected patch holds 2205000 and 60000.
    const FmPatch read =
        fm_tests::ReadAfter(44100, {Type(105, "-1"), Type(100, "-0.5"), Inspect([&](HWND dialog) {
                                        raw = *DialogPatch(dialog);
                                        ReadFmControl(dialog, &raw, 105);
                                        ReadFmControl(dialog, &raw, 100);
                                    })});
    EXPECT_EQ(raw.operators[0].frequency, static_cast<uint32_t>(-100));
    EXPECT_EQ(raw.lengthMs, static_cast<uint32_t>(-500));
    EXPECT_EQ(read.operators[0].frequency, 2205000u);
    EXPECT_EQ(read.lengthMs, 60000u);
}

// What the dialog shows reads back as itself: a record shown by the host, its
// operators switched (each switch reads the frequency edit) and then read by
// the host's OK keeps lengths and frequencies whose parsed and scaled text
// falls just short of the whole number.
TEST_F(FmDialog, ShownValuesReadBackAsThemselves) {
    FmPatch shown = FmToolPresets[2].patch; // "FM bass": configuration 3
    shown.lengthMs = 1001;                  // "1.001"
    shown.operators[0].frequency = 51205;   // "512.05"
    shown.operators[1].frequency = 29;      // "0.29"
    // In binary floating point 0.29 * 100 is 28.999999999999996, which plain truncation would turn
    // into 28. The clicks read operator 1's edit twice and operator 2's once, and the final
    // collection reads operator 2 again, so a loss at any of these readings would show.
    const FmPatch read = fm_tests::ReadAfter(44100, {Inspect([&](HWND dialog) {
                                                         FmPatch record = shown;
                                                         HostMessage(dialog, 0x601, 0, &record);
                                                     }),
                                                     Click(141), Click(140), Click(141)});
    EXPECT_EQ(read.lengthMs, 1001u);
    EXPECT_EQ(read.operators[0].frequency, 51205u);
    EXPECT_EQ(read.operators[1].frequency, 29u);
}

// The preview renders what the operation would insert, and gives the host its
// record back byte for byte as validated, whether it rendered or not.
TEST_F(FmDialog, PreviewRendersAndRestoresTheRecordExactly) {
    // What the operation inserts for "FM horn" shortened to 0.2 s at 8000 Hz.
    auto reference = fm_tests::MakeDocument(8000, 1);
    // This run goes through Accept, so the document receives what the operation inserts: 0.2 s at
    // 8000 frames per second is 1600 frames. The rendered preview is compared with these samples
    // further down.
    ASSERT_EQ(fm_tests::RunFmTool(reference.get(),
                                  {Load(6), Type(100, "0.2"), Plain(DialogAction::Accept)}),
              0);
    ASSERT_EQ(standin::FrameCount(reference.get()), 1600);

    // A status or cancel position of 0 means no fault, and the result is what message 0x604 must
    // return. Each failing case has just one cause.
    const struct {
        const char* what;
        int32_t insertStatus;
        int32_t cancelAt;
        LONG_PTR result;
    } kCases[] = {
        {"rendered", 0, 0, 1},
        {"insertion failed", -20, 0, 0},
        {"cancelled in the first pass", 0, 1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        standin::Faults().insertStatus = c.insertStatus;
        LONG_PTR result = -1;
        Run(8000, {Load(6), Type(100, "0.2"), Inspect([&](HWND dialog) {
                       FmPatch patch = *DialogPatch(dialog);
                       HostMessage(dialog, 0x600, 0xFFFF, &patch);
                       patch.lengthMs = 200;
                       // Rendering does not need this point, so a restore that copied only the
                       // points in use would lose it. The memcmp over the whole record depends on
                       // that.
                       patch.operators[3].points[7] = {-3, 12345}; // beyond the points in use
                       FmPatch validated = patch;
                       // The expected record comes from the dialog's own validation of the same
                       // input, since the host gets back the validated values and not those it
                       // sent.
                       ValidateFmPatch(dialog, &validated);
                       standin::CancelProgressAtUpdate(c.cancelAt);
                       result = HostMessage(dialog, 0x604, 0, &patch);
                       EXPECT_EQ(std::memcmp(&patch, &validated, sizeof patch), 0);
                       EXPECT_EQ(::FmDialog.previewRunning, 0);
                       if (c.result == 1) {
                           const standin::Document* preview =
                               standin::FindDocument(fm_tests::RequestOf(dialog)->previewDocument);
                           ASSERT_NE(preview, nullptr);
                           EXPECT_EQ(preview->samples, std::vector<int16_t>(reference->samples));
                       }
                   })});
        EXPECT_EQ(result, c.result);
        // The fault was set for this case only and would otherwise make the next preview fail as
        // well.
        standin::ResetFaults();
        standin::ResetProgressDisplay();
    }
}

// The preview has no minimum length: what the operation refuses it renders.
TEST_F(FmDialog, PreviewRendersLengthsBelowTenFrames) {
    // One millisecond at 8000 is 8 frames. At 999 it is 0.999 of a frame, cut to 0, and the
    // preview still reports success with an empty document.
    const struct {
        uint32_t rate;
        int32_t frames;
    } kCases[] = {{8000, 8}, {999, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.rate);
        LONG_PTR result = -1;
        int32_t frames = -1;
        Run(c.rate, {Load(2), Type(100, "0.001"), Inspect([&](HWND dialog) {
                         FmPatch patch = *DialogPatch(dialog);
                         HostMessage(dialog, 0x600, 0xFFFF, &patch);
                         result = HostMessage(dialog, 0x604, 0, &patch);
                         frames = standin::FrameCount(
                             standin::FindDocument(fm_tests::RequestOf(dialog)->previewDocument));
                     })});
        EXPECT_EQ(result, 1);
        EXPECT_EQ(frames, c.frames);
    }
}

// Label, diagram and trackbar go under the host's control 70, each below the
// one before, keeping their sizes, shown.
TEST_F(FmDialog, PlacesTheConfigurationGroupUnderControl70) {
    Run(44100, {Inspect([](HWND dialog) {
            // Control 70 is the host's and may be a child of the dialog or of its parent, so both
            // are searched.
            HWND anchor = GetDlgItem(dialog, 70);
            if (anchor == nullptr) {
                anchor = GetDlgItem(GetParent(dialog), 70);
            }
            ASSERT_NE(anchor, nullptr);
            auto inDialog = [dialog](HWND window) {
                RECT r;
                GetWindowRect(window, &r);
                // Mapping from a null window converts from screen coordinates. The count of 2
                // treats the rectangle as its two corner points.
                MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
                return r;
            };
            const RECT a = inDialog(anchor);
            const RECT label = inDialog(GetDlgItem(dialog, 120));
            const RECT diagram = inDialog(GetDlgItem(dialog, 116));
            const RECT trackbar = inDialog(GetDlgItem(dialog, 112));
            EXPECT_EQ(label.left, a.left);
            EXPECT_EQ(label.top, a.bottom + 20);
            EXPECT_EQ(diagram.left, a.left - 4);
            EXPECT_EQ(diagram.top, label.bottom + 1);
            EXPECT_EQ(trackbar.left, a.left);
            EXPECT_EQ(trackbar.top, diagram.bottom + 1);
            // The template's sizes: 50 x 8, 56 x 50 and 50 x 12 dialog units.
            const struct {
                const RECT& placed;
                RECT units;
            } kSizes[] = {
                {label, {0, 0, 50, 8}}, {diagram, {0, 0, 56, 50}}, {trackbar, {0, 0, 50, 12}}};
            for (const auto& s : kSizes) {
                // Dialog units depend on the dialog's font, so the expected pixel sizes are worked
                // out for this dialog and not written as constants.
                RECT pixels = s.units;
                MapDialogRect(dialog, &pixels);
                EXPECT_EQ(s.placed.right - s.placed.left, pixels.right);
                EXPECT_EQ(s.placed.bottom - s.placed.top, pixels.bottom);
            }
            for (int id : {120, 116, 112}) {
                EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, id))) << id;
            }
        })});
}

// The dialog created by a host without control 70: the request in the window
// data from WM_INITDIALOG on, no record shown. The group goes under the
// template's controls at the labels' margin, and the dialog grows to hold it.
INT_PTR CALLBACK BareHostThunk(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    }
    // Windows sends some messages, such as WM_SETFONT, before WM_INITDIALOG. The window data is
    // still 0 then, and passing them on would hand the dialog procedure a null request.
    if (GetWindowLongPtrA(dialog, DWLP_USER) == 0) {
        return FALSE;
    }
    return FmDialogProc(dialog, message, wParam, lParam);
}

TEST_F(FmDialog, WithoutControl70TheGroupGoesUnderTheTemplate) {
    // The control classes have to be registered first, because a dialog whose template names an
    // unknown window class is normally not created.
    ASSERT_TRUE(standin::RegisterHostControls());
    auto document = fm_tests::MakeDocument(44100, 1);
    FmPatch record = FmToolPresets[0].patch;
    PresetDialogRequest request;
    std::memset(&request, 0, sizeof request);
    request.document = &document->context;
    request.record = &record;
    request.recordSize = sizeof record;
    // There is no parent window either, so control 70 cannot be found there. The request is passed
    // by address and has to outlive the dialog, which is destroyed before the test returns.
    const HWND dialog =
        CreateDialogParamA(testing_support::PlugInModule(), MAKEINTRESOURCEA(100), nullptr,
                           BareHostThunk, reinterpret_cast<LPARAM>(&request));
    ASSERT_NE(dialog, nullptr);
    RECT frame = {0, 0, 265, 220};
    MapDialogRect(dialog, &frame);
    RECT client;
    GetClientRect(dialog, &client);
    RECT margin = {6, 0, 0, 0};
    MapDialogRect(dialog, &margin);
    auto inDialog = [dialog](int id) {
        RECT r;
        GetWindowRect(GetDlgItem(dialog, id), &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    const RECT label = inDialog(120);
    const RECT diagram = inDialog(116);
    const RECT trackbar = inDialog(112);
    EXPECT_EQ(label.left, margin.left);
    EXPECT_EQ(label.top, frame.bottom);
    EXPECT_EQ(diagram.left, margin.left - 4);
    EXPECT_EQ(diagram.top, label.bottom + 1);
    EXPECT_EQ(trackbar.top, diagram.bottom + 1);
    // The client area ends one label margin below the trackbar. That margin is 6 horizontal dialog
    // units in pixels, used here for the vertical gap too.
    EXPECT_EQ(client.bottom, trackbar.bottom + margin.left);
    EXPECT_LE(trackbar.right, client.right);
    EXPECT_EQ(ControlText(dialog, 100), ""); // nothing shown before the host asks
    // The window is destroyed directly, without a Cancel, so the timer must be released when the
    // window goes and not only when the user closes the dialog.
    DestroyWindow(dialog);
    EXPECT_EQ(::FmDialog.statusTimer, 0u);
}

} // namespace
