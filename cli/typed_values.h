// Values as a user gives them on the command line: numbers for the dialog's
// edits (checked with the host's own parser, so that what cvnsyn accepts the
// dialog reads the same way), decibels for the fader, and whole numbers for
// the document.
#pragma once

#include <cstdint>
#include <string>

namespace cli {

// True when the dialog's parser reads `text` as a number.
bool IsDialogNumber(const std::string& text);

// Decibels to the fader's tenths: "-12.5" gives -125, halves away from zero;
// "-inf" (any case, "-Inf." too) gives the host's floor, -960. Throws CliError naming `option`
// for anything else. Values beyond the fader's range are left to the dialog.
int32_t ParseDecibelTenths(const std::string& option, const std::string& text);

// A whole number in minimum..maximum; throws CliError naming `option`.
int64_t ParseWholeNumber(const std::string& option, const std::string& text, int64_t minimum,
                         int64_t maximum);

} // namespace cli
