// RunPresetDialog and the shared dialog conventions, through the stand-in
// host's preset dialog, with a dialog procedure of the test's own on the
// Simple tool's template (its insert-position combo box is control 110); and
// typed numbers read into 32-bit fields.
#include "host/cvnkrn32.h"
#include "plugin/entry.h"
#include "plugin/preset_dialog.h"
#include "standin/kernel/documents.h"
#include "standin/dialog/preset_dialog_script.h"
#include "support/plugin_module.h"
#include "tools/simple/simple_ids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kInsertCombo = 110;

struct Record {
    uint32_t insertPosition;
    uint32_t other[4];
};

// What the dialog procedure saw of its window data at WM_INITDIALOG.
PresetDialogRequest seen;
bool sawRequest = false;
uint32_t previewRate = 0; // the preview document lives only while the dialog is open
int32_t previewChannels = 0;
std::string comboAfterInit;

std::string SelectedText(HWND dialog, int id) {
    char text[64] = {};
    const LRESULT index = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(text));
    return text;
}

INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Record* record = reinterpret_cast<Record*>(lParam);
    switch (message) {
    case WM_INITDIALOG:
        if (const PresetDialogRequest* request = DialogRequest(dialog)) {
            std::memcpy(&seen, request, sizeof seen);
            sawRequest = true;
            if (request->previewDocument != nullptr) {
                previewRate = request->previewDocument->sampleRate;
                previewChannels = request->previewDocument->channels;
            }
        }
        FillInsertPositionCombo(dialog, kInsertCombo);
        comboAfterInit = SelectedText(dialog, kInsertCombo);
        return TRUE;
    case kMsgLoadOrRead:
        if (LOWORD(wParam) == kReadAllControls) {
            record->insertPosition = ReadInsertPosition(dialog, kInsertCombo);
            return AnswerHost(dialog, 1);
        }
        return AnswerHost(dialog, 0);
    case kMsgShow:
        ShowInsertPosition(dialog, kInsertCombo, record->insertPosition);
        return AnswerHost(dialog, 1);
    case kMsgValidate:
    case kMsgPreview:
        return AnswerHost(dialog, 1);
    default:
        return FALSE;
    }
}

struct PresetDialog : ::testing::Test {
    standin::Document* document = nullptr;
    void SetUp() override {
        testing_support::PlugInModule();
        document = standin::CreateDocument(22050, 2);
        sawRequest = false;
    }
    void TearDown() override { standin::DestroyDocument(document); }
    LONG Run(Record* record, uint32_t flags) {
        return RunPresetDialog(&document->context, 101, "Simple Synthesis", TestDialogProc,
                               kSimpleFieldFormat, 319, record, 20, flags);
    }
};

TEST_F(PresetDialog, FillsTheRequestAsTheHostReadsIt) {
    Record record = {1, {0, 0, 0, 0}};
    standin::SetDialogScript({{standin::DialogAction::Accept}});
    EXPECT_GE(Run(&record, DialogFlagsFor(&document->context)), 0);
    ASSERT_TRUE(sawRequest) << "the request is in DWLP_USER at WM_INITDIALOG";
    EXPECT_EQ(seen.size, sizeof(PresetDialogRequest));
    EXPECT_EQ(seen.dialogFlags, 25u);
    EXPECT_EQ(seen.instance, ModuleInstance);
    EXPECT_EQ(seen.templateId, 101u);
    EXPECT_EQ(seen.dialogProcedure, &TestDialogProc);
    EXPECT_EQ(seen.document, &document->context);
    EXPECT_EQ(seen.recordSize, 20u);
    EXPECT_EQ(seen.record, &record);
    EXPECT_NE(seen.previewDocument, nullptr);
    EXPECT_EQ(previewRate, 22050u);
    EXPECT_EQ(previewChannels, 2);
    EXPECT_STREQ(seen.fieldFormat, "%u%u%lu%d%lu");
    EXPECT_STREQ(seen.storeKey, "cvnsyn");
    EXPECT_STREQ(seen.title, "Simple Synthesis");
    EXPECT_EQ(seen.zero64, 0u);
    EXPECT_EQ(seen.toolId, 319u);
    for (uint32_t word : seen.zero36) {
        EXPECT_EQ(word, 0u);
    }
}

TEST_F(PresetDialog, DialogFlagsFollowDocumentBitZero) {
    document->context.flags = 0xC0;
    EXPECT_EQ(DialogFlagsFor(&document->context), 25u);
    document->context.flags = 0xC1;
    EXPECT_EQ(DialogFlagsFor(&document->context), 0x8000019u);
}

TEST_F(PresetDialog, InsertPositionComboConventions) {
    // Shown with a position no entry has: the selection stays at "End of file".
    Record record = {7, {0, 0, 0, 0}};
    std::string shownUnknown;
    standin::SetDialogScript({
        {standin::DialogAction::Inspect, 0, 0, 0, "",
         [&](HWND dialog) { shownUnknown = SelectedText(dialog, kInsertCombo); }},
        {standin::DialogAction::Accept},
    });
    EXPECT_GE(Run(&record, 25), 0);
    EXPECT_EQ(comboAfterInit, "End of file");
    EXPECT_EQ(shownUnknown, "End of file");
    EXPECT_EQ(record.insertPosition, 1u) << "read back as the entry's item data";

    // Each entry's item data.
    const struct {
        int entry;
        const char* text;
        uint32_t position;
    } entries[] = {{0, "Cursor", 2}, {1, "Start of file", 0}, {2, "End of file", 1}};
    for (const auto& e : entries) {
        std::string shown;
        standin::SetDialogScript({
            {standin::DialogAction::PickCombo, kInsertCombo, e.entry},
            {standin::DialogAction::Inspect, 0, 0, 0, "",
             [&](HWND dialog) { shown = SelectedText(dialog, kInsertCombo); }},
            {standin::DialogAction::Accept},
        });
        EXPECT_GE(Run(&record, 25), 0);
        EXPECT_EQ(shown, e.text);
        EXPECT_EQ(record.insertPosition, e.position) << e.text;
    }
}

TEST_F(PresetDialog, CancelIsNegative) {
    Record record = {0, {1, 2, 3, 4}};
    standin::SetDialogScript({{standin::DialogAction::Cancel}});
    EXPECT_LT(Run(&record, 25), 0);
    EXPECT_EQ(record.other[3], 4u);
}

// A typed number, parsed and scaled as the dialogs do, in the field's unit:
// what the dialogs show reads back as itself, excess digits are truncated
// toward zero, negative values keep their 32-bit pattern, and beyond 32 bits
// the field saturates.
TEST(TypedFieldValue, WholeUnitsOfTheTypedDecimal) {
    const struct {
        const char* typed;
        double scale;
        uint32_t stored;
    } kCases[] = {
        {"1.001", 1000.0, 1001},   // 1000.9999999999999 as a product
        {"32.763", 1000.0, 32763}, // 32762.999999999996
        {"0.29", 100.0, 29},       // 28.999999999999996
        {"512.05", 100.0, 51205},  // 51204.99999999999
        {"-0.29", 100.0, static_cast<uint32_t>(-29)},
        {"1.0009", 1000.0, 1000},
        {"0.999999999999999", 1000.0, 999}, // 15 significant digits: still a fraction
        {"4294967.29499999", 1000.0, 4294967294u},
        {"-2147483.648", 1000.0, 0x80000000u},
        {"0.0005", 1000.0, 0},
        {"-1.0009", 1000.0, static_cast<uint32_t>(-1000)},
        {"2.5", 1.0, 2},
        {"42949672.95", 100.0, 0xFFFFFFFFu},
        {"99999999", 1000.0, 0xFFFFFFFFu},
        {"-99999999", 1000.0, 0x80000000u},
    };
    for (const auto& c : kCases) {
        uint32_t field = 7;
        EXPECT_TRUE(TypedFieldValue(std::strtod(c.typed, nullptr) * c.scale, &field)) << c.typed;
        EXPECT_EQ(field, c.stored) << c.typed;
    }
    uint32_t field = 7;
    EXPECT_FALSE(TypedFieldValue(std::nan(""), &field));
    EXPECT_EQ(field, 7u);
}

// Every length and frequency as the dialogs show them, in either convention,
// reads back as itself through the host's parse.
TEST(TypedFieldValue, EveryShownValueReadsBackAsItself) {
    const struct {
        char decimal;
        char thousands;
    } kConventions[] = {{'.', ','}, {',', '.'}};
    for (const auto& convention : kConventions) {
        standin::SetDecimalSeparator(convention.decimal);
        standin::SetThousandsSeparator(convention.thousands);
        char seconds[32];
        InternationalizeFmt(seconds, "%u#%.03u", '#', ',');
        char hundredths[16];
        InternationalizeFmt(hundredths, "#%.02lu", '#', ',');
        char text[64];
        uint32_t mismatches = 0;
        std::string first; // the first text that read back as something else
        auto check = [&](double scale, uint32_t shown) {
            double value = 0.0;
            uint32_t field = 0;
            if (myatof(text, &value) != 0 || !TypedFieldValue(value * scale, &field) ||
                field != shown) {
                first = mismatches++ == 0 ? text : first;
            }
        };
        for (uint32_t ms = 0; ms <= 60000; ++ms) {
            wsprintfA(text, seconds, ms / 1000u, ms % 1000u);
            check(1000.0, ms);
        }
        // Beyond the spinner's range a record's length is still shown as it is.
        for (uint64_t ms = 60001; ms <= 0xFFFFFFFFu; ms += 65521) {
            const uint32_t shown = static_cast<uint32_t>(ms);
            wsprintfA(text, seconds, shown / 1000u, shown % 1000u);
            check(1000.0, shown);
        }
        for (uint32_t frequency = 0; frequency <= 2205000; ++frequency) {
            wsprintfA(text, "%lu", frequency / 100u);
            PrettyNumber(text);
            wsprintfA(text + lstrlenA(text), hundredths, frequency % 100u);
            check(100.0, frequency);
        }
        EXPECT_EQ(mismatches, 0u) << "first: " << first;
    }
    standin::SetDecimalSeparator('.');
    standin::SetThousandsSeparator(',');
}

} // namespace
