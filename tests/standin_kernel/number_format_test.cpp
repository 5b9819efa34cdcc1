/*
 * Takes the number helpers from text to value and back. The separators are global kernel state, so
 * tests that need the comma-decimal format set it first, and the fixture's SetUp brings back '.'
 * and ',' for the next test. Templates go through InternationalizeFmt and whole numbers through
 * PrettyNumber, and myatof must read the two joined together. The remaining tests cover levels
 * turned into percent, their read-out, and the message box, whose text is kept, logged and printed
 * on request.
 */
#include "kernel_fixture.h"

#include "host/cvnkrn32.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using NumberFormatTest = KernelTest;

struct Separators {
    char decimal, thousands;
};
const Separators kSeparators[] = {{'.', ','}, {',', '.'}};

std::string Internationalized(const char* format) {
    char text[64];
    InternationalizeFmt(text, format, '#', ',');
    return text;
}

std::string Pretty(const char* digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%s", digits);
    PrettyNumber(text);
    return text;
}

TEST_F(NumberFormatTest, TemplatesTakeTheUsersSeparators) {
    EXPECT_EQ(Internationalized("%ld#%.03ld"), "%ld.%.03ld");
    EXPECT_EQ(Internationalized("%u#%u %%"), "%u.%u %%");
    // With these separators, replacing '#' first and ',' in a second pass would turn "1,234#5"
    // into "1.234.5".
    standin::SetDecimalSeparator(',');
    standin::SetThousandsSeparator('.');
    // Both marks in one pass: swapped separators do not run into each other.
    EXPECT_EQ(Internationalized("1,234#5"), "1.234,5");
    char text[8];
    EXPECT_EQ(InternationalizeFmt(text, "#%lu", '#', ','), 4);
}

TEST_F(NumberFormatTest, PrettyNumberGroupsThousandsInPlace) {
    // Grouping counts from the end of the whole part, so neither a sign nor decimals take part:
    // "-123" gets no comma and ".678" stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1,000"},
        {"22050", "22,050"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"-1234", "-1,234"},
        {"-123", "-123"},
        {"", ""},
        {"12345.678", "12,345.678"},
    };
    for (const auto& [digits, expected] : cases) {
        EXPECT_EQ(Pretty(digits), expected) << digits;
    }
    // The text grows in place, so the buffer needs room for the separators: 10 digits become 13
    // characters plus the terminator.
    char text[16] = "4294967295";
    EXPECT_EQ(PrettyNumber(text), 13);
}

// What the dialogs write (a grouped whole part, then the decimals through the
// template) reads back as the same number.
TEST_F(NumberFormatTest, FormattedNumbersReadBack) {
    struct Case {
        unsigned long whole, hundredths;
        double value;
    };
    const Case cases[] = {{0, 0, 0.0},       {0, 1, 0.01},       {22050, 0, 22050.0},
                          {999, 99, 999.99}, {1000, 5, 1000.05}, {1234567, 89, 1234567.89}};
    for (const Separators& separators : kSeparators) {
        standin::SetDecimalSeparator(separators.decimal);
        standin::SetThousandsSeparator(separators.thousands);
        for (const Case& c : cases) {
            char text[64];
            std::snprintf(text, sizeof text, "%lu", c.whole);
            PrettyNumber(text);
            // The two-digit precision keeps the hundredths in their place: 1000 and 5 become
            // "1,000" and ".05", or "1.000" and ",05". Without it the tail would be ".5" and read
            // back as a half.
            const std::string fraction = Internationalized("#%.02lu");
            char tail[16];
            std::snprintf(tail, sizeof tail, fraction.c_str(), c.hundredths);
            std::string typed = std::string(text) + tail;
            // No case expects this start value, so a call that returns 0 without storing anything
            // is noticed, even where the result should be 0.0.
            double value = -1.0;
            ASSERT_EQ(myatof(typed.c_str(), &value), 0) << typed;
            EXPECT_DOUBLE_EQ(value, c.value) << typed;
        }
    }
}

TEST_F(NumberFormatTest, ReadsWhatAUserTypes) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {{"2.5", 2.5},     {"  -1,234.5  ", -1234.5},
                          {"+7", 7.0},      {"1234", 1234.0},
                          {".25", 0.25},    {"3.", 3.0},
                          {"\t10\t", 10.0}, {"1,000,000", 1000000.0},
                          {"0.001", 0.001}};
    for (const Case& c : cases) {
        double value = -1.0;
        ASSERT_EQ(myatof(c.text, &value), 0) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST_F(NumberFormatTest, RefusesWhatIsNotANumberAndKeepsTheValue) {
    // Grouping is optional but must be right when used: "1234,567" has a first group that is too
    // long, "1,23" a last one that is too short. Exponents and hexadecimal are refused as well.
    const char* const refused[] = {"",       "   ",    "-",   ".",    "abc",       "1.2.3",
                                   "1e5",    "12a",    "1 2", "1,23", ",123",      "1234,567",
                                   "1,,234", "1,234,", "--1", "+-1",  "1,234.5,6", "0x10"};
    for (const char* text : refused) {
        double value = 42.0;
        EXPECT_NE(myatof(text, &value), 0) << '"' << text << '"';
        EXPECT_EQ(value, 42.0) << '"' << text << '"';
    }
    double value = 42.0;
    EXPECT_NE(myatof(nullptr, &value), 0);
}

TEST_F(NumberFormatTest, ReadsTheCommaDecimalFormat) {
    standin::SetDecimalSeparator(',');
    standin::SetThousandsSeparator('.');
    double value = 0.0;
    ASSERT_EQ(myatof("22.050,75", &value), 0);
    EXPECT_DOUBLE_EQ(value, 22050.75);
    EXPECT_NE(myatof("2.5", &value), 0); // a thousands group must have three digits
    EXPECT_NE(myatof("1,5,0", &value), 0);
}

TEST_F(NumberFormatTest, PercentFromLevel) {
    const LONG levels[] = {0, -1, -60, -120, -200, -959};
    for (const LONG decimals : {4, 3}) {
        for (const LONG level : levels) {
            // Levels are tenths of a decibel, so the ratio is 10^(level / 200), scaled until 100
            // percent reads 1000000 with four decimals: -60 gives 0.501187 and so 501187. Dividing
            // by 200.0 rather than 200 keeps the fraction.
            const double exact = std::pow(10.0, level / 200.0) * std::pow(10.0, decimals + 2);
            const DWORD expected = static_cast<DWORD>(std::floor(exact + 0.5));
            EXPECT_EQ(CvGetPercentFromdB(level, decimals, 1, 0), expected)
                << level << " with " << decimals;
        }
        // The zero from -960 down is a cut-off and not a matter of rounding: with four decimals
        // the formula would still give 16 there.
        EXPECT_EQ(CvGetPercentFromdB(-960, decimals, 1, 0), 0u);
        EXPECT_EQ(CvGetPercentFromdB(-2000, decimals, 1, 0), 0u);
    }
    EXPECT_EQ(CvGetPercentFromdB(0, 4, 1, 0), 1000000u);
    EXPECT_EQ(CvGetPercentFromdB(0, 3, 1, 0), 100000u);
    EXPECT_EQ(CvGetPercentFromdB(-60, 4, 1, 0), 501187u);
    EXPECT_EQ(CvGetPercentFromdB(-120, 3, 1, 0), 25119u);
}

TEST_F(NumberFormatTest, AmplitudeReadOut) {
    // -959 still shows its level although the percentage rounds to 0.00; from -960 down, the limit
    // passed as the last argument, the level reads "-Inf.".
    const std::pair<LONG, const char*> cases[] = {
        {0, "0.0 dB\n(100.00 %)"},    {-120, "-12.0 dB\n(25.12 %)"}, {-5, "-0.5 dB\n(94.41 %)"},
        {-959, "-95.9 dB\n(0.00 %)"}, {-960, "-Inf. dB\n(0.00 %)"},  {-1000, "-Inf. dB\n(0.00 %)"},
    };
    for (const auto& [level, expected] : cases) {
        char text[64];
        EXPECT_EQ(CvFormatdBPercent(text, level, 2, 1, -960),
                  static_cast<LONG>(std::string(expected).size()));
        EXPECT_STREQ(text, expected);
    }
    standin::SetDecimalSeparator(',');
    char text[64];
    CvFormatdBPercent(text, -60, 2, 1, -960);
    EXPECT_STREQ(text, "-6,0 dB\n(50,12 %)");
}

TEST_F(NumberFormatTest, MessageBoxFormatsAndKeepsItsText) {
    EXPECT_EQ(CvMsgBox(nullptr, 0x30,
                       "You don't have enough temporary disk space to complete "
                       "the operation."),
              1);
    EXPECT_EQ(CvMsgBox(nullptr, 0x30, "%d frames of %s", 12, "audio"), 1);
    ASSERT_EQ(standin::MessageBoxTexts().size(), 2u);
    EXPECT_EQ(standin::MessageBoxTexts()[1], "12 frames of audio");
    ASSERT_EQ(standin::HostLog().size(), 2u);
    EXPECT_EQ(standin::HostLog()[1].function, "CvMsgBox");
    EXPECT_EQ(standin::HostLog()[1].args, (std::vector<int64_t>{0x30}));
    EXPECT_EQ(standin::HostLog()[1].text, "%d frames of %s");

    testing::internal::CaptureStderr();
    standin::PrintMessageBoxes(true);
    CvMsgBox(nullptr, 0x30, "Out of %s.", "space");
    // Printing is switched off again before the second box, so the captured output ends after the
    // first.
    standin::PrintMessageBoxes(false);
    CvMsgBox(nullptr, 0x30, "Quiet.");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cvnsyn: Out of space.\n");
}

} // namespace
