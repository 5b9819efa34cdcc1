/*
 * Holds the table of shared options and derives from it the names to parse, the help entries and
 * the overview line. A row's `uses` bits decide which of these it appears in, so a new option is
 * mostly a new row with the right bits. The table's order is the order of the output, and one row
 * may depend on the next for its help. Placeholders in the help text are filled in when an entry
 * is built, not in the table.
 */
#include "cli/options/common_options.h"

#include "cli/options/help_text.h"

namespace cli {

namespace {

// For options a step may give on its own line: without kRunUse, CommonOptionNames(kRunUse) leaves
// these rows out.
constexpr uint32_t kRender = kRenderUse | kLabelWord | kOverview;
// Both use bits are set, so the render commands and cvnsyn run's own line each get these names;
// kRunLineOnly then marks them as barred from a script's steps.
constexpr uint32_t kRunLine = kRenderUse | kRunUse | kRunLineOnly;
// Has no kRunUse either: in a script these belong to the first step, not to the run line.
constexpr uint32_t kFirstLine = kRenderUse | kFirstLineOnly | kOverview;

// An option's help with each {name} filled in.
std::string Filled(const char* help) {
    // The numbers come from the constants, so the help follows when a limit changes:
    // {default-rate} becomes 44100. An unknown name is put back with its braces.
    return FilledHelp(help, [](const std::string& name) {
        return name == "max-rate"       ? std::to_string(kMaxDocumentRate)
               : name == "default-rate" ? std::to_string(kDefaultDocumentRate)
                                        : "{" + name + "}"; // named nowhere: left for the tests
    });
}

// "--rate HZ", "--quiet"
std::string NameAndValue(const CommonOption& option) {
    // An option that takes nothing has "" as its value name and gets no trailing space.
    return std::string(option.name) +
           (option.valueName[0] != '\0' ? " " + std::string(option.valueName) : "");
}

} // namespace

// valueName must be "" and not null where there is no value, since its first character is read
// without a check. A null `help` keeps a row out of the help listing. The --fade-in row must stay
// directly before --fade-out: its name is carried over to the next row that has help, and would
// otherwise be printed under another option's text.
const CommonOption kCommonOptions[] = {
    {"--help", "", kRenderUse | kRunUse | kLabelWord, nullptr, nullptr},
    {"-h", "", kRenderUse | kRunUse | kLabelWord, nullptr, nullptr},
    {"--preset", "NAME|ROW", kRenderUse | kLabelWord,
     "start from a built-in preset (by name or row) or a saved one\n"
     "(by name); see cvnsyn presets",
     nullptr},
    {"--rate", "HZ", kFirstLine | kLabelWord,
     "rate of a new document, 1 to {max-rate} (default {default-rate})", nullptr},
    {"--channels", "1|2", kFirstLine | kLabelWord, "channels of a new document (default 1)",
     nullptr},
    {"--into", "FILE", kFirstLine, "start from FILE's audio, rate, channels and markers", nullptr},
    {"--convert", "", kFirstLine,
     "let an --into file of other samples than 16-bit PCM be\n"
     "replaced by the 16-bit result (-o the same file)",
     nullptr},
    {"--at", "start|end|cursor", kRender, "where the new audio goes (default: the preset's)",
     nullptr},
    {"--cursor", "FRAME", kRender, "the document's cursor, in frames (for --at cursor)", nullptr},
    {"--seed", "TICKS", kRender, "the tick count that seeds the noise (same seed, same noise)",
     nullptr},
    {"--save-preset", "NAME", kRenderUse | kOverview,
     "save the values as a preset of that name once the result is\n"
     "written (not a name or row of a built-in preset)",
     nullptr},
    {"--quiet", "", kRenderUse | kRunUse | kOverview, "no progress bar and no summary", nullptr},
    {"--play", "", kRunLine | kOverview,
     "play the result through the sound device (after writing\n"
     "-o OUT, or instead of a file); Ctrl-C stops it",
     nullptr},
    {"--device", "NAME", kRunLine | kOverview,
     "the output device --play uses (cvnsyn play --list-devices)", nullptr},
    {"--plot", "PICTURE", kRunLine | kLabelWord | kOverview,
     "draw the result and what made it into PICTURE.png or .svg\n"
     "(see cvnsyn plot --help), with --frequency-axis log|linear\n"
     "and --frequency-range LOW-HIGH for its spectrogram",
     "draw the result (.png or .svg), as cvnsyn plot does, with\n"
     "--frequency-axis log|linear and --frequency-range LOW-HIGH"},
    {"--labels", "FILE", kRunLine | kOverview,
     "what the render put where, once the result is written:\n"
     "the step and (dtmf) each tone, break and pause, as a\n"
     "label track (start, end, text; seconds) or as JSON (FILE\n"
     "ending in .json, with first and last frames); - prints it",
     "what each step put where, one row per step and per dial\n"
     "character: a label track (start, end, text; seconds)\n"
     "or JSON (FILE ending in .json, with frames); - prints it"},
    {"--markers", "", kRunLine | kOverview,
     "the same rows as named markers in the result, beside\n"
     "the --into file's",
     "the same rows as named markers in the result"},
    {"--fade-in", "SECONDS", kRenderUse | kOverview | kSharesNextHelp, nullptr, nullptr},
    {"--fade-out", "SECONDS", kRenderUse | kOverview,
     "a raised-cosine ramp over the start or the end of what the\n"
     "tool rendered, laid over it by cvnsyn afterwards (not by\n"
     "the plug-in, and not kept in a saved preset): the first or\n"
     "the last frame silent; labels and markers stay where they\n"
     "are",
     nullptr},
    {"-o", "OUT", kRunLine,
     "the result: a file whose extension names its format (wav,\n"
     "flac, aiff/aif, au, caf, w64, rf64, ...), written as 16-bit\n"
     "PCM and replacing OUT only when complete (OUT may be the\n"
     "--into file; a symbolic link's target is written, a FIFO\n"
     "or device streamed into); - writes a WAV stream on\n"
     "standard output",
     "the result, as for the render commands (see cvnsyn\n"
     "simple --help)"},
    // Named in --plot's help.
    {"--frequency-axis", "log|linear", kRunLine | kLabelWord | kPlotUse, nullptr, nullptr},
    {"--frequency-range", "LOW-HIGH", kRunLine | kLabelWord | kPlotUse, nullptr, nullptr},
};
// Counted here because the header declares the array without its size, so sizeof cannot be used on
// it elsewhere.
const size_t kCommonOptionCount = sizeof kCommonOptions / sizeof kCommonOptions[0];

// The name must match in full, dashes included; a shortened option such as "--chan" gives null.
const CommonOption* FindCommonOption(const std::string& name) {
    for (size_t i = 0; i < kCommonOptionCount; ++i) {
        if (name == kCommonOptions[i].name) {
            return &kCommonOptions[i];
        }
    }
    return nullptr;
}

std::vector<OptionName> CommonOptionNames(CommonOptionUse use) {
    std::vector<OptionName> names;
    for (size_t i = 0; i < kCommonOptionCount; ++i) {
        const CommonOption& option = kCommonOptions[i];
        // One shared bit is enough. An option is said to take a value exactly when its valueName
        // is not empty, so the parser and the help cannot disagree about it.
        if ((option.uses & use) != 0) {
            names.push_back({option.name, option.valueName[0] != '\0'});
        }
    }
    return names;
}

std::string CommonOptionsHelp() {
    std::string text = "\nCommon options:\n";
    std::string shared; // the rows listed with the next one
    for (size_t i = 0; i < kCommonOptionCount; ++i) {
        const CommonOption& option = kCommonOptions[i];
        // Tested before `help`, because such a row has none of its own. --fade-in SECONDS waits in
        // `shared` and heads the entry of --fade-out; the joined name is 39 characters with its
        // indent, more than HelpEntry's limit of 32, so the help starts on the line below.
        if ((option.uses & kSharesNextHelp) != 0) {
            shared += NameAndValue(option) + ", ";
        } else if (option.help != nullptr) {
            text += HelpEntry("  " + shared + NameAndValue(option), Filled(option.help));
            // Without this, the entries that follow would repeat the names already listed.
            shared.clear();
        }
    }
    return text;
}

std::string RunOptionHelp(const std::string& name) {
    const CommonOption* option = FindCommonOption(name);
    // Rows without help of their own, such as --fade-in and --help, give "" just as an unknown
    // name does, so the caller cannot tell the two apart.
    if (option == nullptr || option->help == nullptr) {
        return "";
    }
    // runHelp is set only where the text differs: --labels has its own wording for a run, while
    // --play falls back to `help`.
    return HelpEntry("  " + NameAndValue(*option),
                     Filled(option->runHelp != nullptr ? option->runHelp : option->help));
}

std::string CommonOptionsOverview(size_t width) {
    std::vector<std::string> items;
    for (size_t i = 0; i < kCommonOptionCount; ++i) {
        if ((kCommonOptions[i].uses & kOverview) != 0) {
            items.push_back(NameAndValue(kCommonOptions[i]));
        }
    }
    // The prefix is 16 characters long, and WrappedItems indents the further lines by as much, so
    // the options line up under the first one.
    return WrappedItems("common options: ", items, "  ", width) + "\n";
}

} // namespace cli
