/*
 * Builds a row for each of the tools simple, dtmf and fm from the tool's constant field table, and
 * writes its help from the same fields, so that most printed ranges and choices follow the tables.
 * Row fills in the options and the positional field first; the usage text comes after it, because
 * ToolSynopsis walks the finished row. ToolCommands makes the list once, and the lookups hand out
 * pointers into it, or null. The options point into the field tables, which must therefore outlive
 * the rows.
 */
#include "cli/tool_commands.h"

#include <cctype>

#include "cli/fm_configurations_help.h"
#include "cli/preset_details.h"

#include "tools/dtmf/tone_fields.h"
#include "tools/fm/fm_fields.h"
#include "tools/render_limits.h"
#include "tools/simple/simple_fields.h"

namespace cli {

namespace {

// The options of a tool's field table, in its order: one for each field that
// has one (two for a check box: on and off).
template <size_t N> std::vector<ToolOption> OptionsOf(const ToolField (&fields)[N]) {
    std::vector<ToolOption> options;
    for (const ToolField& field : fields) {
        if (field.option[0] == '\0') {
            continue; // set by the word after the options
        }
        // The last value is the check state that the option asks for. A check box gets two entries
        // that share one field, 1 under its on name and 0 under its off name; for other controls
        // the 1 is just a filler. The loop variable is a reference, so the stored address is that
        // of the table's own entry.
        options.push_back({field.option, &field, 1});
        if (field.control == FieldControl::Check) {
            options.push_back({field.offOption, &field, 0});
        }
    }
    return options;
}

// The field that the word after the options sets, if any.
template <size_t N> const ToolField* PositionalOf(const ToolField (&fields)[N]) {
    // The first field without an option name wins. A second one would be reachable neither here
    // nor through OptionsOf, so a table should have at most one.
    for (const ToolField& field : fields) {
        if (field.option[0] == '\0') {
            return &field;
        }
    }
    return nullptr;
}

// A value of the field in the user's units, as typed: 0.001 for 1 ms.
std::string Typed(int64_t value, const ToolField& field) {
    // The cast would wrap a negative value to a huge one, so this suits only fields whose bounds
    // are zero or more. Faders, which go below zero, use LevelRange.
    return TypedDecimal(static_cast<uint32_t>(value), DecimalsOfScale(field.scale));
}

// "0.001 to 60"
std::string Range(const ToolField& field) {
    return Typed(field.minimum, field) + " to " + Typed(field.maximum, field);
}

// A fader's range in decibels: "-96 (or -inf) to 0".
std::string LevelRange(const ToolField& field) {
    // Integer division drops what is left of a decibel, so the bounds need to be whole ones: with
    // a scale of 10, -960 gives -96, but -965 would print -96 too.
    return std::to_string(field.minimum / field.scale) + " (or -inf) to " +
           std::to_string(field.maximum / field.scale);
}

// The array size N is deduced, so OptionsOf and PositionalOf walk the entire table. The usage text
// stays empty here, since the caller composes it from the returned row.
template <size_t N>
ToolCommand Row(const char* command, const char* itemText, const char* fieldFormat,
                uint32_t fieldCount, uint32_t insertField, int insertList,
                const ToolField (&fields)[N], const ToolHooks& hooks) {
    ToolCommand row;
    row.command = command;
    row.itemText = itemText;
    row.fieldFormat = fieldFormat;
    row.fieldCount = fieldCount;
    row.insertField = insertField;
    row.insertList = insertList;
    row.options = OptionsOf(fields);
    row.positional = PositionalOf(fields);
    row.hooks = hooks;
    return row;
}

// The width of a tool's help.
constexpr size_t kSynopsisWidth = 80;

std::vector<ToolCommand> MakeToolCommands() {
    ToolCommand simple = Row("simple", kSimpleItemText, kSimpleFieldFormat, kSimpleFieldCount,
                             kSimpleInsertField, kSimpleInsertList, kSimpleFields, kSimpleHooks);
    // Fields are picked by index, here and for the other tools. Reordering a table without
    // changing these numbers would print one option's range under another option's name.
    const ToolField& shape = kSimpleFields[0];
    const ToolField& frequency = kSimpleFields[1];
    const ToolField& length = kSimpleFields[2];
    const ToolField& amplitude = kSimpleFields[3];
    // The upper frequency limit depends on the rate, so it is put in words and only the minimum is
    // taken from the field. The "eighth" is typed by hand while the frame count beside it comes
    // from kMinTriangleFrames: change that constant and the words need changing as well.
    simple.usage = ToolSynopsis(simple, "usage: cvnsyn simple ", kSynopsisWidth) +
                   "\n"
                   "One basic waveform of the Simple tool (\"Simple...\").\n"
                   "  --shape SHAPE        " +
                   ChoiceWords(shape, ", ", " or ") +
                   "\n"
                   "  --frequency HZ       hertz with up to two decimals (" +
                   Typed(frequency.minimum, frequency) +
                   " to half the rate);\n"
                   "                       a triangle renders up to an eighth of the rate\n"
                   "                       (" +
                   std::to_string(kMinTriangleFrames) +
                   " frames a cycle): the dialog takes up to a\n"
                   "                       quarter, and above an eighth nothing is rendered\n"
                   "  --length SECONDS     seconds with up to three decimals (" +
                   Range(length) +
                   ")\n"
                   "  --amplitude DB       decibels to a tenth, " +
                   LevelRange(amplitude) + "\n";

    ToolCommand tones = Row("dtmf", kToneItemText, kToneFieldFormat, kToneFieldCount,
                            kToneInsertField, kToneInsertList, kToneFields, kToneHooks);
    const ToolField& style = kToneFields[0];
    // Dereferenced without a test, so kToneFields has to keep a field with an empty option name.
    const ToolField& dial = *tones.positional;
    tones.usage = ToolSynopsis(tones, "usage: cvnsyn dtmf ", kSynopsisWidth) +
                  "\n"
                  "Telephone signalling tones of the DTMF/MF tool (\"DTMF/MF Tones...\").\n"
                  "  DIAL-STRING          the keys to dial, at most " +
                  std::to_string(dial.typedLength) +
                  " characters (letters are\n"
                  "                       taken in upper case); other characters are skipped,\n"
                  "                       with a warning (blanks, -, ., ( and ) without one)\n"
                  "  --style STYLE        " +
                  std::string(style.choices[0].word) + " (" + kDtmfKeyList + ") or " +
                  style.choices[1].word + " (" + kMfKeyList +
                  ")\n"
                  "  --tone SECONDS       length of each tone (" +
                  Range(kToneFields[1]) +
                  ")\n"
                  "  --break SECONDS      silence after each tone (" +
                  Range(kToneFields[2]) +
                  ")\n"
                  "  --pause SECONDS      silence for each pause character (" +
                  Range(kToneFields[3]) +
                  ")\n"
                  "  --pause-character C  the pause character, or \"\" for none\n"
                  "  --fade, --no-fade    fade the edges of each tone, or not\n"
                  "  --amplitude DB       decibels to a tenth, " +
                  LevelRange(kToneFields[6]) + "\n";

    ToolCommand fm = Row("fm", kFmItemText, kFmFieldFormat, kFmFieldCount, kFmInsertField,
                         kFmInsertList, kFmFields, kFmHooks);
    // The maximum is also printed as the number of configurations, which holds only while they are
    // numbered from 1 without gaps.
    const ToolField& configuration = kFmFields[0];
    const std::string configurations = Range(configuration);
    // The keys inside --operator have a table of their own, kFmOperatorKeys, again read by index:
    // shape, frequency, amplitude, feedback, envelope. The envelope's entry supplies only the
    // range of positions; the point counts and the highest level come from separate constants.
    fm.usage = ToolSynopsis(fm, "usage: cvnsyn fm ", kSynopsisWidth) +
               "\n"
               "Up to four operators of the FM tool (\"FM...\") in one of the " +
               std::to_string(configuration.maximum) +
               " configurations\n"
               "below; cvnsyn presets fm ROW shows a preset's. A guide: docs/FM.md.\n"
               "  --configuration N    the configuration, " +
               configurations +
               ", set on its trackbar\n"
               "  --length SECONDS     seconds with up to three decimals (" +
               Range(kFmFields[1]) +
               "); at\n"
               "                       least " +
               std::to_string(kFmMinFrames) +
               " frames at the document's rate\n"
               "  --operator N:KEY=VALUE,...  operator N (" +
               Range(kFmFields[2]) +
               ", one the configuration uses),\n"
               "                       selected by its radio button, then, whatever the order\n"
               "                       of the keys:\n"
               "      shape=SHAPE        " +
               ChoiceWords(kFmOperatorKeys[0], ", ", " or ") +
               "\n"
               "      frequency=HZ       hertz with up to two decimals, " +
               Typed(kFmOperatorKeys[1].minimum, kFmOperatorKeys[1]) +
               " to half the rate; a\n"
               "                         triangle up to a quarter, and one neither modulated\n"
               "                         nor fed back renders only up to an eighth (" +
               std::to_string(kMinTriangleFrames) +
               " frames\n"
               "                         a cycle); 0 makes a level instead of a wave (a pitch\n"
               "                         envelope: 50 % no change)\n"
               "      ratio=R            (operators 2 to 4) the frequency as R times operator\n"
               "                         1's, after every edit of operator 1 (else the\n"
               "                         preset's), kept to hundredths of a hertz\n"
               "      amplitude=DB       decibels to a tenth, " +
               LevelRange(kFmOperatorKeys[2]) +
               "; for a\n"
               "                         modulator, the depth of its modulation\n"
               "      feedback=PERCENT   percent to a tenth, " +
               Range(kFmOperatorKeys[3]) +
               "\n"
               "      envelope=POS:LEVEL/POS:LEVEL/...\n"
               "                         " +
               std::to_string(kFmMinPoints) + " to " + std::to_string(kFmMaxPoints) +
               " points: POS in 500ths of the length (" + Range(kFmOperatorKeys[4]) +
               "),\n"
               "                         LEVEL in percent (0 to " +
               std::to_string(kFmMaxLevel) +
               ")\n"
               "Given in this order: the preset, the configuration, the length, then each\n"
               "--operator as given.\n"
               "\n" +
               FmConfigurationsHelp();

    // The braces copy the rows into the vector. The copied options still point at the field tables
    // and not into these locals, so they stay valid after the return.
    return {simple, tones, fm};
}

} // namespace

const std::vector<ToolCommand>& ToolCommands() {
    // Made on the first call and never changed afterwards, so pointers from the lookups stay good
    // until the program's static objects are destroyed.
    static const std::vector<ToolCommand> commands = MakeToolCommands();
    return commands;
}

const ToolCommand* FindToolCommand(const std::string& command) {
    // Case counts here, unlike in IsChoiceWord: "Simple" would not find "simple".
    for (const ToolCommand& tool : ToolCommands()) {
        if (tool.command == command) {
            return &tool;
        }
    }
    return nullptr;
}

const ToolCommand* ToolCommandForItem(const std::string& itemText) {
    for (const ToolCommand& tool : ToolCommands()) {
        // The menu text has to match in full, including the dots at its end.
        if (tool.itemText == itemText) {
            return &tool;
        }
    }
    return nullptr;
}

// Joins the words with `separator`, but puts `last` before the final one: a, b and c with ", " and
// " or " become "a, b or c". Two words use only `last`, and a field without choices gives an empty
// string.
std::string ChoiceWords(const ToolField& field, const char* separator, const char* last) {
    std::string words;
    for (uint32_t i = 0; i < field.choiceCount; ++i) {
        // The first position is tested before the final one, so a single choice gets no joining
        // text in front of it.
        words += (i == 0                       ? ""
                  : i + 1 == field.choiceCount ? last
                                               : separator) +
                 std::string(field.choices[i].word);
    }
    return words;
}

// Collects the bracketed items first and then lays them out, so a line breaks only between items.
// Continuation lines are indented by the length of `prefix`, which must therefore be a single line
// with one byte to a column.
std::string ToolSynopsis(const ToolCommand& tool, const std::string& prefix, size_t width) {
    std::vector<std::string> items = {"[--preset NAME|ROW]"};
    for (const ToolOption& option : tool.options) {
        const ToolField& field = *option.field;
        if (field.control == FieldControl::Check) {
            // Both entries of a check box reach this point; only the on entry prints, with both
            // names in one item such as "[--fade|--no-fade]".
            if (option.checkState != 0) {
                items.push_back("[" + option.name + "|" + field.offOption + "]");
            }
        } else if (field.control == FieldControl::Radio) {
            items.push_back("[" + option.name + " " + ChoiceWords(field, "|", "|") + "]");
        } else {
            // A group may be given again and again.
            items.push_back("[" + option.name + " " + field.valueName + "]" +
                            (field.control == FieldControl::Operator ? "..." : ""));
        }
    }
    items.push_back("[common options]");
    // Added after all the options because the word follows them on the command line.
    if (tool.positional != nullptr) {
        items.push_back("[" + std::string(tool.positional->valueName) + "]");
    }
    std::string text = prefix;
    size_t column = prefix.size();
    for (size_t i = 0; i < items.size(); ++i) {
        // The 1 is the separating space. After "usage: cvnsyn dtmf " (19 columns) and the preset
        // item (19 more), column is 38, so with a width of 80 an item of 41 characters still fits
        // and one of 42 wraps. The first item stays beside the prefix however long it is.
        if (i > 0 && column + 1 + items[i].size() > width) {
            text += "\n" + std::string(prefix.size(), ' ');
            column = prefix.size();
        } else if (i > 0) {
            text += " ";
            ++column;
        }
        text += items[i];
        column += items[i].size();
    }
    return text + " -o OUT\n"; // however long the line
}

// Ignores case but wants the whole word, so an abbreviation does not match.
bool IsChoiceWord(const FieldChoice& choice, const std::string& word) {
    const std::string known = choice.word;
    // Equal lengths also keep known[i] within bounds in the loop below.
    if (known.size() != word.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        // tolower is undefined for negative values other than EOF, and a plain char above 127 may
        // be negative, hence the casts.
        if (std::tolower(static_cast<unsigned char>(word[i])) !=
            std::tolower(static_cast<unsigned char>(known[i]))) {
            return false;
        }
    }
    return true;
}

// The on and off names of a check box lead to different entries with the same field; checkState
// tells the caller which one was typed.
const ToolOption* FindToolOption(const ToolCommand& tool, const std::string& name) {
    for (const ToolOption& option : tool.options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace cli
