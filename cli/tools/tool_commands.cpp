/*
 * Builds the table of tool commands and derives each tool's options, synopsis and help text from
 * its field table. MakeToolCommands makes a row per tool through Row, and ToolCommands keeps the
 * finished table, into which the Find functions return pointers. Help text passes through
 * FieldHelp, which has HelpValue supply the words for its {name} places, so limits shown to the
 * user come from the same constants and fields as the code's own.
 */
#include "cli/tools/tool_commands.h"

#include "cli/options/help_text.h"
#include "cli/options/typed_values.h"

#include "tools/dtmf/tone_fields.h"
#include "tools/fm/fm_fields.h"
#include "tools/render_limits.h"
#include "tools/simple/simple_fields.h"

#include <strings.h>

#include <cstring>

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
        // Options keep pointers to the table's entries, so the table must outlive them. The last
        // value is the check state: 1 here, 0 for the off option below. ToolUsage and ToolSynopsis
        // skip the 0 entry so that a check box appears once.
        options.push_back({field.option, &field, 1});
        if (field.control == FieldControl::Check) {
            options.push_back({field.offOption, &field, 0});
        }
    }
    return options;
}

// The field that the word after the options sets, if any.
template <size_t N> const ToolField* PositionalOf(const ToolField (&fields)[N]) {
    // An empty option name marks the positional field. The first such field is taken.
    for (const ToolField& field : fields) {
        if (field.option[0] == '\0') {
            return &field;
        }
    }
    return nullptr;
}

// A value of the field in the user's units, as typed: 0.001 for 1 ms.
std::string Typed(int64_t value, const ToolField& field) {
    // The cast treats the value as unsigned, so this suits bounds of 0 or more; LevelRange writes
    // its bounds, which may be negative, without it.
    return TypedDecimal(static_cast<uint32_t>(value), DecimalsOfScale(field.scale));
}

// "0.001 to 60"
std::string Range(const ToolField& field) {
    return Typed(field.minimum, field) + " to " + Typed(field.maximum, field);
}

// A fader's range in decibels: "-96 (or -inf) to 0".
std::string LevelRange(const ToolField& field) {
    // Whole-number division: a minimum of -960 with a scale of 10 reads -96, and any fraction of a
    // unit would be dropped.
    return std::to_string(field.minimum / field.scale) + " (or -inf) to " +
           std::to_string(field.maximum / field.scale);
}

// The tools' constants that the help of their fields names, {name} there.
struct HelpConstant {
    const char* name;
    std::string value;
};

// `name` comes without its braces. Words that depend on the field are tried first, then the
// constants shared by the tools.
std::string HelpValue(const ToolField& field, const std::string& name) {
    if (name == "range") {
        return Range(field);
    }
    if (name == "minimum") {
        return Typed(field.minimum, field);
    }
    if (name == "levels") {
        return LevelRange(field);
    }
    if (name == "choices") {
        return ChoiceWords(field, ", ", " or ");
    }
    if (name == "length") {
        return std::to_string(field.typedLength);
    }
    // Built on the first call that gets this far and kept, as the values do not change.
    static const HelpConstant kConstants[] = {
        {"triangle-frames", std::to_string(kMinTriangleFrames)},
        {"dtmf-keys", kDtmfKeyList},
        {"mf-keys", kMfKeyList},
        {"fm-frames", std::to_string(kFmMinFrames)},
        {"fm-min-points", std::to_string(kFmMinPoints)},
        {"fm-max-points", std::to_string(kFmMaxPoints)},
        {"fm-max-level", std::to_string(kFmMaxLevel)},
    };
    for (const HelpConstant& constant : kConstants) {
        if (name == constant.name) {
            return constant.value;
        }
    }
    return "{" + name + "}"; // named nowhere: left for the tests to find
}

// The width of a tool's help.
constexpr size_t kSynopsisWidth = 80;

// A tool's --help: its synopsis, its description, then its word after the
// options and its options, each with its field's help, and the tool's own
// text below them.
std::string ToolUsage(const ToolCommand& tool, const std::string& description) {
    // Reads the row's command, positional, options and hooks, so these must be filled in before
    // the call.
    std::string text = ToolSynopsis(tool, "usage: cvnsyn " + tool.command + " ", kSynopsisWidth) +
                       "\n" + description + "\n";
    if (tool.positional != nullptr) {
        text +=
            HelpEntry("  " + std::string(tool.positional->valueName), FieldHelp(*tool.positional));
    }
    for (const ToolOption& option : tool.options) {
        const ToolField& field = *option.field;
        // The entry for the on state names both spellings, so the off state adds nothing.
        if (field.control == FieldControl::Check) {
            if (option.checkState != 0) {
                text += HelpEntry("  " + option.name + ", " + field.offOption, FieldHelp(field));
            }
            continue;
        }
        // helpValue, where a field has one, replaces valueName in the help only; the synopsis
        // keeps valueName.
        text += HelpEntry("  " + option.name + " " +
                              (field.helpValue != nullptr ? field.helpValue : field.valueName),
                          FieldHelp(field));
    }
    return text + (tool.hooks.helpTail != nullptr ? tool.hooks.helpTail() : "");
}

// N is deduced from the field table, so tables of different lengths share this code without
// passing a count. fieldCount is separate: it describes the record, not the options.
template <size_t N>
ToolCommand Row(const char* command, const char* summary, const char* itemText,
                const char* fieldFormat, uint32_t fieldCount, uint32_t insertField, int insertList,
                const ToolField (&fields)[N], const ToolHooks& hooks,
                const std::string& description) {
    ToolCommand row;
    row.command = command;
    row.summary = summary;
    row.itemText = itemText;
    row.fieldFormat = fieldFormat;
    row.fieldCount = fieldCount;
    row.insertField = insertField;
    row.insertList = insertList;
    row.options = OptionsOf(fields);
    row.positional = PositionalOf(fields);
    row.hooks = hooks;
    // Must stay last, since ToolUsage reads the members set above; an earlier call would give help
    // without options.
    row.usage = ToolUsage(row, description);
    return row;
}

// Building a row already calls its helpTail hook, if set. Such a hook must not call
// ToolCommands(), whose static table is still being initialised at that moment.
std::vector<ToolCommand> MakeToolCommands() {
    return {
        Row("simple", "one basic waveform (the Simple tool)", kSimpleItemText, kSimpleFieldFormat,
            kSimpleFieldCount, kSimpleInsertField, kSimpleInsertList, kSimpleFields, kSimpleHooks,
            "One basic waveform of the Simple tool (\"Simple...\")."),
        Row("dtmf", "telephone dial tones (the DTMF/MF tool)", kToneItemText, kToneFieldFormat,
            kToneFieldCount, kToneInsertField, kToneInsertList, kToneFields, kToneHooks,
            "Telephone signalling tones of the DTMF/MF tool (\"DTMF/MF Tones...\")."),
        Row("fm", "four-operator FM synthesis (the FM tool)", kFmItemText, kFmFieldFormat,
            kFmFieldCount, kFmInsertField, kFmInsertList, kFmFields, kFmHooks,
            "Up to four operators of the FM tool (\"FM...\") in one of the " +
                std::to_string(kFmMaxConfiguration) +
                " configurations\n"
                "below; cvnsyn presets fm ROW shows a preset's. A guide: docs/FM.md."),
    };
}

} // namespace

// Built on first use and constant from then on, so pointers to its rows and their options stay
// valid while the program runs.
const std::vector<ToolCommand>& ToolCommands() {
    static const std::vector<ToolCommand> commands = MakeToolCommands();
    return commands;
}

// The name must match exactly, case included; null means no such command.
const ToolCommand* FindToolCommand(const std::string& command) {
    for (const ToolCommand& tool : ToolCommands()) {
        if (tool.command == command) {
            return &tool;
        }
    }
    return nullptr;
}

// Finds a tool by its item text instead of its command word, again by exact match.
const ToolCommand* ToolCommandForItem(const std::string& itemText) {
    for (const ToolCommand& tool : ToolCommands()) {
        if (tool.itemText == itemText) {
            return &tool;
        }
    }
    return nullptr;
}

// A field without help is treated as having empty help, since a null pointer cannot be made into a
// string.
std::string FieldHelp(const ToolField& field) {
    return FilledHelp(field.help != nullptr ? field.help : "",
                      [&field](const std::string& name) { return HelpValue(field, name); });
}

// Each separator is written before its word. With ", " and " or ", three choices read "a, b or c".
// The test for the first word comes first, so a single choice gets no separator.
std::string ChoiceWords(const ToolField& field, const char* separator, const char* last) {
    std::string words;
    for (uint32_t i = 0; i < field.choiceCount; ++i) {
        words += (i == 0                       ? ""
                  : i + 1 == field.choiceCount ? last
                                               : separator) +
                 std::string(field.choices[i].word);
    }
    return words;
}

// Each bracketed item is one string, so that WrappedItems gets an option and its value together.
// Radio fields spell out their choices, while other fields show only valueName.
std::string ToolSynopsis(const ToolCommand& tool, const std::string& prefix, size_t width) {
    std::vector<std::string> items = {"[--preset NAME|ROW]"};
    for (const ToolOption& option : tool.options) {
        const ToolField& field = *option.field;
        if (field.control == FieldControl::Check) {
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
    // The word after the options comes behind the common options, matching its place on the
    // command line.
    items.push_back("[common options]");
    if (tool.positional != nullptr) {
        items.push_back("[" + std::string(tool.positional->valueName) + "]");
    }
    return WrappedItems(prefix, items, " ", width) + " -o OUT\n"; // however long the line
}

// Ignores case but wants the whole word, so abbreviations do not match. strcasecmp alone would
// stop at a zero byte and accept whatever follows it.
bool IsChoiceWord(const FieldChoice& choice, const std::string& word) {
    // The lengths first: a word holding a zero byte is no choice.
    return word.size() == std::strlen(choice.word) && strcasecmp(word.c_str(), choice.word) == 0;
}

// Both spellings of a check box are entries of their own, so the caller learns on or off from the
// found option's checkState. The pointer is valid as long as `tool` is.
const ToolOption* FindToolOption(const ToolCommand& tool, const std::string& name) {
    for (const ToolOption& option : tool.options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace cli
