// Values as a user gives them on the command line: numbers for the dialog's
// edits (checked with the host's own parser, so that what cvnsyn accepts the
// dialog reads the same way), decibels for the fader, and whole numbers for
// the document; and a record's values written back as a user types them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace cli {

// How far a typed decimal times its field's scale may lie from the whole
// number it means (1.001 s is 1000.9999999999999 ms in a double).
constexpr double kTypedRounding = 1e-6;

// True when the dialog's parser reads `text` as a number.
bool IsDialogNumber(const std::string& text);

// Decibels to the fader's tenths: "-12.5" gives -125, halves away from zero;
// "-inf" (any case, "-Inf." too) gives the host's floor, -960. Throws CliError naming `option`
// for anything else. Values beyond the fader's range are left to the dialog.
int32_t ParseDecibelTenths(const std::string& option, const std::string& text);

// True when `text` is a number the dialog reads with digits that a field of
// `scale` units to one (10: tenths, 100: hundredths) does not keep.
bool HasDigitsBeyond(const std::string& text, int32_t scale);

// The precision of a field of `scale` units to one, as a warning says it:
// "whole numbers", "1 decimal", "2 decimals".
std::string DecimalsKept(int32_t scale);

// True when `text` is 1 to `most` decimal digits and nothing else.
bool IsDigits(const std::string& text, size_t most);

// A whole number in minimum..maximum; throws CliError naming `option`.
int64_t ParseWholeNumber(const std::string& option, const std::string& text, int64_t minimum,
                         int64_t maximum);

// `value` in units of 10^-decimals as the shortest decimal text, as a user
// would type it (26163 with 2 decimals: "261.63"); the dialogs read every such
// text back as `value`.
std::string TypedDecimal(uint32_t value, int decimals);
// The decimals of a field's scale: 3 for 1000 (milliseconds as seconds).
int DecimalsOfScale(int32_t scale);
// Tenths as "-12.5" and "0.0"; tenths of a dB the same way, "-inf" at the
// host's floor and below.
std::string TenthsText(int32_t tenths);
std::string DecibelsText(int32_t tenths);

} // namespace cli
