/*
 * Checks the text that the wsprintf functions produce for integers, strings and characters,
 * including where they differ from the C library's printf. Most cases go through Format, which
 * returns the text for comparison; the test of the output cap calls wsprintfA directly, because it
 * must look at the bytes after the end.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

namespace {

// Passes its arguments on as a va_list and checks that the returned length matches the text. The
// buffer is larger than the 1024 bytes the formatter may write, and the result is copied into the
// string before it goes.
std::string Format(const char* format, ...) {
    char buffer[2048];
    std::memset(buffer, 'Z', sizeof buffer);
    va_list arguments;
    va_start(arguments, format);
    const int length = wvsprintfA(buffer, format, arguments);
    va_end(arguments);
    EXPECT_EQ(length, static_cast<int>(std::strlen(buffer))) << format;
    return buffer;
}

struct IntCase {
    const char* format;
    int value;
    const char* expected;
};

// The sign counts towards the precision: "%8.3d" turns -5 into "-05" and pads that to 8. The 0x
// prefix does not count towards the width: "%#08x" gives eight digits after it, ten characters in
// all.
TEST(Wsprintf, FormatsIntegersAsWindowsDoes) {
    const IntCase cases[] = {
        {"%d", -5, "-5"},
        {"%i", 42, "42"},
        {"%u", -1, "4294967295"},
        {"%ld", -7, "-7"},
        {"%lu", -1, "4294967295"},
        {"%05d", -5, "-0005"},
        {"%-5d|", -5, "-5   |"},
        {"%-05d|", 5, "5    |"},
        {"%.3d", 5, "005"},
        {"%.03ld", 5, "005"},
        {"%.3d", -5, "-05"},
        {"%8.3d", -5, "     -05"},
        {"%08.3d", 5, "00000005"},
        {"%.0d", 0, "0"},
        {"%x", 255, "ff"},
        {"%X", 255, "FF"},
        {"%#x", 255, "0xff"},
        {"%#X", 255, "0XFF"},
        {"%#x", 0, "0x0"},
        {"%#08x", 255, "0x000000ff"},
        {"%#.4x", 255, "0x00ff"},
        {"%-#6x|", 10, "0xa     |"},
        {"%#u", 7, "7"},
        {"%hd", 70000, "70000"},
        {"%40d|", 1, "                                       1|"},
        {"%d", -2147483647 - 1, "-2147483648"},
        // Flags only in the order - # 0; anything else after % stands for itself.
        {"%0-5d|", 5, "-5d|"},
        {"%+d", 5, "+d"},
        {"%*d", 3, "*d"},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(Format(c.format, c.value), c.expected) << c.format;
    }
}

TEST(Wsprintf, FormatsTheHostsDecimalPatterns) {
    // The L, UL and LL suffixes matter: variadic arguments are not converted to the size the
    // format names.
    EXPECT_EQ(Format("%ld#%.03ld", 2L, 5L), "2#005");
    EXPECT_EQ(Format("%ld.%.03ld", 60L, 0L), "60.000");
    EXPECT_EQ(Format("#%.02lu", 7UL), "#07");
    EXPECT_EQ(Format("%u.%u %%", 87u, 1u), "87.1 %");
    EXPECT_EQ(Format("%I64d|%I64u", -5LL, 18446744073709551615ULL), "-5|18446744073709551615");
}

TEST(Wsprintf, FormatsTextAndCharacters) {
    // Omega has no place in code page 1252 and becomes '?', while the accented e becomes the
    // single byte E9.
    const char16_t wide[] = u"w\u03A9\u00E9z";
    struct Case {
        std::string actual;
        const char* expected;
    };
    // The results are formatted while the table is built. Precision cuts before width pads, so
    // "%5.2s" gives three spaces and "ab". Zero padding does not apply to text, an unknown letter
    // stands for itself, and a lone % at the end vanishes.
    const Case cases[] = {
        {Format("%s", "abc"), "abc"},
        {Format("%5s|", "abc"), "  abc|"},
        {Format("%-5s|", "abc"), "abc  |"},
        {Format("%05s|", "abc"), "  abc|"},
        {Format("%.2s|", "abc"), "ab|"},
        {Format("%5.2s|", "abc"), "   ab|"},
        {Format("%.5s|", "ab"), "ab|"},
        {Format("%s", static_cast<const char*>(nullptr)), "(null)"},
        {Format("%hs", "narrow"), "narrow"},
        {Format("%ls", wide), "w?\xE9z"},
        {Format("%S", wide), "w?\xE9z"},
        {Format("%c", 'q'), "q"},
        {Format("%3c|", 'q'), "  q|"},
        {Format("%-3c|", 'q'), "q  |"},
        {Format("%C", 0x20AC), "\x80"},
        {Format("%%|%y|%e", 1.0), "%|y|e"},
        {Format("abc%"), "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(Wsprintf, CapsTheOutputAt1024BytesWithTheTerminator) {
    const std::string longText(1500, 'a');
    char buffer[2048];
    std::memset(buffer, 'Z', sizeof buffer);
    // 1023 characters and the terminator at index 1023 fill the 1024 bytes, so index 1024 must
    // keep its 'Z'.
    EXPECT_EQ(wsprintfA(buffer, "%s", longText.c_str()), 1023);
    EXPECT_EQ(std::strlen(buffer), 1023u);
    EXPECT_EQ(buffer[1024], 'Z');

    std::memset(buffer, 'Z', sizeof buffer);
    // Here the long text is the format itself, so plain characters are held to the cap as well.
    EXPECT_EQ(wsprintfA(buffer, longText.c_str()), 1023);
    EXPECT_EQ(buffer[1024], 'Z');

    // Padding and numbers stop at the cap as well.
    const std::string almost(1020, 'b');
    std::memset(buffer, 'Z', sizeof buffer);
    // The number's field is five spaces and "12345". After 1020 characters there is room for three
    // more, so the output ends inside the padding.
    EXPECT_EQ(wsprintfA(buffer, "%s%10d", almost.c_str(), 12345), 1023);
    EXPECT_EQ(std::string(buffer + 1020), "   ");
}

} // namespace
