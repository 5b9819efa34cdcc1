// Validation: every field clamped into range for the open document's rate,
// unsigned except the amplitude.
#include "simple/simple_harness.h"

#include "tools/simple/simple_params.h"

#include <gtest/gtest.h>

namespace {

using simple_tests::Inspect;
using simple_tests::Plain;

// One row of the table: the record before and after clamping at the given rate. The text names the
// row in a failure message.
struct ClampCase {
    const char* what;
    uint32_t sampleRate;
    SimpleParams in;
    SimpleParams out;
};

// {insertPosition, shape, lengthMs, amplitude, frequency}
const ClampCase kClampCases[] = {
    {"in range stays", 44100, {1, 0, 1000, -120, 6000}, {1, 0, 1000, -120, 6000}},
    {"cap at 44100 Hz", 44100, {1, 0, 1000, -120, 2205001}, {1, 0, 1000, -120, 2205000}},
    {"exactly the cap", 44100, {1, 0, 1000, -120, 2205000}, {1, 0, 1000, -120, 2205000}},
    {"triangle cap at 44100 Hz", 44100, {1, 3, 1000, -120, 2205000}, {1, 3, 1000, -120, 1102500}},
    {"cap at 11025 Hz (half rate rounded down)",
     11025,
     {1, 2, 1000, 0, 600000},
     {1, 2, 1000, 0, 551200}},
    {"triangle cap at 11025 Hz", 11025, {1, 3, 1000, 0, 600000}, {1, 3, 1000, 0, 275600}},
    {"shape 7 is a sine with the full cap",
     44100,
     {1, 7, 1000, 0, 3000000},
     {1, 0, 1000, 0, 2205000}},
    {"shape 6 likewise", 44100, {1, 6, 1000, 0, 1500000}, {1, 0, 1000, 0, 1500000}},
    {"frequency 0 becomes 1", 44100, {1, 0, 1000, 0, 0}, {1, 0, 1000, 0, 1}},
    {"negative frequency becomes the cap",
     44100,
     {1, 0, 1000, 0, 0xFFFFFFFFu},
     {1, 0, 1000, 0, 2205000}},
    {"amplitude 5 becomes 0", 44100, {1, 0, 1000, 5, 6000}, {1, 0, 1000, 0, 6000}},
    {"amplitude -1000 becomes -960", 44100, {1, 0, 1000, -1000, 6000}, {1, 0, 1000, -960, 6000}},
    {"amplitude -960 and 0 stay", 44100, {1, 0, 1000, -960, 6000}, {1, 0, 1000, -960, 6000}},
    {"insert position 3 becomes 2", 44100, {3, 0, 1000, 0, 6000}, {2, 0, 1000, 0, 6000}},
    {"insert position -1 becomes 2", 44100, {0xFFFFFFFFu, 0, 1000, 0, 6000}, {2, 0, 1000, 0, 6000}},
    {"length 0 becomes 1", 44100, {0, 0, 0, 0, 6000}, {0, 0, 1, 0, 6000}},
    {"length 60001 becomes 60000", 44100, {0, 0, 60001, 0, 6000}, {0, 0, 60000, 0, 6000}},
    {"negative length becomes 60000", 44100, {0, 0, 0xFFFFEC78u, 0, 6000}, {0, 0, 60000, 0, 6000}},
};

// The rows fix the order of the steps as well as the limits. Shape 7 must come out as 0 with the
// full cap of 2205000, so the shape has to be settled before the cap is chosen from it. A length
// of 0xFFFFEC78, which is -5000 if read as signed, must become 60000 and not 1, because the
// comparison is unsigned.
TEST(SimpleValidation, ClampsEachFieldForTheRate) {
    for (const ClampCase& c : kClampCases) {
        SCOPED_TRACE(c.what);
        // Clamping changes the record in place, so it works on a copy of the constant row.
        SimpleParams record = c.in;
        ClampSimpleParams(&record, c.sampleRate);
        // The fields are compared one by one, so a failure names the field that differs.
        EXPECT_EQ(record.insertPosition, c.out.insertPosition);
        EXPECT_EQ(record.shape, c.out.shape);
        EXPECT_EQ(record.lengthMs, c.out.lengthMs);
        EXPECT_EQ(record.amplitude, c.out.amplitude);
        EXPECT_EQ(record.frequency, c.out.frequency);
    }
}

// The dialog's validation (0x602) takes the cap from the document being
// processed, not from the preview document, and answers 1.
TEST(SimpleValidation, DialogUsesTheOpenDocumentsRate) {
    // The odd rate shows where the rounding happens, and the others give caps of 400000 and
    // 4800000.
    for (uint32_t rate : {8000u, 11025u, 96000u}) {
        auto document = simple_tests::MakeDocument(rate, 1);
        // The frequency lies above the cap at each of these rates, so the value that comes back is
        // the cap itself.
        SimpleParams record = {1, 0, 1000, 0, 0xFFFFFFF0u};
        // Starts at a value other than the expected answer, so a message that never ran would fail
        // the check.
        LONG_PTR result = 0;
        // The dialog exists only while the script runs, so the message has to be sent from inside
        // it. The lambda writes to the locals by reference, and they are read once the tool has
        // returned.
        simple_tests::RunSimpleTool(document.get(), {Inspect([&](HWND dialog) {
                                                         result = simple_tests::HostMessage(
                                                             dialog, 0x602, 0, &record);
                                                     }),
                                                     Plain(standin::DialogAction::Cancel)});
        EXPECT_EQ(result, 1);
        // The division comes first and drops the remainder: 11025 / 2 = 5512, giving 551200 and
        // not 551250.
        EXPECT_EQ(record.frequency, (rate / 2) * 100) << rate;
    }
}

} // namespace
