// The options that every render command takes beside its tool's own, and
// those of cvnsyn run's own line (and the frequency axis of cvnsyn plot's):
// one row each, read to parse a line, to
// check where a script takes it, to print the help and the overview, and to
// write a step's label.
#pragma once

#include "cli/options/command_line.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// A new document's rate (--rate): the highest cvnsyn makes, and the one it
// makes without --rate.
constexpr uint32_t kMaxDocumentRate = 1000000;
constexpr uint32_t kDefaultDocumentRate = 44100;

// Where an option is taken and what it is part of (CommonOption::uses).
enum CommonOptionUse : uint32_t {
    kRenderUse = 1u << 0, // a render command's line (and a script's step, unless below)
    kRunUse = 1u << 1,    // cvnsyn run's own line
    // In a script, only on cvnsyn run's line, never on a step's.
    kRunLineOnly = 1u << 2,
    // In a script, only on the first step's line: it makes the document.
    kFirstLineOnly = 1u << 3,
    kLabelWord = 1u << 4, // said with its value in a step's label
    kOverview = 1u << 5,  // in the overview of the common options
    // Listed in the help together with the next row ("--fade-in SECONDS,
    // --fade-out SECONDS"), under the next row's help.
    kSharesNextHelp = 1u << 6,
    kPlotUse = 1u << 7, // cvnsyn plot's line too (its help names them itself)
};

struct CommonOption {
    const char* name;      // "--rate", "-o"
    const char* valueName; // what it takes, "HZ"; "" when it takes nothing
    uint32_t uses;         // CommonOptionUse
    // Its lines of help for the render commands, "\n" between them; null
    // where it is not listed (another's help names it).
    const char* help;
    // Its lines of help for cvnsyn run where they differ from `help`.
    const char* runHelp;
};

// In the order of the render commands' help.
extern const CommonOption kCommonOptions[];
extern const size_t kCommonOptionCount;

// The row of `name`; null for an option that is none of them.
const CommonOption* FindCommonOption(const std::string& name);

// The options of the rows with `use`, for ParseCommandLine.
std::vector<OptionName> CommonOptionNames(CommonOptionUse use);

// The render commands' "Common options:" section, each row's entry.
std::string CommonOptionsHelp();
// The entry of `name` in cvnsyn run --help (its runHelp, else its help).
std::string RunOptionHelp(const std::string& name);
// "common options: --rate HZ  --channels 1|2  ...", wrapped at `width`.
std::string CommonOptionsOverview(size_t width);

} // namespace cli
